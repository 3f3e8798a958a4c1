"""Shared pieces of the game-screen look: dressed stone, wood and the drawer's
frame, used by the game screen and by the drawer pictures so that they match."""

from canvas import (BLACK, BROWN, LIGHT_GREY, RED, WHITE, YELLOW)


def shade_line(c, x0, y0, x1, y1):
    """A shaded edge on grey stone without dark grey (the well's empty cells own that colour):
    light grey and black in a checker."""
    c.dither(x0, y0, x1, y1, LIGHT_GREY, BLACK)


def stone_block(c, x0, y0, x1, y1):
    """A dressed grey stone with a black outline, lit from the top left."""
    c.frame(x0, y0, x1, y1, BLACK)
    c.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, LIGHT_GREY)
    c.hline(x0 + 1, x1 - 1, y0 + 1, WHITE)
    c.vline(x0 + 1, y0 + 1, y1 - 1, WHITE)
    shade_line(c, x0 + 2, y1 - 1, x1 - 1, y1 - 1)
    shade_line(c, x1 - 1, y0 + 2, x1 - 1, y1 - 1)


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
    shade_line(c, x0 + 1, y1 - 1, x1 - 1, y1 - 1)
    shade_line(c, x1 - 1, y0 + 1, x1 - 1, y1 - 1)
    # Inner edge: dark top/left (in shadow), light bottom/right, then a black lip.
    ix0, iy0, ix1, iy1 = x0 + t - 1, y0 + t - 1, x1 - t + 1, y1 - t + 1
    shade_line(c, ix0, iy0, ix1, iy0)
    shade_line(c, ix0, iy0, ix0, iy1)
    c.hline(ix0 + 1, ix1, iy1, WHITE)
    c.vline(ix1, iy0 + 1, iy1, WHITE)


GRAIN_SPACINGS = (5, 7, 4, 8, 6, 9, 5, 6, 4, 7)   # lines between grain lines, unevenly
GRAIN_BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def knot_bend(x, y, knots):
    """How far the grain at (x, y) is pushed away from the knots: the lines part round each
    eye and close again beside it."""
    import math
    bend = 0.0
    for kx, ky in knots:
        u, v = (x - kx) / 14.0, (y - ky) / 5.0
        r2 = u * u + v * v
        if r2 < 9:
            bend += (3.5 if y >= ky else -3.5) * math.exp(-r2)
    return bend


def wood(c, x0, y0, x1, y1, grain_seed=0, knots=()):
    """Brown wood: long, gently waving 1-px lines of red grain at uneven spacings, now and then
    broken off, parting round the knots (x, y) given; each knot is a dark red eye in a ring of
    dithered red, the only dither in the wood."""
    import math
    c.fill(x0, y0, x1, y1, BROWN)
    # Dithered darkening round the knots only.
    for kx, ky in knots:
        for y in range(ky - 6, ky + 7):
            for x in range(kx - 16, kx + 17):
                u, v = (x - kx) / 15.0, (y - ky) / 6.0
                d = u * u + v * v
                level = 8 if d < 0.45 else 4 if d < 1 else 0
                if x0 <= x <= x1 and y0 <= y <= y1 and GRAIN_BAYER[y & 3][x & 3] < level:
                    c.put(x, y, RED)
    base = y0 - 6 + grain_seed % 4
    k = grain_seed
    while base < y1 + 6:
        phase = grain_seed * 1.7 + base * 0.37
        last = None
        for x in range(x0, x1 + 1):
            # A few breaks in each line, where a hash of its place says so.
            if (x // 23 * 7 + base * 5 + grain_seed) % 11 == 0:
                last = None
                continue
            g = base + 1.2 * math.sin(x / 41.0 + phase) + 0.6 * math.sin(x / 17.0 + phase * 2)
            y = int(round(g + knot_bend(x, g, knots)))
            if last is not None and abs(y - last) > 1:      # keep the line joined
                step = 1 if y > last else -1
                for yy in range(last + step, y, step):
                    if y0 <= yy <= y1:
                        c.put(x, yy, RED)
            if y0 <= y <= y1:
                c.put(x, y, RED)
            last = y
        base += GRAIN_SPACINGS[k % len(GRAIN_SPACINGS)]
        k += 1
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
