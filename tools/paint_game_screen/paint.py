#!/usr/bin/env python3
"""Paints the game screen, the two drawer pictures and the ten key images as indexed PNGs
(pixel index = EGA colour number, standard palette) into assets/pictures/.

  paint.py [--preview DIR]   also writes RGB previews at 1:1 and at 4:3 size (2 x 2.74)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import drawer  # noqa: E402
import game_screen  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "pictures")
ASPECT_Y = 2 * 480 / 350   # 640x350 shown at 4:3 and twice the width


def check_places(screen):
    """The places the program draws on must be as it expects them."""
    def region(x0, y0, x1, y1):
        return {screen.get(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)}

    problems = []
    if region(239, 48, 399, 288) != {0}:
        problems.append("the well's inside is not black")
    if region(144, 1, 207, 60) != {0}:
        problems.append("the preview box is not black")
    if region(200, 154, 207, 167) != {15}:
        problems.append("the level field is not white")
    if region(480, 10, 631, 149) - {7, 8}:
        problems.append("the ranking panel is not light grey")
    lamp = [(x, y) for y in range(350) for x in range(640) if screen.get(x, y) == 13]
    if not lamp or any(not (420 <= x <= 450 and 24 <= y <= 48) for x, y in lamp):
        problems.append("colour 13 is used outside the lamp")
    lid = drawer.lid()
    if any(screen.get(104 + x, 292 + y) != lid.get(x, y) for y in range(58) for x in range(433)):
        problems.append("the bottom strip is not the closed drawer")
    if problems:
        raise SystemExit("game screen: " + "; ".join(problems))


def main(argv):
    preview = None
    if len(argv) == 3 and argv[1] == "--preview":
        preview = argv[2]
        os.makedirs(preview, exist_ok=True)
    pictures = [("game_screen_image", game_screen.paint()),
                ("key_panel_picture", drawer.panel(found=False)[0]),
                ("panel_lid_picture", drawer.lid())]
    pictures += [(os.path.join("keys", name), image) for name, image in drawer.key_images()]
    os.makedirs(os.path.join(OUT, "keys"), exist_ok=True)
    check_places(pictures[0][1])
    for name, picture in pictures:
        if 13 in picture.colours_used() and name != "game_screen_image":
            raise SystemExit(name + ": colour 13 blinks in play and is kept for the lamp")
        picture.write_png(os.path.join(OUT, name + ".png"))
        if preview:
            flat = name.replace(os.sep, "_")
            picture.write_preview(os.path.join(preview, flat + ".png"))
            picture.write_preview(os.path.join(preview, flat + "_43.png"), 2, ASPECT_Y)
    if preview:
        mock = game_screen.with_program_drawing(pictures[0][1])
        mock.write_preview(os.path.join(preview, "game_screen_in_play_43.png"), 2, ASPECT_Y)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
