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

BLUE, LIGHT_BLUE, LIGHT_CYAN, WHITE = 1, 9, 11, 15

# A drop, lit from the top left like the wall: a white glint, light cyan and light blue water,
# blue where it turns away and along its edge, so that it reads on the red brick. Column 2 of
# each row is DROP_X; the swelling drop still hangs from the mouth by its neck, the falling
# one is drawn out to a point at the top.
SWELLING = ["..cB..",
            ".cclB.",
            "BwcllB",
            "BcllBB",
            ".BllB.",
            "..BB.."]
FALLING = ["..c...",
           "..cB..",
           ".cwlB.",
           "BwcllB",
           "BcllBB",
           ".BllB.",
           "..BB.."]
DROP_COLOURS = {"B": BLUE, "l": LIGHT_BLUE, "c": LIGHT_CYAN, "w": WHITE}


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
                for dx, v in enumerate(row):
                    x, y = DROP_X + dx - 2 - X, top + dy - Y
                    if v != "." and 0 <= x < w and 0 <= y < h:
                        px[y * w + x] = DROP_COLOURS[v]
        out.append((w, h, px))
    return out
