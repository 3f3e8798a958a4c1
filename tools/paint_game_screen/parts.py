"""Shared pieces of the game-screen look: dressed stone, wood and the drawer's
frame, used by the game screen and by the drawer pictures so that they match."""

from canvas import (BLACK, BROWN, DARK_GREY, LIGHT_GREY, RED, WHITE, YELLOW)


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


GRAIN_PERIOD = 7
GRAIN_BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def wood(c, x0, y0, x1, y1, grain_seed=0, knots=()):
    """Brown wood with a soft grain: waving lines of red dithered into the brown, a few of them
    drawn out in solid red for a stretch, bending round the knots (x, y) given, each knot a dark
    red eye with a ring."""
    import math
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            g = y + 1.4 * math.sin(x / 23.0 + grain_seed) + 0.6 * math.sin(x / 9.0 + grain_seed * 2)
            for kx, ky in knots:
                u, v = (x - kx) / 13.0, (y - ky) / 4.5
                r2 = u * u + v * v
                if r2 < 9:
                    g += (4.0 if y >= ky else -4.0) * math.exp(-r2)
            line, k = divmod(int(math.floor(g)) + grain_seed, GRAIN_PERIOD)
            streak = (x // 31 + line * 5 + grain_seed) % 6 == 0
            level = {0: 16 if streak else 8, 1: 4, GRAIN_PERIOD - 1: 4}.get(k, 0)
            c.put(x, y, RED if GRAIN_BAYER[y & 3][x & 3] < level else BROWN)
    for kx, ky in knots:
        c.disc(kx, ky, 6.5, 3.4, RED)
        c.disc(kx, ky, 5.0, 2.3, BROWN)
        c.disc(kx + 0.5, ky, 3.4, 1.4, RED)
        c.hline(kx - 1, kx + 2, ky, BLACK)
        c.put(kx - 2, ky - 1, YELLOW)


def wood_panel(c, x0, y0, x1, y1, grain_seed=0, knots=()):
    """A framed wooden panel: black outline, lit top and left edges, and a darker bevel along
    the bottom and right, in shade."""
    wood(c, x0, y0, x1, y1, grain_seed, knots)
    c.frame(x0, y0, x1, y1, BLACK)
    c.hline(x0 + 1, x1 - 1, y0 + 1, YELLOW)
    c.vline(x0 + 1, y0 + 1, y1 - 1, YELLOW)
    c.dither(x0 + 2, y0 + 2, x1 - 2, y0 + 2, YELLOW, BROWN)
    c.hline(x0 + 2, x1 - 1, y1 - 1, RED)
    c.vline(x1 - 1, y0 + 2, y1 - 1, RED)
    c.dither(x0 + 3, y1 - 2, x1 - 2, y1 - 2, RED, BROWN)
    c.dither(x1 - 2, y0 + 3, x1 - 2, y1 - 2, RED, BROWN)


# --- the drawer -------------------------------------------------------------------------------
# The drawer pictures are 433x58 and sit at (104,292); their inside, the panel area, is 416x53
# from (112,298) and reaches below the screen. Both pictures share the frame around it.
DRAWER_X, DRAWER_Y = 104, 292
DRAWER_W, DRAWER_H = 433, 58
PANEL_DX, PANEL_DY = 8, 6      # panel area inside the picture
PANEL_W = 416


# The ROWS and PIECES plaque stands on the cabinet's top board: its lower frame covers the
# board's edge and the top of the drawer's frame, so both drawer pictures carry its foot.
STATS_PLAQUE = (30, 255, 175, 296)
STATS_FRAME = 6


def stats_plaque_frame(c, ox=0, oy=0):
    """The plaque's stone frame and its shadow on what lies at its right, in a canvas whose
    top-left is the screen's (ox, oy); the black inside is left to the caller."""
    x0, y0, x1, y1 = STATS_PLAQUE
    for y in range(y0 + 3, y1 + 1):
        for x in (x1 + 1, x1 + 2):
            if (x + y) % 2 == 0 or x == x1 + 1 and y >= 289:
                c.put(x - ox, y - oy, BLACK)
    stone_frame(c, x0 - ox, y0 - oy, x1 - ox, y1 - oy, STATS_FRAME)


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
    stats_plaque_frame(c, DRAWER_X - ox, DRAWER_Y - oy)


def drawer_lid(c, ox, oy):
    """The closed drawer: its frame and the sliding lid with a round brass knob."""
    drawer_frame(c, ox, oy)
    lx0, ly0 = ox + PANEL_DX, oy + PANEL_DY
    lx1, ly1 = lx0 + PANEL_W - 1, oy + DRAWER_H - 1
    cx = lx0 + PANEL_W // 2
    wood(c, lx0, ly0, lx1, ly1, grain_seed=2, knots=((lx0 + 58, ly0 + 30), (cx + 118, ly0 + 16)))
    c.hline(lx0, lx1, ly0, YELLOW)
    c.dither(lx0, ly0 + 1, lx1 - 1, ly0 + 1, YELLOW, BROWN)
    c.vline(lx0, ly0, ly1, YELLOW)
    c.vline(lx1, ly0, ly1, RED)
    c.dither(lx1 - 1, ly0 + 1, lx1 - 1, ly1, RED, BROWN)
    # Two sunk panels left and right of the knob.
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
