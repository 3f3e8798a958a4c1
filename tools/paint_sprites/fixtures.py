"""Sprite sources for the tests of picture_tool's sprite mode: one with runs and gaps at the
format's limits, and PNGs that break the rule for transparent pixels, which it must refuse."""
from sprite_png import STANDARD_RGB, TRANSPARENT, png_bytes

T = TRANSPARENT


def long_runs():
    """4x255: runs longer than 127 and a gap of the full height."""
    h = 255
    columns = [
        [4] * h,
        [T] * h,
        [T, 7] + [2] * 128 + [15] * 2 + [T] * 123,
        [0, 15] * 5 + [12] * 245,
    ]
    assert all(len(c) == h for c in columns)
    pixels = [columns[x][y] for y in range(h) for x in range(len(columns))]
    return len(columns), h, pixels


def refused():
    """(file name, PNG bytes) of sources the sprite mode must refuse."""
    tiny = [0, T, 15, T]
    return [
        # index 16 without tRNS: opaque, so not a transparent mark
        ("opaque_index_16.png", png_bytes(2, 2, tiny, alpha=[])),
        # tRNS makes colour 0 transparent: colours must stay opaque
        ("transparent_colour.png", png_bytes(2, 2, [0, 4, 4, 0], alpha=[0])),
        # index 16 half transparent
        ("partly_transparent.png", png_bytes(2, 2, tiny, alpha=[255] * 16 + [128])),
        # a pixel beyond the palette's 16 entries
        ("outside_palette.png", png_bytes(2, 2, tiny, palette=STANDARD_RGB, alpha=[])),
        # wider than a sprite can be
        ("too_wide.png", png_bytes(256, 1, [4] * 256)),
    ]
