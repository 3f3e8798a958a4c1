"""Paints the opening scene: sky, mountains and a road, with a large blue road sign at the left
that reads THE ZELMOT TEAM PRESENT; the program's beating heart stands in for the O."""
import math
import random

import ega
from canvas import Canvas, Mask, mix, ramp, rect_mask, ellipse_mask, polygon_mask, round_rect_mask
from lettering import text_mask, text_cells

BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LGREY = range(8)
DGREY, LBLUE, LGREEN, LCYAN, LRED, LMAGENTA, YELLOW, WHITE = range(8, 16)

SUN_AREA = (0, 0, 76, 55)          # the sun's frames are drawn here
HEART_AREA = (210, 147, 285, 195)  # the largest heart frame; it stands in for a letter
EMBLEM_AREA = (8, 320, 37, 345)
TICKER_LINES = (330, 343)          # yellow text without background, across the whole width

HORIZON = 196
VANISH_X = 470
SIGN = (4, 88, 346, 290)


def paint_sky(cv):
    for y in range(HORIZON + 1):
        t = y / HORIZON
        for x in range(640):
            cv.set(x, y, ramp(x, y, [BLUE, LBLUE, LCYAN, WHITE], t * 1.08))


def paint_cloud(cv, blobs):
    """A cloud of overlapping puffs, lit from above and shaded underneath."""
    body = Mask()
    for cx, cy, rx, ry in blobs:
        body = body.union(ellipse_mask(cx, cy, rx, ry))
    _, top, _, bottom = body.bounds()
    flat = max(cy + ry * 0.35 for cx, cy, rx, ry in blobs)
    body = Mask(p for p in body if p[1] < flat)
    _, top, _, bottom = body.bounds()
    for x, y in body:
        t = (y - top) / max(1, bottom - top)
        if t > 0.8:
            c = mix(x, y, LCYAN, LGREY, 8)
        elif t > 0.55:
            c = mix(x, y, WHITE, LCYAN, 8)
        else:
            c = WHITE
        cv.set(x, y, c)


def mountain(cv, peak_x, peak_y, base_y, left, right, colours, snow_depth, seed):
    """A peak lit from the upper left: a lit face and a shaded face divided by a zig-zag ridge,
    gullies down the lit face, and a snow cap with a toothed lower edge."""
    lit, gully, shade, snow_lit, snow_shade = colours
    rng = random.Random(seed)
    pts = [(peak_x - left, base_y)]
    n = 6
    for i in range(1, n):
        f = i / n
        pts.append((peak_x - left * (1 - f) + rng.uniform(-3, 3),
                    base_y + (peak_y - base_y) * (f ** 1.15) + rng.uniform(-4, 4)))
    pts.append((peak_x, peak_y))
    for i in range(1, n):
        f = i / n
        pts.append((peak_x + right * f + rng.uniform(-3, 3),
                    peak_y + (base_y - peak_y) * (f ** 0.85) + rng.uniform(-4, 4)))
    pts.append((peak_x + right, base_y))
    body = polygon_mask(pts)
    ridge = [(peak_x, peak_y)]
    for i in range(1, 6):
        f = i / 5
        ridge.append((peak_x + right * 0.35 * f + (6 if i % 2 else -4), peak_y + (base_y - peak_y) * f))

    def along(points, y):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            if y0 <= y <= y1:
                return x0 + (x1 - x0) * (y - y0) / max(1e-6, (y1 - y0))
        return points[-1][0]

    # Gullies: narrow wedges that run down the lit face from below the snow.
    gully_px = Mask()
    for k in range(3):
        gx = peak_x - left * (0.25 + 0.22 * k) + rng.uniform(-5, 5)
        gy = peak_y + (base_y - peak_y) * (0.3 + 0.18 * k)
        length = (base_y - gy) * 0.55
        gully_px = gully_px.union(polygon_mask([(gx, gy), (gx + 3, gy + 1), (gx + 10, gy + length * 0.7),
                                                (gx + 9, gy + length), (gx + 4, gy + length * 0.6)]))

    # The snow's lower edge: tongues of uneven width and length, as drifts lie in the gullies.
    tongues = []
    tx = peak_x - left - 4
    while tx < peak_x + right + 4:
        width = rng.choice((5, 7, 8, 10, 13))
        tongues.append((tx, width, rng.uniform(0.35, 1.0)))
        tx += width

    def snow_line(x):
        for t0, width, reach in tongues:
            if t0 <= x < t0 + width:
                u = (x - t0) / width                    # 0..1 across the tongue
                return peak_y + snow_depth + (1 - abs(u - 0.5) * 2) ** 1.4 * width * reach * 0.9
        return peak_y + snow_depth

    for x, y in body:
        rx = along(ridge, y)
        lit_side = x < rx
        limit = snow_line(x)
        if abs(x - rx) < 10 - (y - peak_y) * 0.12:   # snow runs down the ridge in a tongue
            limit += snow_depth * 0.9
        if y < limit:
            c = snow_lit if lit_side else snow_shade
        elif not lit_side:
            c = shade
        elif (x, y) in gully_px:
            c = gully
        else:
            c = lit
        cv.set(x, y, c(x, y) if callable(c) else c)


def paint_mountains(cv):
    far = (lambda x, y: mix(x, y, LCYAN, LBLUE, 8), LBLUE, lambda x, y: mix(x, y, LBLUE, LCYAN, 4),
           WHITE, LCYAN)
    near = (LBLUE, lambda x, y: mix(x, y, LBLUE, BLUE, 8), BLUE, WHITE, LGREY)
    mountain(cv, 612, 120, HORIZON, 110, 100, far, 14, 3)
    mountain(cv, 392, 116, HORIZON, 100, 96, far, 14, 4)
    mountain(cv, 520, 64, HORIZON, 150, 140, near, 30, 1)
    mountain(cv, 255, 72, HORIZON, 170, 120, near, 28, 2)
    mountain(cv, 60, 100, HORIZON, 120, 110, near, 20, 5)


def fir(cv, x, base, h):
    """A fir tree: three stacked tiers, the right half in shade."""
    w = h * 0.42
    for k in range(3):
        top = base - h + k * h * 0.28
        bottom = base - h * 0.18 - (2 - k) * h * 0.2
        half = w * (0.55 + 0.22 * k)
        tri = polygon_mask([(x, top), (x + half + 0.5, bottom), (x - half + 0.5, bottom)])
        for px, py in tri:
            cv.set(px, py, GREEN if px < x else mix(px, py, GREEN, BLACK, 8))


def paint_forest(cv):
    """A line of firs along the horizon, open where the road goes through."""
    rng = random.Random(5)
    for y in range(HORIZON - 3, HORIZON + 1):
        for x in range(300, 640):
            if abs(x - VANISH_X) > 6:
                cv.set(x, y, mix(x, y, GREEN, BLACK, 8))
    x = 300.0
    while x < 650:
        if abs(x - VANISH_X) > 8:
            fir(cv, x, HORIZON + 1, rng.uniform(9, 17))
        x += rng.uniform(4.5, 7.5)


def fade(x, y, colour, t):
    """The colour darkened by the foreground shadow: t is 0 (none) to 1 (black)."""
    chains = {WHITE: [WHITE, LGREY, DGREY, BLACK], LGREY: [LGREY, DGREY, BLACK],
              DGREY: [DGREY, BLACK], YELLOW: [YELLOW, BROWN, BLACK], GREEN: [GREEN, BLACK],
              LGREEN: [LGREEN, GREEN, BLACK],
              BLACK: [BLACK]}
    return ramp(x, y, chains[colour], t)


def shadow(y):
    """How deep line y lies in the foreground shadow, 0 to 1."""
    return min(1.0, max(0.0, (y - 292) / 26.0))


def paint_fields(cv):
    for y in range(HORIZON, 350):
        t = (y - HORIZON) / 40.0
        for x in range(640):
            c = ramp(x, y, [LGREEN, GREEN], 0.5 + t * 0.5) if t < 1.0 else GREEN
            if c == GREEN:
                c = fade(x, y, GREEN, shadow(y))
            cv.set(x, y, c)


def road_edges(y):
    f = (y - HORIZON) / (349 - HORIZON)
    left = VANISH_X - 3 + (300 - (VANISH_X - 3)) * f
    right = VANISH_X + 3 + (790 - (VANISH_X + 3)) * f
    return left, right


def depth_of(y):
    """World distance of the road at screen line y (larger is farther)."""
    return 1800.0 / max(0.5, y - HORIZON)


def paint_road(cv):
    for y in range(HORIZON + 1, 350):
        left, right = road_edges(y)
        t = (y - HORIZON) / (350 - HORIZON)
        width = right - left
        line_w = max(1.0, width * 0.018)
        dash = (depth_of(y + 0.5) % 14.0) < 7.0
        s = shadow(y)
        for x in range(int(math.ceil(left)), int(right) + 1):
            if not 0 <= x < 640:
                continue
            c = mix(x, y, LGREY, DGREY, 8) if t < 0.05 else DGREY
            u = (x + 0.5 - left) / width
            if (x + 0.5 - left) < line_w * 1.6 or (right - x - 0.5) < line_w * 1.6:
                c = WHITE
            elif dash and abs(u - 0.5) * width < line_w * 0.9:
                c = YELLOW
            if s > 0:
                c = fade(x, y, c, s)
            cv.set(x, y, c)


def paint_posts(cv):
    """Reflector posts along the right verge, getting nearer and larger."""
    for k in range(1, 9):
        z = 14.0 * k + 3
        y = HORIZON + 1800.0 / z
        if y > 318:
            continue
        _, right = road_edges(y)
        x = right + (y - HORIZON) * 0.35
        h = max(3, int((y - HORIZON) * 0.22))
        w = max(1, int(h / 4))
        if x + w >= 640:
            continue
        x = int(x)
        top = int(y) - h
        cv.rect(x - 1, top - 1, x + w, int(y), BLACK)
        cv.rect(x, top, x + w - 1, int(y) - 1, WHITE)
        band = top + max(1, h // 5)
        cv.rect(x, band, x + w - 1, band + max(0, h // 6), BLACK)


def foliage(cv, puffs, seed):
    """Leaves from overlapping puffs (x, y, radius across), outlined in black and darkened in the
    foreground shadow. Every puff is a clump of its own, lit from the upper left: a light green
    rim on its lit side, green, and a dark rim where the next clump overlaps it or it turns
    away from the light."""
    body = Mask()
    for px, py, pr in puffs:
        body = body.union(ellipse_mask(px, py, pr, pr / 1.37))
    cv.paint(body.dilated(1, 1), BLACK)
    for px, py, pr in puffs:
        clump = ellipse_mask(px, py, pr, pr / 1.37)
        for x, y in clump:
            u = (x - px) / pr
            v = (y - py) / (pr / 1.37)
            d = u * u + v * v
            lit = -u * 0.8 - v * 0.6
            if d > 0.72 and lit < -0.15:
                c = BLACK                               # the clump's shaded rim
            elif d > 0.5 and lit < 0.1:
                c = mix(x, y, GREEN, BLACK, 8)
            elif lit > 0.55 and d > 0.3:
                c = LGREEN                              # its lit rim
            elif lit > 0.3:
                c = mix(x, y, GREEN, LGREEN, 8)
            else:
                c = GREEN
            s = shadow(y)
            if s > 0:
                c = fade(x, y, c, s * 0.8)
            cv.set(x, y, c)


def hedge(cv, x0, x1, base, height, seed):
    """A row of leaf clumps of uneven size along the foot of the sign, a few smaller ones in
    front."""
    rng = random.Random(seed)
    puffs = []
    x = x0
    while x < x1:
        r = rng.uniform(10, 17)
        puffs.append((x, base - height + rng.uniform(0, 6) + r / 1.37, r))
        x += r * rng.uniform(1.2, 1.9)
    for _ in range(6):
        r = rng.uniform(6, 9)
        puffs.append((rng.uniform(x0 + 10, x1 - 10), base - r / 1.37 + 1, r))
    foliage(cv, puffs, seed)


def tree(cv, x, base, h):
    trunk_w = max(2, int(h / 12))
    cv.rect(x - trunk_w // 2 - 1, int(base - h * 0.5), x + trunk_w // 2 + 1, base, BLACK)
    cv.rect(x - trunk_w // 2, int(base - h * 0.5), x + trunk_w // 2, base - 1, BROWN)
    r = h * 0.34
    cy = base - h + r / 1.37
    foliage(cv, [(x, cy, r), (x - r * 0.6, cy + r * 0.35, r * 0.7), (x + r * 0.6, cy + r * 0.4, r * 0.7)], 0)


def paint_bushes(cv):
    tree(cv, 604, 236, 46)
    tree(cv, 532, 206, 16)
    tree(cv, 562, 210, 22)
    hedge(cv, 0, 345, 318, 32, 7)


POST_FOOT = 318      # the posts stand on concrete footings that end well above the ticker


def sign_post(cv, x, top, bottom):
    cv.rect(x - 1, top, x + 10, bottom, BLACK)
    for y in range(top, bottom):
        cv.hline(x, x + 9, y, LGREY)
        cv.vline(x + 1, y, y, WHITE)
        cv.set(x + 7, y, mix(x + 7, y, LGREY, DGREY, 8))
        cv.hline(x + 8, x + 9, y, DGREY)
    # The footing: a low block, lit on top and at left, its right side in shade.
    fx0, fx1, fy0, fy1 = x - 6, x + 15, bottom - 1, POST_FOOT + 6
    cv.rect(fx0 - 1, fy0 - 1, fx1 + 1, fy1 + 1, BLACK)
    cv.rect(fx0, fy0, fx1, fy1, LGREY)
    cv.hline(fx0, fx1, fy0, WHITE)
    cv.vline(fx0, fy0, fy1, WHITE)
    cv.rect(fx1 - 3, fy0 + 1, fx1, fy1, DGREY)
    cv.hline(fx0 + 1, fx1, fy1, DGREY)


def paint_sign(cv):
    x0, y0, x1, y1 = SIGN
    sign_post(cv, 62, y1 - 8, POST_FOOT)
    sign_post(cv, 276, y1 - 8, POST_FOOT)
    # The plate's edge, seen a little from the side.
    cv.paint(round_rect_mask(x0 + 3, y0 + 3, x1 + 3, y1 + 3, 12), BLACK)
    cv.paint(round_rect_mask(x0, y0, x1, y1, 12), BLACK)
    cv.paint(round_rect_mask(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 11), BLUE)
    border = round_rect_mask(x0 + 5, y0 + 4, x1 - 5, y1 - 4, 9).minus(
        round_rect_mask(x0 + 9, y0 + 7, x1 - 9, y1 - 7, 6))
    cv.paint(border, WHITE)
    centre = (x0 + x1 + 1) // 2

    def centred(text, y, cw, ch, colour):
        w = text_cells(text) * cw
        m = text_mask(text, centre - w // 2, y, cw, ch)
        cv.paint(m, colour)
        return m

    centred("THE", 106, 6, 4, WHITE)
    # ZELM, the heart's place, and T; the heart is wider than a letter.
    cv.paint(text_mask("ZELM", 18, 147, 8, 7), WHITE)
    cv.paint(text_mask("T", 293, 147, 8, 7), WHITE)
    centred("TEAM", 206, 6, 4, WHITE)
    # PRESENT in blue on a white panel.
    pw = text_cells("PRESENT") * 5
    panel = round_rect_mask(centre - pw // 2 - 14, 244, centre + pw // 2 + 14, 276, 6)
    cv.paint(panel, WHITE)
    centred("PRESENT", 250, 5, 3, BLUE)


def paint():
    cv = Canvas(BLUE)
    paint_sky(cv)
    paint_cloud(cv, [(430, 40, 26, 12), (462, 32, 30, 15), (496, 42, 24, 11), (410, 46, 18, 8)])
    paint_cloud(cv, [(585, 76, 22, 9), (608, 70, 24, 11), (630, 78, 18, 8)])
    paint_cloud(cv, [(190, 30, 20, 8), (214, 24, 22, 10), (238, 32, 18, 8)])
    paint_mountains(cv)
    paint_forest(cv)
    paint_fields(cv)
    paint_road(cv)
    paint_posts(cv)
    paint_bushes(cv)
    paint_sign(cv)
    return cv


if __name__ == "__main__":
    import sys
    ega.write_indexed_png(sys.argv[1], 640, 350, paint().px, ega.PALETTE_STANDARD)
