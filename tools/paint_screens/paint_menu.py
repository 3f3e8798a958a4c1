"""Paints the main-menu screen: a brick wall with the eight menu words.

Every word is painted in the colour that identifies its item (the program tells the items apart
by the colours under the mouse pointer), and those eight colours appear nowhere else."""
import math
import random

import ega
from canvas import Canvas, Mask, mix, rect_mask, ellipse_mask, polygon_mask
from brick_marks import brick_mark
from lettering import glyph_width, text_mask, text_cells

# (word, colour): the colour is also the palette register that lights the item.
ITEMS = [("Play", 13), ("Level", 14), ("Height", 11), ("Sound", 10),
         ("Name", 9), ("Doc.", 5), ("Demo", 3), ("Exit", 1)]
ITEM_COLOURS = {c for _, c in ITEMS}

LIST_AREA = (288, 14, 447, 125)     # the best-results list, drawn by the program on light grey
EMBLEM_AREA = (8, 320, 37, 345)     # the emblem sprite

BLACK, GREEN, RED, BROWN, LGREY, DGREY, LRED, WHITE = 0, 2, 4, 6, 7, 8, 12, 15

BRICK_W, BRICK_H, JOINT = 38, 10, 2
COURSE = BRICK_H + JOINT
PLINTH_TOP = 319
WORD_X, WORD_TOP, WORD_PITCH = 60, 8, 39
LAMP = (566, 58)                    # centre of the lantern's glass


def glow(x, y):
    """Sixteenths of light red that the lantern lays on a brick face at (x, y): a round pool of
    light, strongest beside the glass and fading in ordered-dither steps."""
    d = math.hypot(x - LAMP[0], (y - LAMP[1]) * 1.37)
    return max(0, min(12, int(round((96 - d) / 6.0)) // 2 * 2))


SIGN_TEXT, SIGN_TOP, SIGN_CELL = "ZELMOT", 214, (8, 7)

# Where the stencil's bridges cut the letters: (letter, cell column, cell row, side), a cut two
# pixels wide along that side of the cell, so that the strokes part where a stencil holds its
# islands and joints.
STENCIL_BRIDGES = [("Z", 4, 1, "top"), ("Z", 0, 5, "bottom"),
                   ("E", 1, 0, "left"), ("E", 1, 3, "left"), ("E", 1, 6, "left"),
                   ("L", 1, 6, "left"),
                   ("M", 1, 1, "left"), ("M", 3, 1, "right"),
                   ("O", 2, 0, "middle"), ("O", 2, 6, "middle"),
                   ("T", 2, 1, "top")]
# Runs of paint below a letter: (x offset in the letter, length in lines).
SIGN_DRIPS = {"E": [(13, 9)], "M": [(36, 14), (4, 5)], "T": [(17, 7)]}


def stencil_sign():
    """The game's name stencilled on the wall in grey paint, with the stencil's bridges and a
    few runs of paint; returns the paint and the bridges' cut-outs (left as bare wall)."""
    cw, ch = SIGN_CELL
    w = text_cells(SIGN_TEXT) * cw
    x0 = 405 - w // 2
    paint = text_mask(SIGN_TEXT, x0, SIGN_TOP, cw, ch)
    starts = {}
    col = 0
    for c in SIGN_TEXT:
        starts[c] = x0 + col * cw
        col += glyph_width(c) + 1
    cuts = Mask()
    for letter, i, j, side in STENCIL_BRIDGES:
        cx, cy = starts[letter] + i * cw, SIGN_TOP + j * ch
        if side == "left":
            cuts = cuts.union(rect_mask(cx, cy, cx + 1, cy + ch - 1))
        elif side == "right":
            cuts = cuts.union(rect_mask(cx + cw - 2, cy, cx + cw - 1, cy + ch - 1))
        elif side == "middle":
            cuts = cuts.union(rect_mask(cx + cw // 2 - 1, cy, cx + cw // 2, cy + ch - 1))
        elif side == "top":
            cuts = cuts.union(rect_mask(cx, cy, cx + cw - 1, cy + 1))
        else:
            cuts = cuts.union(rect_mask(cx, cy + ch - 2, cx + cw - 1, cy + ch - 1))
    paint = paint.minus(cuts)
    bottom = SIGN_TOP + 7 * ch
    for letter, drips in SIGN_DRIPS.items():
        for dx, length in drips:
            x = starts[letter] + dx
            paint = paint.union(rect_mask(x, bottom, x + 1, bottom + length - 1))
            paint = paint.union(rect_mask(x - 1, bottom + length - 2, x + 2, bottom + length - 1))
            paint.px.add((x, bottom + length))
            paint.px.add((x + 1, bottom + length))
    return paint


def paint_wall(cv, plain):
    """Bricks with plain red faces, a few of them browner, a few marked by hand (pits, a crack,
    a chipped corner); the bricks under `plain` (a mask: behind the words) stay unmarked."""
    rng = random.Random(1991)
    period = BRICK_W + JOINT
    for course in range(PLINTH_TOP // COURSE + 1):
        y0 = course * COURSE
        offset = -(period // 2) * (course % 2)
        for b in range(-1, 640 // period + 2):
            x0 = b * period + offset
            roll = rng.random()
            flip = rng.random() < 0.5
            behind = any((x, y) in plain.px for x in range(x0, x0 + BRICK_W, 3)
                         for y in range(y0, y0 + BRICK_H, 3))
            mark = None if behind or roll >= 0.16 else int(roll / 0.04)
            set_back = not behind and 0.16 <= roll < 0.22     # a brick laid a little deeper
            for y in range(y0, min(y0 + COURSE, PLINTH_TOP)):
                for x in range(max(x0, 0), min(x0 + period, 640)):
                    dx, dy = x - x0, y - y0
                    g = glow(x, y)
                    if dy >= BRICK_H:          # bed joint, in the shadow of the brick above
                        c = BLACK if dy == BRICK_H and dx < BRICK_W else DGREY
                    elif dx >= BRICK_W:        # head joint, in the shadow of the brick at left
                        c = BLACK if dx == BRICK_W else DGREY
                    elif (dy == 0 and dx < BRICK_W - 1) or (dx == 0 and dy < BRICK_H - 1):
                        c = BLACK if set_back and g < 6 else LRED    # lit top and left edges
                    elif dy == BRICK_H - 1 or dx == BRICK_W - 1:
                        c = mix(x, y, RED, BLACK, 8 - min(g, 8))
                    else:
                        c = mix(x, y, RED, LRED, g)
                    m = brick_mark(mark, flip, dx, dy, BRICK_W) if mark is not None and dy < BRICK_H else None
                    m = {"o": BLACK, "l": LRED, "m": DGREY}.get(m)
                    cv.set(x, y, m if m is not None else c)


def paint_sign(cv):
    """Flat grey paint over bricks and mortar alike; only the shadow line under each course of
    bricks shows through it, faintly, as paint on a real wall lets the courses be seen."""
    cv.paint(stencil_sign(), lambda x, y: mix(x, y, LGREY, DGREY, 4) if y % COURSE == BRICK_H else LGREY)


def paint_plinth(cv):
    """A stone base along the foot of the wall."""
    for y in range(PLINTH_TOP, 350):
        dy = y - PLINTH_TOP
        for x in range(640):
            if dy == 0:
                c = BLACK
            elif dy == 1:
                c = WHITE
            elif dy < 4:
                c = LGREY
            elif dy == 4:
                c = mix(x, y, LGREY, DGREY, 8)
            elif dy == 5:
                c = DGREY
            else:
                c = mix(x, y, DGREY, BLACK, 4) if dy > 27 else DGREY
            cv.set(x, y, c)
    for x0 in (104, 262, 418):
        for y in range(PLINTH_TOP + 1, 350):
            cv.set(x0, y, BLACK)
            cv.set(x0 + 1, y, WHITE if y - PLINTH_TOP < 4 else LGREY)


def bevel_panel(cv, x0, y0, x1, y1, face, light, dark, depth=2):
    cv.rect(x0, y0, x1, y1, BLACK)
    cv.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, dark)
    for i in range(depth):
        cv.hline(x0 + 1, x1 - 1 - i, y0 + 1 + i, light)
        cv.vline(x0 + 1 + i, y0 + 1, y1 - 1 - i, light)
    cv.rect(x0 + 1 + depth, y0 + 1 + depth, x1 - 1 - depth, y1 - 1 - depth, face)


def screw(cv, x, y):
    """A round screw head of 7x5 pixels with its top-left at (x, y)."""
    rows = [".ooooo.", "oswwdso", "osdwdso", "osdddso", ".ooooo."]
    colours = {"o": BLACK, "s": DGREY, "w": WHITE, "d": LGREY}
    for j, row in enumerate(rows):
        for i, v in enumerate(row):
            if v in colours:
                cv.set(x + i, y + j, colours[v])


def paint_plaque(cv):
    """A framed stone tablet for the list of best results; the list sits on its plain grey."""
    x0, y0, x1, y1 = LIST_AREA
    fx0, fy0, fx1, fy1 = x0 - 8, y0 - 4, x1 + 8, y1 + 17      # grey face
    ox0, oy0, ox1, oy1 = fx0 - 7, fy0 - 7, fx1 + 7, fy1 + 7   # outer edge of the frame
    for y in range(oy0 + 3, oy1 + 4):                          # shadow on the wall
        for x in range(ox1 + 1, ox1 + 4):
            cv.set(x, y, BLACK)
    for y in range(oy1 + 1, oy1 + 4):
        for x in range(ox0 + 3, ox1 + 4):
            cv.set(x, y, BLACK)
    bevel_panel(cv, ox0, oy0, ox1, oy1, DGREY, LGREY, BLACK, 2)
    # The face is sunk into the frame: dark above and at left, lit below and at right.
    cv.rect(fx0 - 1, fy0 - 1, fx1 + 1, fy1 + 1, BLACK)
    cv.hline(fx0, fx1 + 1, fy1 + 1, WHITE)
    cv.vline(fx1 + 1, fy0, fy1 + 1, WHITE)
    cv.rect(fx0, fy0, fx1, fy1, LGREY)
    for sx, sy in ((ox0 + 1, oy0 + 1), (ox1 - 7, oy0 + 1), (ox0 + 1, oy1 - 5), (ox1 - 7, oy1 - 5)):
        screw(cv, sx, sy)
    label = "BEST PLAYERS"
    lx = (x0 + x1 + 1) // 2 - text_cells(label, spacing=1) // 2
    caption = text_mask(label, lx, y1 + 7, 1, 1, smooth=False)
    cv.paint(caption.shifted(1, 1), WHITE)
    cv.paint(caption, DGREY)


# Ivy leaves, tip down: o outline, g leaf, v vein, d leaf in shade.
LEAVES = [
    ["..oo.....oo..",
     ".oggo...oggo.",
     "oggggo.oggggo",
     "ogggggoggggdo",
     ".oggggvgggddo",
     "..ogggvggddo.",
     "...oggvgddo..",
     "....oggvdo...",
     ".....oggo....",
     "......oo....."],
    ["...o...o...",
     "..ogo.ogo..",
     ".oggooggdo.",
     "oggggvgggdo",
     ".ogggvggddo",
     "..oggvgddo.",
     "...oggvdo..",
     "....oggo...",
     ".....oo...."],
    [".oo...oo.",
     "oggo.oggo",
     "ogggogggo",
     "oggggvgdo",
     ".ogggvddo",
     "..oggvdo.",
     "...oggo..",
     "....oo..."],
]


def paint_leaf(cv, x, y, shape, flip, keep_out, covered):
    rows = LEAVES[shape]
    w = len(rows[0])
    pixels = []
    for j, row in enumerate(rows):
        for i, v in enumerate(row[::-1] if flip else row):
            if v != ".":
                pixels.append((x + i - w // 2, y + j, v))
    if any((px, py) in keep_out for px, py, _ in pixels):
        return False
    covered.px.update((px, py) for px, py, _ in pixels)
    for px, py, v in pixels:
        if v in "ov":
            c = BLACK
        elif v == "d":
            c = mix(px, py, GREEN, BLACK, 8)
        else:
            c = GREEN
        cv.set(px, py, c)
    return True


def vine_path(rng, x, y, length, drift, sway=5.0):
    """Points of a stem growing upward from (x, y), swaying gently."""
    points = []
    phase = rng.uniform(0, 6.28)
    for i in range(length):
        points.append((int(round(x + drift * i + sway * math.sin(phase + i / 13.0))), y - i))
    return points


def paint_ivy(cv, keep_out):
    rng = random.Random(11)
    stems = [vine_path(rng, 614, PLINTH_TOP - 1, 235, -0.05),
             vine_path(rng, 590, PLINTH_TOP - 1, 130, 0.03),
             vine_path(rng, 634, PLINTH_TOP - 1, 320, 0.0, 3.0)]
    for stem, at, drift, length in ((0, 60, -0.6, 45), (0, 140, -0.45, 60), (2, 190, -0.5, 70),
                                    (1, 90, -0.7, 40), (2, 270, -0.35, 50)):
        x, y = stems[stem][at]
        stems.append(vine_path(rng, x, y, length, drift, 3.0))
    stem_pixels = Mask()
    for s in stems:
        for x, y in s:
            stem_pixels.px.update({(x, y), (x + 1, y)})
    stem_pixels = stem_pixels.minus(keep_out)
    cv.paint(stem_pixels.dilated(1, 0).minus(stem_pixels).minus(keep_out), BLACK)
    cv.paint(stem_pixels, BROWN)
    spots = []
    for s in stems:
        side = rng.choice((-1, 1))
        for i in range(3, len(s), 7):
            x, y = s[i]
            side = -side
            spots.append((x + side * rng.randint(4, 8), y - 4, rng.randrange(3), side < 0))
    rng.shuffle(spots)
    covered = Mask()
    for x, y, shape, flip in spots:
        paint_leaf(cv, x, y, shape, flip, keep_out, covered)
    # Bits of wall caught between the leaves lie in their shade.
    cv.paint(covered.union(stem_pixels).closed(1, 1).minus(covered).minus(stem_pixels).minus(keep_out), BLACK)


def paint_lamp(cv):
    """A wall lantern: bracket, a cap lit from the upper left and from its own flame below,
    three panes glowing round the flame, and a base."""
    cx, cy = LAMP
    # Wall bracket: a plate and an arm.
    cv.rect(cx + 22, cy - 34, cx + 29, cy - 14, BLACK)
    cv.rect(cx + 23, cy - 33, cx + 28, cy - 15, DGREY)
    cv.vline(cx + 23, cy - 33, cy - 15, LGREY)
    cv.set(cx + 25, cy - 31, LGREY)
    cv.set(cx + 25, cy - 18, LGREY)
    cv.rect(cx - 2, cy - 27, cx + 23, cy - 25, BLACK)
    cv.hline(cx - 1, cx + 22, cy - 26, LGREY)
    cv.rect(cx - 1, cy - 25, cx + 1, cy - 20, BLACK)
    # Cap: grey, lit along its upper left slope, in shade on the right.
    roof = polygon_mask([(cx - 3, cy - 21), (cx + 4, cy - 21), (cx + 14, cy - 12), (cx - 13, cy - 12)])
    cv.paint(roof.dilated(1, 1), BLACK)
    cv.paint(roof, lambda x, y: LGREY if x < cx + 3 else mix(x, y, LGREY, DGREY, 8) if x < cx + 8 else DGREY)
    cv.paint(roof.edge(0, -1), WHITE)
    # The brim under the cap catches the flame's light from below.
    cv.rect(cx - 14, cy - 12, cx + 15, cy - 10, BLACK)
    cv.hline(cx - 13, cx + 14, cy - 11, LRED)
    # Glass in a frame: three panes seen from the front, brightest round the flame.
    cv.rect(cx - 11, cy - 10, cx + 12, cy + 14, BLACK)
    fx, fy = cx + 0.5, cy + 4
    for x in range(cx - 10, cx + 12):
        for y in range(cy - 9, cy + 14):
            d = math.hypot((x - fx) / 11.0, (y - fy) / 13.0)
            if d < 0.5:
                c = mix(x, y, LRED, WHITE, 8)
            elif d < 0.95:
                c = LRED
            else:
                c = mix(x, y, LRED, RED, 8)
            cv.set(x, y, c)
    for bx in (cx - 4, cx + 5):
        cv.vline(bx, cy - 9, cy + 13, BLACK)
    # A glint on each side pane, upper left.
    for gx in (cx - 9, cx + 7):
        cv.vline(gx, cy - 8, cy - 5, WHITE)
    # Flame: a white tongue drawn out to a point, on a dark wick in its burner.
    flame = ellipse_mask(cx + 0.5, cy + 5, 2.6, 3.6).union(
        polygon_mask([(cx - 1.5, cy + 3), (cx + 0.5, cy - 5), (cx + 2.5, cy + 3)]))
    cv.paint(flame, WHITE)
    cv.rect(cx, cy + 9, cx + 1, cy + 10, BLACK)
    cv.rect(cx - 2, cy + 11, cx + 3, cy + 13, DGREY)
    cv.hline(cx - 2, cx + 3, cy + 11, LGREY)
    # Base: lit from above by the flame and from the upper left.
    base = polygon_mask([(cx - 13, cy + 15), (cx + 14, cy + 15), (cx + 6, cy + 22), (cx - 5, cy + 22)])
    cv.paint(base.dilated(1, 1), BLACK)
    cv.paint(base, lambda x, y: LGREY if x < cx else mix(x, y, LGREY, DGREY, 8) if x < cx + 6 else DGREY)
    cv.hline(cx - 12, cx + 13, cy + 15, WHITE)
    cv.rect(cx - 1, cy + 23, cx + 1, cy + 26, BLACK)


def paint_word(cv, word, colour, x, y):
    m = text_mask(word, x, y, 6, 4)
    outline = m.dilated(1, 1)
    halo = outline.union(outline.shifted(3, 2)).union(outline.shifted(2, 1)).union(outline.shifted(1, 1))
    cv.paint(halo.closed(1, 1), BLACK)
    cv.paint(m, colour)
    return m


def paint_note(cv):
    """The painted hint that the C key gives help, on the plinth."""
    note = text_mask("C - help", 0, 0, 2, 2)
    x0, _, x1, _ = note.bounds()
    note = text_mask("C - help", 628 - (x1 - x0), PLINTH_TOP + 9, 2, 2)
    cv.paint(note.dilated(1, 1).shifted(1, 1), BLACK)
    cv.paint(note, WHITE)


def paint():
    cv = Canvas(RED)
    words = Mask()
    for i, (word, _) in enumerate(ITEMS):
        words = words.union(text_mask(word, WORD_X, WORD_TOP + WORD_PITCH * i, 6, 4).dilated(4, 3))
    paint_wall(cv, words)
    paint_sign(cv)
    paint_plinth(cv)
    paint_plaque(cv)
    paint_lamp(cv)
    boxes = {}
    keep_out = Mask()
    for i, (word, colour) in enumerate(ITEMS):
        m = paint_word(cv, word, colour, WORD_X, WORD_TOP + WORD_PITCH * i)
        boxes[colour] = m.bounds()
    keep_out = rect_mask(LIST_AREA[0] - 20, 0, LIST_AREA[2] + 24, LIST_AREA[3] + 30)
    keep_out = keep_out.union(rect_mask(LAMP[0] - 16, LAMP[1] - 36, LAMP[0] + 31, LAMP[1] + 28))
    paint_ivy(cv, keep_out)
    paint_note(cv)
    return cv, boxes


if __name__ == "__main__":
    import sys
    cv, _ = paint()
    ega.write_indexed_png(sys.argv[1], 640, 350, cv.px, ega.PALETTE_MENU)
