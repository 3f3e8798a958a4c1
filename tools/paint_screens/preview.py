"""Renders the screen pictures for review: each through its palette at 1:1, at 4:3 (640x480)
and as an enlarged crop, optionally with stand-ins for what the program draws over them.

    python3 preview.py OUT_DIR [PICTURE.png ...]
"""
import os
import sys

import ega


def to_rgb(pixels, palette_values):
    lut = [ega.ega_rgb(v) for v in palette_values]
    out = bytearray(len(pixels) * 3)
    for i, c in enumerate(pixels):
        out[3 * i:3 * i + 3] = bytes(lut[c])
    return out


def scale_4_3(rgb, width=640, height=350, out_h=480):
    """Stretches the lines to 4:3 with linear blending between neighbouring lines."""
    stride = width * 3
    out = bytearray(stride * out_h)
    for oy in range(out_h):
        sy = (oy + 0.5) * height / out_h - 0.5
        y0 = max(0, int(sy))
        y1 = min(height - 1, y0 + 1)
        f = min(max(sy - y0, 0.0), 1.0)
        a = rgb[y0 * stride:(y0 + 1) * stride]
        b = rgb[y1 * stride:(y1 + 1) * stride]
        out[oy * stride:(oy + 1) * stride] = bytes(int(a[i] * (1 - f) + b[i] * f + 0.5)
                                                   for i in range(stride))
    return out


def crop_zoom(rgb, x0, y0, w, h, fx, fy, width=640):
    """A crop enlarged fx times across and fy times down (nearest neighbour)."""
    out = bytearray(w * fx * h * fy * 3)
    ow = w * fx
    for y in range(h * fy):
        sy = y0 + y // fy
        for x in range(ow):
            sx = x0 + x // fx
            s = (sy * width + sx) * 3
            d = (y * ow + x) * 3
            out[d:d + 3] = rgb[s:s + 3]
    return out, ow, h * fy


def save_views(out_dir, name, pixels, palette_values, crops=()):
    rgb = to_rgb(pixels, palette_values)
    ega.write_rgb_png(os.path.join(out_dir, name + "_1x1.png"), 640, 350, rgb)
    ega.write_rgb_png(os.path.join(out_dir, name + "_4x3.png"), 640, 480, scale_4_3(rgb))
    for i, (x0, y0, w, h) in enumerate(crops):
        z, zw, zh = crop_zoom(rgb, x0, y0, w, h, 3, 4)
        ega.write_rgb_png(os.path.join(out_dir, "%s_zoom%d.png" % (name, i)), zw, zh, z)


def palette_of(png_palette):
    """The EGA values whose colours the PNG's palette shows."""
    table = {ega.ega_rgb(v): v for v in range(64)}
    return [table[tuple(c)] for c in png_palette]


if __name__ == "__main__":
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for path in sys.argv[2:]:
        w, h, px, plte = ega.read_indexed_png(path)
        name = os.path.splitext(os.path.basename(path))[0]
        save_views(out_dir, name, px, palette_of(plte))


def stand_in_text(px, col, row, text, fg, bg, y_offset=0):
    """Text in the grid of the program's 8x14 font (our lettering, stretched, stands in for the
    font): each character cell 8x14 on `bg` (None: no background)."""
    from lettering import GLYPHS
    for i, ch in enumerate(text):
        x0, y0 = (col + i) * 8, row * 14 + y_offset
        if bg is not None:
            for y in range(y0, y0 + 14):
                for x in range(x0, x0 + 8):
                    px[y * 640 + x] = bg
        if ch == " ":
            continue
        glyph = GLYPHS[ch]
        for r, line in enumerate(glyph):
            for y in range(y0 + 2 + r * 10 // 7, y0 + 2 + (r + 1) * 10 // 7):
                for c, v in enumerate(line):
                    if v == "#":
                        px[y * 640 + x0 + 1 + c] = fg
                        px[y * 640 + x0 + 2 + c] = fg


def stand_in_sprite(px, x0, y0, w, h, fill, outline=0):
    """An oval with a dark rim, in place of a sprite the program draws."""
    from canvas import ellipse_mask
    rim = ellipse_mask(x0 + w / 2, y0 + h / 2, w / 2, h / 2)
    inner = ellipse_mask(x0 + w / 2, y0 + h / 2, w / 2 - 2, h / 2 - 2)
    for x, y in rim:
        px[y * 640 + x] = outline
    for x, y in inner:
        px[y * 640 + x] = fill


def mock_menu(pixels, selected=0):
    """The menu screen as the program shows it: list, emblem, a mark, the selected item lit."""
    px = bytearray(pixels)
    names = ["CHAMPION", "ZELMOT  ", "PLAYER  ", "BLOCKS  ", "WELL    ", "DRIP    ", "IMP     ",
             "NOBODY  "]
    for k, name in enumerate(names):
        colour = 4 if k == 0 else 0
        stand_in_text(px, 36, 1 + k, name, colour, 7)
        stand_in_text(px, 45, 1 + k, str(90000 // (k + 1)), colour, 7)
    stand_in_sprite(px, 8, 320, 30, 26, 14)
    stand_in_sprite(px, 400, 200, 46, 41, 7)
    registers = [13, 14, 11, 10, 9, 5, 3, 1]
    palette = list(ega.PALETTE_MENU)
    palette[registers[selected]] = ega.MENU_HIGHLIGHT
    return px, palette


def mock_intro(pixels, ticker=" THE ZELMOT TEAM PRESENT ZELMOT - FALLING BLOCKS IN GLORIOUS EGA ..."):
    """The opening scene with stand-ins for the sun, the heart, the emblem and the ticker."""
    from canvas import polygon_mask, ellipse_mask
    px = bytearray(pixels)
    stand_in_text(px, 0, 0, ticker[:79], 14, None, y_offset=330)
    stand_in_sprite(px, 8, 320, 30, 26, 14)
    for x, y in ellipse_mask(38, 28, 26, 20):
        px[y * 640 + x] = 14
    heart = ellipse_mask(229, 164, 19, 15).union(ellipse_mask(266, 164, 19, 15)).union(
        polygon_mask([(211, 168), (284, 168), (247, 195)]))
    for x, y in heart.dilated(1, 1):
        px[y * 640 + x] = 0
    for x, y in heart:
        px[y * 640 + x] = 4
    return px, list(ega.PALETTE_STANDARD)
