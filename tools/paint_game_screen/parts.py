"""Shared pieces of the game-screen look: brick wall, dressed stone, wood and the drawer's
frame, used by the game screen and by the drawer pictures so that they match."""

from canvas import (BLACK, BROWN, DARK_GREY, LIGHT_GREY, LIGHT_RED, RED, WHITE, YELLOW)

BRICK_W = 32   # brick plus one mortar column
BRICK_H = 10   # brick plus one mortar row


def brick_light(brick_cx, brick_cy):
    """How lit a brick is: 2 near the well, 1 further out, 0 in the corners. The cellar is
    lit from the lamp over the well."""
    dx = (brick_cx - 330) / 330.0
    dy = (brick_cy - 60) / 300.0
    d = dx * dx + dy * dy
    return 2 if d < 0.07 else 1 if d < 0.45 else 0


def brick_wall(c, x0, y0, x1, y1):
    """Red brick in running bond, black mortar, lit from the middle; the pattern is fixed to
    screen coordinates so that any part of the wall matches any other."""
    for y in range(y0, y1 + 1):
        course = y // BRICK_H
        row = y % BRICK_H
        shift = (BRICK_W // 2) * (course % 2)
        for x in range(x0, x1 + 1):
            col = (x + shift) % BRICK_W
            if row == BRICK_H - 1 or col == BRICK_W - 1:
                c.put(x, y, BLACK)
                continue
            brick = (x + shift) // BRICK_W
            light = brick_light(brick * BRICK_W - shift + BRICK_W // 2, course * BRICK_H + BRICK_H // 2)
            # A few bricks are browner; which ones is fixed by their place.
            brown = (brick * 7 + course * 3) % 5 == 0
            even = (x + y) % 2 == 0
            if light == 0:
                colour = RED if even else BLACK
                if row == 0 and not even:
                    colour = BROWN if brown else RED
            elif row == 0:
                colour = (LIGHT_RED if light == 2 else BROWN) if even else RED
            elif row == BRICK_H - 2 or col == BRICK_W - 2:
                colour = BLACK if even else RED
            elif brown:
                colour = BROWN if even else RED
            elif light == 1 and row >= BRICK_H - 4:
                colour = RED if even or row == BRICK_H - 4 else RED
            else:
                colour = RED
            c.put(x, y, colour)


def stone_block(c, x0, y0, x1, y1):
    """A dressed grey stone with a black outline, lit from the top left."""
    c.frame(x0, y0, x1, y1, BLACK)
    c.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, LIGHT_GREY)
    c.hline(x0 + 1, x1 - 1, y0 + 1, WHITE)
    c.vline(x0 + 1, y0 + 1, y1 - 1, WHITE)
    c.hline(x0 + 2, x1 - 1, y1 - 1, DARK_GREY)
    c.vline(x1 - 1, y0 + 2, y1 - 1, DARK_GREY)
    # A soft shade inside the lower right half.
    for y in range(y0 + 2, y1 - 1):
        for x in range(x0 + 2, x1 - 1):
            if (x - x0) + (y - y0) * 2 > (x1 - x0) + (y1 - y0) and (x + y) % 2 == 0:
                c.put(x, y, DARK_GREY)


def stone_frame(c, x0, y0, x1, y1, thickness):
    """A bevelled stone frame whose inside (x0+t .. x1-t, y0+t .. y1-t) is left untouched."""
    t = thickness
    c.fill(x0, y0, x1, y0 + t - 1, LIGHT_GREY)
    c.fill(x0, y1 - t + 1, x1, y1, LIGHT_GREY)
    c.fill(x0, y0, x0 + t - 1, y1, LIGHT_GREY)
    c.fill(x1 - t + 1, y0, x1, y1, LIGHT_GREY)
    c.frame(x0, y0, x1, y1, BLACK)
    # Outer bevel: light top/left, dark bottom/right.
    c.hline(x0 + 1, x1 - 1, y0 + 1, WHITE)
    c.vline(x0 + 1, y0 + 1, y1 - 1, WHITE)
    c.hline(x0 + 1, x1 - 1, y1 - 1, DARK_GREY)
    c.vline(x1 - 1, y0 + 1, y1 - 1, DARK_GREY)
    # Inner edge: dark top/left (in shadow), light bottom/right, then a black lip.
    ix0, iy0, ix1, iy1 = x0 + t - 1, y0 + t - 1, x1 - t + 1, y1 - t + 1
    c.hline(ix0, ix1, iy0, DARK_GREY)
    c.vline(ix0, iy0, iy1, DARK_GREY)
    c.hline(ix0 + 1, ix1, iy1, WHITE)
    c.vline(ix1, iy0 + 1, iy1, WHITE)


def wood(c, x0, y0, x1, y1, grain_seed=0):
    """Brown wood with dark, gently waving grain lines running left to right."""
    import math
    c.fill(x0, y0, x1, y1, BROWN)
    for x in range(x0, x1 + 1):
        wave = int(round(1.6 * math.sin(x / 19.0 + grain_seed) + 0.8 * math.sin(x / 7.0 + grain_seed * 2)))
        for y in range(y0, y1 + 1):
            k = (y + wave + grain_seed) % 9
            if k == 3:
                c.put(x, y, RED)


def wood_panel(c, x0, y0, x1, y1, grain_seed=0):
    """A framed wooden panel: black outline, yellow-lit top/left edge, dark bottom/right."""
    wood(c, x0, y0, x1, y1, grain_seed)
    c.frame(x0, y0, x1, y1, BLACK)
    c.hline(x0 + 1, x1 - 1, y0 + 1, YELLOW)
    c.vline(x0 + 1, y0 + 1, y1 - 1, YELLOW)
    c.dither(x0 + 2, y0 + 2, x1 - 2, y0 + 2, YELLOW, BROWN)
    c.hline(x0 + 1, x1 - 1, y1 - 1, RED)
    c.vline(x1 - 1, y0 + 1, y1 - 1, RED)


# --- the drawer -------------------------------------------------------------------------------
# The drawer pictures are 433x58 and sit at (104,292); their inside, the panel area, is 416x53
# from (112,298) and reaches below the screen. Both pictures share the frame around it.
DRAWER_X, DRAWER_Y = 104, 292
DRAWER_W, DRAWER_H = 433, 58
PANEL_DX, PANEL_DY = 8, 6      # panel area inside the picture
PANEL_W = 416


def drawer_frame(c, ox, oy):
    """The frame of the drawer opening, in a canvas where the picture's top-left is (ox, oy)."""
    x1 = ox + DRAWER_W - 1
    y1 = oy + DRAWER_H - 1
    c.fill(ox, oy, x1, oy + 1, BLACK)           # shadow under the cabinet's top board
    # Dark wooden jambs and lintel with a lit outer edge.
    for (a, b, d, e) in ((ox, oy + 2, x1, oy + PANEL_DY - 1),
                         (ox, oy + 2, ox + PANEL_DX - 1, y1),
                         (ox + PANEL_DX + PANEL_W, oy + 2, x1, y1)):
        c.fill(a, b, d, e, BROWN)
    c.dither(ox + 1, oy + 2, x1 - 1, oy + 2, YELLOW, BROWN)
    c.vline(ox, oy + 2, y1, BLACK)
    c.vline(x1, oy + 2, y1, BLACK)
    c.vline(ox + 1, oy + 3, y1, YELLOW)
    c.vline(x1 - 1, oy + 3, y1, RED)
    # The opening's lip: black, with a dark red shadow on its top and left.
    px0, py0 = ox + PANEL_DX, oy + PANEL_DY
    px1 = px0 + PANEL_W - 1
    c.hline(px0 - 2, px1 + 2, py0 - 2, RED)
    c.hline(px0 - 1, px1 + 1, py0 - 1, BLACK)
    c.vline(px0 - 2, py0 - 2, y1, RED)
    c.vline(px0 - 1, py0 - 1, y1, BLACK)
    c.vline(px1 + 1, py0 - 1, y1, BLACK)
    c.vline(px1 + 2, py0 - 2, y1, YELLOW)


def drawer_lid(c, ox, oy):
    """The closed drawer: its frame and the sliding lid with a round brass knob."""
    drawer_frame(c, ox, oy)
    lx0, ly0 = ox + PANEL_DX, oy + PANEL_DY
    lx1, ly1 = lx0 + PANEL_W - 1, oy + DRAWER_H - 1
    wood(c, lx0, ly0, lx1, ly1, grain_seed=2)
    c.hline(lx0, lx1, ly0, YELLOW)
    c.dither(lx0, ly0 + 1, lx1, ly0 + 1, YELLOW, BROWN)
    c.vline(lx0, ly0, ly1, YELLOW)
    c.vline(lx1, ly0, ly1, RED)
    # Two sunk panels left and right of the knob.
    cx = lx0 + PANEL_W // 2
    for (a, b) in ((lx0 + 10, cx - 24), (cx + 24, lx1 - 10)):
        c.frame(a, ly0 + 8, b, ly1 - 6, RED)
        c.hline(a + 1, b, ly1 - 6, YELLOW)
        c.vline(b, ly0 + 9, ly1 - 6, YELLOW)
        c.hline(a, b - 1, ly0 + 8, BLACK)
        c.vline(a, ly0 + 8, ly1 - 7, BLACK)
    # The knob: a brass disc (pixels are taller than wide, so the radii differ).
    ky = ly0 + 22
    c.disc(cx + 1.5, ky + 1.5, 9, 7, BLACK)        # shadow
    c.disc(cx, ky, 9, 7, BLACK)
    c.disc(cx, ky, 8, 6, RED)
    c.disc(cx - 0.5, ky - 0.5, 7, 5, BROWN)
    c.disc(cx - 1.5, ky - 1.5, 5, 3.5, YELLOW)
    c.put(cx - 3, ky - 3, WHITE)
    c.put(cx - 2, ky - 3, WHITE)
    c.put(cx - 4, ky - 2, WHITE)
