"""The four drip pictures, drawn at (310,19) by putimage before every piece: cut pixel for pixel
from the game screen (its pipe mouth, brick and rim), with a drop of water added to the first
three; the fourth is the screen itself, so the drop vanishes into it. The program then copies
x 296-327, y 18-37 of the screen to the hidden page, which holds the same pixels."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "paint_game_screen"))

import game_screen  # noqa: E402

X, Y = 310, 19
SIZES = ((15, 10), (15, 20), (16, 29), (16, 29))
DROP_X = 317          # the column under the middle of the pipe's mouth
# Where each picture's drop hangs or falls: (top line, kind) in screen lines.
DROPS = ((19, "swelling"), (27, "falling"), (37, "falling"))

BLACK, BLUE, CYAN, LIGHT_BLUE, LIGHT_CYAN, WHITE = 0, 1, 3, 9, 11, 15

# A drop as rows of (offset from DROP_X, colour); light from the top left.
SWELLING = [[(0, LIGHT_BLUE), (1, BLUE)],
            [(-1, LIGHT_BLUE), (0, WHITE), (1, LIGHT_BLUE), (2, BLUE)],
            [(-1, LIGHT_BLUE), (0, LIGHT_CYAN), (1, LIGHT_BLUE), (2, BLUE)],
            [(0, BLUE), (1, BLUE)]]
FALLING = [[(0, LIGHT_BLUE)],
           [(0, LIGHT_BLUE), (1, BLUE)],
           [(-1, LIGHT_BLUE), (0, WHITE), (1, LIGHT_BLUE), (2, BLUE)],
           [(-1, LIGHT_BLUE), (0, LIGHT_CYAN), (1, LIGHT_BLUE), (2, BLUE)],
           [(-1, BLUE), (0, LIGHT_BLUE), (1, BLUE), (2, BLUE)],
           [(0, BLUE), (1, BLUE)]]


def pictures(screen=None):
    """[(width, height, pixels)] for the four pictures, cut from `screen` (the painted game
    screen unless given)."""
    screen = screen or game_screen.paint()
    out = []
    for i, (w, h) in enumerate(SIZES):
        px = [screen.get(X + x, Y + y) for y in range(h) for x in range(w)]
        if i < 3:
            top, kind = DROPS[i]
            for dy, row in enumerate(SWELLING if kind == "swelling" else FALLING):
                for dx, colour in row:
                    x, y = DROP_X + dx - X, top + dy - Y
                    if 0 <= x < w and 0 <= y < h:
                        px[y * w + x] = colour
        out.append((w, h, px))
    return out
