"""Hand-made marks for a few bricks of the walls (the menu's and the game screen's), so that
they vary without a dither over the whole face."""

# Marks drawn on a brick's face (38x10, origin at its top left): "o" a pit or crack (black),
# "l" the lit lower lip beside it (light red), "m" where the brick is broken off and the joint
# behind shows (the wall's mortar colour). Each is laid on the face as it stands or mirrored.
BRICK_MARKS = [
    # a few pits
    ["......................................",
     ".............oo.......................",
     "..............ll.........oo...........",
     "..........................ll..........",
     ".....oo...............................",
     "......ll..............................",
     "......................................",
     "................oo....................",
     ".................ll...................",
     "......................................"],
    # a crack down from the top edge
    ["......................o...............",
     "......................o...............",
     ".....................ol...............",
     ".....................o................",
     "....................ol................",
     "...................ol.................",
     "...................o..................",
     "...................ol.................",
     "......................................",
     "......................................"],
    # a chipped top right corner and one pit
    [".................................mmmmm",
     "..................................mmmm",
     "...............................llomm.",
     "...................................oo",
     "...................................l.",
     ".......oo.............................",
     "........ll............................",
     "......................................",
     "......................................",
     "......................................"],
    # a long hairline crack along the face
    ["......................................",
     "......................................",
     "......................................",
     "........oo............................",
     "......ll..ooo.........................",
     "............lloo......................",
     "...............llooo..o...............",
     "...................llo.l..............",
     "......................................",
     "......................................"],
]


def brick_mark(kind, flip, dx, dy, brick_w):
    """The mark's part at (dx, dy) of a brick's face ("o", "l" or "m"), or None; `flip`
    mirrors it across a face `brick_w` wide."""
    rows = BRICK_MARKS[kind]
    if flip:
        dx = brick_w - 1 - dx
    v = rows[dy][dx] if 0 <= dy < len(rows) and 0 <= dx < len(rows[dy]) else "."
    if v == "." or flip and v == "l":
        return None         # a mirrored mark would be lit from the wrong side: only its cut
    return v


