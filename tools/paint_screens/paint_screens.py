"""Paints the three full-screen pictures of the title, credits and menu screens into
assets/pictures (or the directory given) as 640x350 indexed PNGs whose pixel values are EGA
colour numbers; each file's palette shows the colours through the screen's own palette.

    python3 tools/paint_screens/paint_screens.py [OUT_DIR]
"""
import os
import sys

import ega
import paint_credits
import paint_intro
import paint_menu


def check_menu(cv, boxes):
    """Each item colour lies only inside its own word, and the list's place is plain grey."""
    for y in range(350):
        for x in range(640):
            c = cv.get(x, y)
            if c in paint_menu.ITEM_COLOURS:
                x0, y0, x1, y1 = boxes[c]
                assert x0 <= x <= x1 and y0 <= y <= y1, "colour %d outside its word at (%d,%d)" % (c, x, y)
    x0, y0, x1, y1 = paint_menu.LIST_AREA
    assert cv.colours_in(x0, y0, x1, y1) == {paint_menu.LGREY}, "list area is not plain light grey"
    for c in paint_menu.ITEM_COLOURS:
        assert c in boxes, "colour %d missing" % c


def check_intro(cv):
    x0, y0, x1, y1 = paint_intro.HEART_AREA
    assert cv.colours_in(x0, y0, x1, y1) == {paint_intro.BLUE}, "the heart's place is not plain sign"
    x0, y0, x1, y1 = paint_intro.SUN_AREA
    assert cv.colours_in(x0, y0, x1, y1) <= {paint_intro.BLUE, paint_intro.LBLUE}, "the sun's place is not sky"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "pictures")
    os.makedirs(out, exist_ok=True)
    intro = paint_intro.paint()
    check_intro(intro)
    ega.write_indexed_png(os.path.join(out, "intro_image.png"), 640, 350, intro.px, ega.PALETTE_STANDARD)
    credits = paint_credits.paint()
    ega.write_indexed_png(os.path.join(out, "credits_image.png"), 640, 350, credits.px, ega.PALETTE_CREDITS)
    menu, boxes = paint_menu.paint()
    check_menu(menu, boxes)
    ega.write_indexed_png(os.path.join(out, "menu_image.png"), 640, 350, menu.px, ega.PALETTE_MENU)


if __name__ == "__main__":
    main()
