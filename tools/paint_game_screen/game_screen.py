"""The game screen (640x350, standard palette): a brick cellar with a stone well in the middle,
a pipe dripping into it, the next-piece window, the level plate, the statistics plaque, the
ranking board, the bonus trays, a warning lamp and the cabinet whose drawer holds the
demonstration keyboard. The program draws over the places named in ART.md; those are kept as
the program expects them (black well inside, white level field, grey ranking panel)."""

from canvas import (BLACK, BLUE, BROWN, DARK_GREY, LIGHT_BLUE, LIGHT_GREY, LIGHT_MAGENTA, LIGHT_RED,
                    RED, WHITE, YELLOW, Canvas)
import os
import sys

import drawer
from parts import (DRAWER_X, DRAWER_Y, STATS_FRAME, STATS_PLAQUE, stats_plaque_frame, stone_block, stone_frame,
                   wood_panel)
from pixel_font import draw_text, draw_text_centred, draw_text_large, large_text_width

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "paint_screens"))
from brick_marks import BRICK_MARKS, brick_mark  # noqa: E402  (shared with the menu's wall)

WIDTH, HEIGHT = 640, 350

# Places the program draws on.
WELL = (239, 48, 399, 288)
PREVIEW = (144, 12, 208, 60)      # backdrop; piece cells reach x 144-207, y 1-48
LEVEL_CELL = (200, 154)           # one 8x14 character, black on white
ROWS_TEXT = (112, 266)            # text rows 19 and 20, light green on black
PIECES_TEXT = (112, 280)
BONUS_ROWS = (170, 220)           # 8 cells of 16x12 from x 480
RANKING = (480, 10, 631, 149)     # grey panel the program copies
DRIP = (310, 19)                  # drip pictures 16x29 at most


# The wall is laid like the menu's: bricks of 38x10 with two-pixel joints (a black line in the
# shadow of the brick, then brown mortar), lit from the top left, so their top and left
# edges catch the light and their bottom and right edges fall into shade. Most faces are plain
# red. Each fixture in front of the wall casts a shadow down and to the
# right, darker in ordered-dither steps the nearer it is. A few bricks carry hand-made marks
# (pits, a crack, a chipped corner), as on the menu's wall. No dark grey anywhere: that colour is
# the well's empty cell, which a level rise flashes light grey.
BRICK_W, BRICK_H, JOINT = 38, 10, 2
BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]

# What stands in front of the wall (outer edges): the well's pillars and lintel, the NEXT
# shaft, the level plate, the statistics plaque, the ranking board, the bonus trays, the title
# plate and the window.
FIXTURES = [(217, 30, 244, 288), (394, 30, 421, 288), (217, 44, 421, 47), (126, 0, 225, 79),
            (134, 144, 221, 177), (30, 255, 175, 296), (472, 0, 639, 160), (446, 161, 617, 190),
            (446, 211, 617, 240), (446, 244, 617, 281), (22, 18, 107, 93)]
SHADOW_NEAR, SHADOW_FAR = 3, 7     # offsets of the dark and the light part of a shadow


def mix(x, y, a, b, level):
    """a, or b at `level` sixteenths of the pixels (ordered dither)."""
    return b if BAYER4[y & 3][x & 3] < level else a


def shade_level(x, y):
    """Sixteenths of black laid over the wall at (x, y): the light comes from the top left, so a
    fixture's shadow is the fixture moved down and right; 8 within SHADOW_NEAR pixels of it, 4
    up to SHADOW_FAR, none elsewhere and never above or left of a fixture."""
    for k, level in ((SHADOW_NEAR, 8), (SHADOW_FAR, 4)):
        for x0, y0, x1, y1 in FIXTURES:
            if x0 < x <= x1 + k and y0 < y <= y1 + k and (x > x1 or y > y1) \
                    and x - x0 >= y - y1 and y - y0 >= x - x1:
                return level
    return 0


def brick_kind(brick, course):
    """Which bricks are marked, and how, is fixed by their place: the mark's number, or None."""
    k = (brick * 7 + course * 5 + (brick * course) % 3) % 13
    return (brick + course * 3) % len(BRICK_MARKS) if k == 0 else None


def wall_pixel(x, y):
    period_x, period_y = BRICK_W + JOINT, BRICK_H + JOINT
    course = y // period_y
    shift = (period_x // 2) * (course % 2)
    dx, dy = (x + shift) % period_x, y % period_y
    brick = (x + shift) // period_x
    level = shade_level(x, y)
    if dy >= BRICK_H:                       # bed joint, in the shadow of the brick above
        if dy == BRICK_H and dx < BRICK_W:
            return BLACK
        return mix(x, y, BROWN, BLACK, level)
    if dx >= BRICK_W:                       # head joint, in the shadow of the brick at left
        if dx == BRICK_W:
            return BLACK
        return mix(x, y, BROWN, BLACK, level)
    if (dy == 0 and dx < BRICK_W - 1) or (dx == 0 and dy < BRICK_H - 1):
        return mix(x, y, LIGHT_RED, RED, level)     # the lit edges
    if dy == BRICK_H - 1 or dx == BRICK_W - 1:
        return mix(x, y, RED, BLACK, 8 + level)     # the shaded edges
    kind = brick_kind(brick, course)
    mark = brick_mark(kind, (brick * 3 + course) % 2 == 1, dx, dy, BRICK_W) if kind is not None else None
    if mark is not None:
        return {"o": BLACK, "l": mix(x, y, LIGHT_RED, RED, level), "m": mix(x, y, BROWN, BLACK, level)}[mark]
    return mix(x, y, RED, BLACK, level)


def cellar_wall(c):
    for y in range(0, 289):
        for x in range(WIDTH):
            c.put(x, y, wall_pixel(x, y))


def cabinet(c):
    """The cabinet under the well: top board, shadow line, front panels and the drawer."""
    c.hline(0, WIDTH - 1, 289, YELLOW)
    c.dither(0, 290, WIDTH - 1, 290, YELLOW, BROWN)
    c.hline(0, WIDTH - 1, 291, BROWN)
    c.fill(0, 292, WIDTH - 1, 293, BLACK)
    wood_panel(c, 4, 296, DRAWER_X - 5, 349 + 4, grain_seed=5, knots=((52, 327),))
    wood_panel(c, DRAWER_X + 433 + 4, 296, WIDTH - 5, 349 + 4, grain_seed=1, knots=((590, 314),))
    c.fill(0, 294, 3, 349, BROWN)
    c.fill(WIDTH - 4, 294, WIDTH - 1, 349, BROWN)
    c.fill(DRAWER_X - 4, 294, DRAWER_X - 1, 349, BROWN)
    c.fill(DRAWER_X + 433, 294, DRAWER_X + 436, 349, BROWN)
    c.hline(0, WIDTH - 1, 294, RED)
    c.hline(0, WIDTH - 1, 295, BROWN)
    # The closed drawer exactly as panel_lid_picture shows it, so a demonstration's start
    # changes nothing here.
    c.blit(drawer.lid(), DRAWER_X, DRAWER_Y)


def well(c):
    """Two stone pillars, a stone lintel across the top and the well's black inside; the
    program paints the cells. The lintel's front edge is line 47, right above the well: the imp
    of the end of a game is shown down to line 46 only, so it sinks behind that edge."""
    for x0, x1 in ((223, 238), (400, 415)):
        y = 288
        k = 0
        while y > 48:
            top = max(y - 23, 48)
            stone_block(c, x0, top, x1, y)
            y = top - 1
            k += 1
        # Capital: a wider slab, on which the lintel's ends rest.
        stone_block(c, x0 - 6, 30, x1 + 6, 43)
    # The lintel across the well's mouth, from capital to capital: a black edge, a lit top
    # line, its face, a shaded lower line. Its lower edge is line 47, right above the well:
    # the imp of the end of a game is shown down to line 46 only, so it sinks behind it.
    x0, x1 = 217, 421
    c.hline(x0, x1, 44, BLACK)
    c.hline(x0 + 1, x1 - 1, 45, WHITE)
    c.hline(x0 + 1, x1 - 1, 46, LIGHT_GREY)
    c.dither(x0 + 1, 47, x1 - 1, 47, BLACK, LIGHT_GREY)
    c.vline(x0, 44, 47, BLACK)
    c.vline(x1, 44, 47, BLACK)
    for x in (239, 399):                      # where the pillars meet it
        c.put(x, 47, BLACK)
    c.fill(*WELL, BLACK)


def pipe(c):
    """A grey water pipe down the wall, a valve, and a nozzle whose mouth is right above the
    drip pictures at (310,19)."""
    x0, x1 = 312, 323

    def pipe_run(y0, y1):
        c.fill(x0, y0, x1, y1, LIGHT_GREY)
        c.vline(x0, y0, y1, BLACK)
        c.vline(x1, y0, y1, BLACK)
        c.vline(x0 + 2, y0, y1, WHITE)
        c.vline(x0 + 3, y0, y1, WHITE)
        c.dither(x1 - 3, y0, x1 - 2, y1, BLACK, LIGHT_GREY)
        c.vline(x1 - 1, y0, y1, BLACK)

    pipe_run(0, 10)
    # A band and the flanged nozzle.
    for (a, b, ya, yb) in ((310, 325, 3, 5), (308, 327, 11, 13)):
        c.fill(a, ya, b, yb, LIGHT_GREY)
        c.frame(a, ya, b, yb, BLACK)
        c.hline(a + 1, b - 1, ya + 1, WHITE)
    c.fill(311, 14, 324, 18, LIGHT_GREY)
    c.vline(311, 14, 18, BLACK)
    c.vline(324, 14, 18, BLACK)
    c.vline(313, 14, 17, WHITE)
    c.dither(322, 14, 322, 17, BLACK, LIGHT_GREY)
    c.hline(311, 324, 18, BLACK)
    c.dither(314, 17, 321, 17, BLACK, LIGHT_GREY)
    c.hline(315, 320, 18, BLUE)   # wet mouth
    # Valve wheel on the left of the pipe, on a short stem.
    c.fill(302, 6, 311, 8, LIGHT_GREY)
    c.hline(302, 311, 6, WHITE)
    c.dither(302, 8, 311, 8, BLACK, LIGHT_GREY)
    c.hline(302, 311, 5, BLACK)
    c.hline(302, 311, 9, BLACK)
    cx, cy = 294, 7
    c.disc(cx, cy, 8, 6.5, BLACK)
    c.disc(cx, cy, 7, 5.5, RED)
    c.disc(cx, cy, 5, 3.8, BLACK)
    c.hline(cx - 6, cx + 6, cy, RED)
    c.vline(cx, cy - 5, cy + 5, RED)
    c.fill(cx - 1, cy - 1, cx + 1, cy + 1, LIGHT_RED)
    for (x, y) in ((cx - 5, cy - 4), (cx - 4, cy - 5), (cx - 6, cy - 3), (cx - 3, cy - 5)):
        c.put(x, y, LIGHT_RED)


def preview_window(c):
    """The next piece shows in a stone shaft that comes down through the ceiling: two stacks of
    dressed stones, laid like the well's pillars, rising past the top of the screen, and a
    wider sill across their feet with NEXT cut into it."""
    c.fill(140, 0, 211, 63, BLACK)
    for x0, x1, first in ((132, 139, 9), (212, 219, 21)):
        y = 63
        height = first
        while y >= 0:
            stone_block(c, x0, y - height + 1, x1, y)
            y -= height
            height = 22
    sill = (126, 64, 225, 79)
    stone_block(c, *sill)
    c.fill(142, 67, 209, 76, BLACK)
    c.frame(141, 66, 210, 77, BLACK)
    c.hline(142, 210, 77, WHITE)
    c.vline(210, 67, 77, WHITE)
    draw_text_centred(c, 176, 67, "NEXT", YELLOW, BLACK)


def level_plate(c):
    """LEVEL and the white field the program writes the digit on."""
    stone_frame(c, 134, 144, 221, 177, 5)
    c.fill(139, 149, 216, 172, BLACK)
    draw_text(c, 146, 157, "LEVEL", YELLOW)
    c.frame(194, 150, 213, 171, LIGHT_GREY)
    c.fill(195, 151, 212, 170, WHITE)


def statistics_plaque(c):
    """ROWS and PIECES beside the black bars the program writes the counts on (lines 266-276
    and 280-290), in a stone frame that stands on the cabinet's top board."""
    x0, y0, x1, y1 = STATS_PLAQUE
    stats_plaque_frame(c)
    c.fill(x0 + STATS_FRAME, y0 + STATS_FRAME, x1 - STATS_FRAME, y1 - STATS_FRAME, BLACK)
    draw_text(c, 44, 269, "ROWS", YELLOW)
    draw_text(c, 44, 283, "PIECES", YELLOW)


def ranking_board(c):
    """The grey board of the live ranking in a stone frame."""
    stone_frame(c, 472, 2, 639, 157, 8)
    x0, y0, x1, y1 = RANKING
    c.fill(x0, y0, x1, y1, LIGHT_GREY)
    c.fill(x1 + 1, y0, 631, y1, LIGHT_GREY)
    # The board's name on a brass plate in the frame under the panel, clear of the ninth line.
    cx = (x0 + x1) // 2
    w = 88
    c.fill(cx - w // 2, 150, cx + w // 2, 160, BROWN)
    c.frame(cx - w // 2, 150, cx + w // 2, 160, BLACK)
    c.hline(cx - w // 2 + 1, cx + w // 2 - 1, 151, YELLOW)
    c.vline(cx - w // 2 + 1, 151, 159, YELLOW)
    c.hline(cx - w // 2 + 2, cx + w // 2 - 1, 159, RED)
    c.vline(cx + w // 2 - 1, 152, 159, RED)
    draw_text_centred(c, cx, 152, "BEST OF ALL", BLACK)


def bonus_trays(c):
    for y, label in ((BONUS_ROWS[0], "F1"), (BONUS_ROWS[1], "F2")):
        stone_frame(c, 446, y - 9, 617, y + 20, 5)
        c.fill(451, y - 4, 612, y + 15, BLACK)
        draw_text(c, 455, y + 3, label, YELLOW)
        # The program fills these cells; until then they look empty.
        for i in range(8):
            x = 480 + 16 * i
            c.fill(x, y, x + 14, y + 10, DARK_GREY)
    draw_text_centred(c, 531, 196, "BONUS", YELLOW, BLACK)


def lamp(c):
    """A caged warning lamp on a bracket beside the right capital; the only colour 13."""
    c.fill(422, 33, 431, 36, LIGHT_GREY)
    c.hline(422, 431, 32, BLACK)
    c.hline(422, 431, 37, BLACK)
    c.hline(422, 431, 33, WHITE)
    c.dither(422, 36, 431, 36, BLACK, LIGHT_GREY)
    cx, cy = 440, 35
    c.fill(431, cy - 5, 433, cy + 5, BLACK)           # back plate
    c.disc(cx, cy, 8, 7, BLACK)
    c.disc(cx, cy, 6.6, 5.6, LIGHT_MAGENTA)
    c.put(cx - 3, cy - 3, WHITE)
    c.put(cx - 2, cy - 3, WHITE)
    c.put(cx - 4, cy - 2, WHITE)
    # Cage bars.
    c.vline(cx, cy - 7, cy + 7, BLACK)
    c.hline(cx - 8, cx + 8, cy, BLACK)
    c.fill(cx - 3, cy + 7, cx + 3, cy + 9, BROWN)
    c.frame(cx - 3, cy + 7, cx + 3, cy + 9, BLACK)


def cellar_window(c):
    """A small barred window high on the left: night sky and a moon."""
    stone_frame(c, 22, 18, 107, 93, 6)
    x0, y0, x1, y1 = 28, 24, 101, 87
    c.fill(x0, y0, x1, y1, BLUE)
    for y in range(y0, y1 + 1):
        if y > y0 + 28:
            for x in range(x0, x1 + 1):
                if (x + y) % 2 == 0 and (y > y0 + 44 or (x + y) % 4 == 0):
                    c.put(x, y, BLACK)
    c.disc(78, 42, 9, 7, WHITE)
    c.disc(82, 40, 8, 6.5, BLUE)
    for (sx, sy) in ((40, 33), (57, 50), (92, 62)):
        c.put(sx, sy, WHITE)
        c.put(sx - 1, sy, LIGHT_BLUE)
        c.put(sx + 1, sy, LIGHT_BLUE)
        c.put(sx, sy - 1, LIGHT_BLUE)
        c.put(sx, sy + 1, LIGHT_BLUE)
    for bx in (45, 64, 83):
        c.fill(bx, y0, bx + 2, y1, LIGHT_GREY)
        c.vline(bx, y0, y1, WHITE)
        c.vline(bx + 3, y0, y1, BLACK)
    c.fill(x0, 54, x1, 56, LIGHT_GREY)
    c.hline(x0, x1, 54, WHITE)
    c.hline(x0, x1, 57, BLACK)


def wall_clock(c):
    """A round brass clock on the left wall, the cellar's only timepiece (the level rises with
    the time played). Pixels are taller than wide, so the radii differ by the 4:3 aspect."""
    cx, cy = 66, 127
    # Its shadow on the wall, down and to the right.
    for y in range(cy - 18, cy + 26):
        for x in range(cx - 24, cx + 34):
            u, v = (x - cx - 4) / 28.0, (y - cy - 3) / 20.5
            if u * u + v * v <= 1 and BAYER4[y & 3][x & 3] < 8:
                c.put(x, y, BLACK)
    c.disc(cx, cy, 28, 20.5, BLACK)
    # The rim, lit on its upper left, in shade on its lower right.
    for y in range(cy - 21, cy + 22):
        for x in range(cx - 29, cx + 30):
            u, v = (x - cx) / 27.0, (y - cy) / 19.5
            if u * u + v * v > 1:
                continue
            c.put(x, y, BROWN)
            lit = -u - v
            if lit > 0.55:
                c.put(x, y, YELLOW)
            elif lit > 0.2 and (x + y) % 2 == 0:
                c.put(x, y, YELLOW)
            elif lit < -0.55:
                c.put(x, y, RED)
            elif lit < -0.2 and (x + y) % 2 == 0:
                c.put(x, y, RED)
    c.disc(cx, cy, 22.5, 16, BLACK)
    c.disc(cx, cy, 21.5, 15, WHITE)
    # The face in the rim's shadow along its upper left.
    for y in range(cy - 16, cy + 17):
        for x in range(cx - 23, cx + 24):
            if c.get(x, y) == WHITE:
                u, v = (x - cx) / 21.5, (y - cy) / 15.0
                if u * u + v * v > 0.72 and u + v < -0.5 and (x + y) % 2 == 0:
                    c.put(x, y, LIGHT_GREY)
    import math
    for hour in range(12):
        a = hour * math.pi / 6
        x, y = cx + 18.5 * math.sin(a), cy - 12.8 * math.cos(a)
        x, y = int(round(x)), int(round(y))
        c.put(x, y, BLACK)
        if hour % 3 == 0:
            c.put(x + (1 if hour == 9 else -1 if hour == 3 else 0), y, BLACK)
            c.put(x, y + (1 if hour == 0 else -1 if hour == 6 else 0), BLACK)
    # Hands at ten to two, thick minute hand and a red second hand.
    def hand(angle, length, colour, thick):
        for i in range(1, int(length * 4)):
            r = i / 4.0
            x = cx + r * math.sin(angle)
            y = cy - r * 0.72 * math.cos(angle)
            c.put(int(round(x)), int(round(y)), colour)
            if thick:
                c.put(int(round(x)) + 1, int(round(y)), colour)
    hand(math.pi * 2 * 50 / 60, 16, BLACK, True)
    hand(math.pi * 2 * (1 + 50 / 60) / 12, 11, BLACK, True)
    hand(math.pi * 2 * 22 / 60, 17, RED, False)
    c.fill(cx - 1, cy - 1, cx + 1, cy + 1, BLACK)
    c.put(cx, cy, YELLOW)
    # The glass's glint, upper left.
    for (x, y) in ((cx - 13, cy - 9), (cx - 12, cy - 10), (cx - 11, cy - 10), (cx - 14, cy - 8)):
        c.put(x, y, LIGHT_BLUE)


def title_plate(c):
    stone_frame(c, 446, 244, 617, 281, 5)
    # Blue enamel, darkening downwards in ordered-dither steps, under a black lip.
    for y in range(249, 277):
        level = min(12, (y - 251) // 2) if y > 251 else 0
        for x in range(451, 613):
            c.put(x, y, mix(x, y, BLUE, BLACK, level))
    c.hline(451, 612, 249, BLACK)
    c.hline(452, 611, 250, LIGHT_BLUE)
    text = "ZELMOT"
    x = 532 - large_text_width(text) // 2
    draw_text_large(c, x, 256, text, YELLOW, BROWN, BLACK)


def paint():
    c = Canvas(WIDTH, HEIGHT)
    cellar_wall(c)
    cellar_window(c)
    wall_clock(c)
    well(c)
    pipe(c)
    lamp(c)
    preview_window(c)
    level_plate(c)
    ranking_board(c)
    bonus_trays(c)
    title_plate(c)
    cabinet(c)
    statistics_plaque(c)
    return c


def with_program_drawing(screen):
    """For previews only: the screen with what the program draws on it in play (the empty
    well and its grid, a few fallen blocks, bonus slots, a preview piece)."""
    c = Canvas(WIDTH, HEIGHT)
    c.blit(screen, 0, 0)
    c.fill(239, 48, 399, 288, DARK_GREY)
    for x in range(239, 400, 16):
        c.vline(x, 48, 288, BLACK)
    for y in range(48, 289, 12):
        c.hline(240, 399, y, BLACK)

    def block(cx, cy, colour):
        x, y = 16 * cx, 12 * cy + 1
        c.fill(x, y, x + 14, y + 10, colour)
        c.hline(x, x + 14, y, WHITE)
        c.vline(x, y, y + 10, WHITE)
        c.hline(x + 1, x + 14, y + 10, BLACK)
        c.vline(x + 14, y + 1, y + 10, BLACK)

    for i, (cx, cy, col) in enumerate([(15, 23, 4), (16, 23, 4), (17, 23, 1), (18, 23, 1), (19, 23, 2),
                                       (21, 23, 14), (22, 23, 14), (23, 23, 3), (24, 23, 3), (15, 22, 5),
                                       (16, 22, 5), (19, 22, 2), (20, 22, 2), (24, 22, 3), (19, 8, 12),
                                       (20, 8, 12), (20, 9, 12), (21, 9, 12), (9, 1, 10), (10, 1, 10),
                                       (11, 1, 10), (10, 2, 10)]):
        block(cx, cy, col)
    c.fill(200, 154, 207, 167, WHITE)
    draw_text(c, 201, 157, "3", BLACK)
    for i in range(8):
        for y in BONUS_ROWS:
            c.fill(480 + 16 * i, y, 480 + 16 * i + 14, y + 10, DARK_GREY)
    for i in range(2):
        block(30 + i, 14, LIGHT_MAGENTA)
    draw_text(c, 112, 269, "12", 10)
    draw_text(c, 112, 283, "140", 10)
    for k in range(9):
        draw_text(c, 488, 17 + 14 * k, "PLAYER%d   %d" % (k + 1, 9000 - k * 900), 4 if k == 0 else 0)
    return c
