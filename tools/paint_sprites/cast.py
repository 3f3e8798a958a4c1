"""The drops and splashes of the end of a game, the mouse pointer, and the opening's sun and
heart."""
from pixelart import BLACK, Sprite, checker, chain, ellipse, polygon, shader


def _drop_mask(cx, top, rx, ry_body, neck=0):
    """A drop: a round body with a pointed top reaching up to `top`."""
    cy = top + neck + ry_body * 1.3
    body = ellipse(cx, cy, rx, ry_body)
    point = polygon([(cx - 0.6, top), (cx + 1.4, top), (cx + rx + 0.3, cy + 0.5), (cx - rx + 0.7, cy + 0.5)])
    return body | point


def _glossy(s, mask, base, light, dark):
    s.part(mask, shader(mask, base, light, dark))
    xs = [x for x, _ in mask]
    ys = [y for _, y in mask]
    gx = min(xs) + (max(xs) - min(xs)) // 3
    gy = min(ys) + (max(ys) - min(ys)) * 5 // 9
    s.paint({(gx, gy), (gx, gy - 1), (gx + 1, gy - 2)} & mask, 15)


def drop():
    """17x12: the green drop swelling at the pipe's mouth (its neck at the top row)."""
    s = Sprite(17, 12)
    mask = _drop_mask(8.5, 0, 4.6, 4.2)
    _glossy(s, mask, 2, 10, 2)
    return s


def larger_drop():
    """18x18: the drop falling; its body ends on row 14, so landing on the rim it shows whole."""
    s = Sprite(18, 18)
    mask = _drop_mask(9, 0, 6.0, 5.2, neck=1)
    _glossy(s, mask, 2, 10, 2)
    return s


def _splash(width, height, jets, pool, drops):
    """Water in blues: jets (lists of points with radii) rising from a pool, and loose drops."""
    s = Sprite(width, height)
    water = set()
    for pts, radii in jets:
        water |= chain(pts, radii)
    if pool:
        water |= pool
    s.part(water, shader(water, 9, 11, 1, 1))
    for (x, y, r) in drops:
        m = ellipse(x, y, r, r * 0.8) if r > 0.9 else {(int(x), int(y))}
        s.part(m, shader(m, 9, 11, 1, 1) if r > 0.9 else 11)
    # Foam on the crests.
    for pts, _ in jets:
        x, y = pts[-1]
        s.paint({(int(x), int(y)), (int(x) - 1, int(y))} & water, 15)
    return s


def small_splash():
    """34x21: a first spout of blue water coming up out of the well."""
    jets = [([(17, 20), (17, 12), (16, 5)], [3.0, 2.4, 1.6]),
            ([(14, 20), (10, 13), (7, 9)], [2.0, 1.4, 1.0]),
            ([(20, 20), (24, 13), (27, 9)], [2.0, 1.4, 1.0])]
    return _splash(34, 21, jets, None, [(4, 5, 1.2), (30, 4, 1.2), (12, 2, 1.0), (22, 3, 1.0), (2, 12, 0.5)])


def wide_splash():
    """65x26: the crown of the splash, its foot on row 24 where it meets the rim."""
    jets = [([(32, 24), (32, 12), (31, 3)], [4.0, 3.0, 1.8]),
            ([(26, 24), (19, 13), (14, 7)], [3.0, 2.2, 1.2]),
            ([(38, 24), (45, 13), (50, 7)], [3.0, 2.2, 1.2]),
            ([(20, 24), (10, 18), (4, 15)], [2.4, 1.6, 1.0]),
            ([(44, 24), (54, 18), (60, 15)], [2.4, 1.6, 1.0])]
    pool = ellipse(32, 23, 22, 2.6)
    return _splash(65, 26, jets, pool, [(8, 6, 1.3), (57, 6, 1.3), (22, 2, 1.1), (42, 2, 1.1), (2, 9, 0.5),
                                        (62, 10, 0.5), (37, 8, 0.5)])


# --- the mouse pointer: a green beetle (colours 0, 2, 7, 15 only) ------------------------------

def pointer(frame):
    """34x17, the beetle facing right; its middle (17,8) is the point that picks. Frames 0 and
    1 step its legs, frame 2 is pressed: the shell flat and shining, the legs splayed."""
    s = Sprite(34, 17)
    pressed = frame == 2
    cx, cy = 16, 8
    legs = []
    for i, lx in enumerate((10, 16, 22)):
        swing = (2 if (i + frame) % 2 == 0 else -2) if not pressed else 0
        spread = 8 if pressed else 6
        legs.append([(lx, cy - 2), (lx - 2 + swing, cy - spread + 1), (lx - 4 + swing, cy - spread)])
        legs.append([(lx, cy + 2), (lx - 2 - swing, cy + spread - 1), (lx - 4 - swing, cy + spread)])
    for leg in legs:
        for a, b in zip(leg, leg[1:]):
            from pixelart import line
            s.paint(line(a[0], a[1], b[0], b[1]), 7)
    # Antennae.
    from pixelart import line
    for side in (-1, 1):
        s.paint(line(29, cy + side, 32, cy + side * (3 if not pressed else 5)), 7)
    head = ellipse(27.5, cy, 3.2, 2.8)
    s.part(head, 0)
    s.paint({(28, cy - 1), (28, cy + 1)}, 15)   # eyes
    shell = ellipse(cx, cy, 10.5 if not pressed else 11.5, 5.6 if not pressed else 5.0)
    s.part(shell, shader(shell, 2, 15 if pressed else 7, 2))
    s.paint({(x, cy) for x in range(cx - 9, cx + 10)} & shell, BLACK)   # the split of the wings
    for (x, y) in ((cx - 4, cy - 3), (cx - 3, cy - 3), (cx + 2, cy - 3)):
        s.put(x, y, 15 if pressed else 7)
    for (x, y) in ((cx - 5, cy + 3), (cx + 3, cy + 3)):
        s.put(x, y, 0)
    s.outline()
    return s


# --- the opening: sun and heart ---------------------------------------------------------------

def sun(phase):
    """77x56, drawn at (0,0) over the sky: a disc with a yellow face and rays whose glow grows
    through the three phases (0, 1, 2)."""
    import math
    s = Sprite(77, 56)
    cx, cy = 38, 27
    rx = 17
    ry = rx / 1.37
    # Glow: two rings of dither that widen with the phase.
    for k, (extra, colour) in enumerate(((9 + 4 * phase, 14), (4 + 2 * phase, 15))):
        m = ellipse(cx, cy, rx + extra, (rx + extra) / 1.37)
        s.paint(m, (lambda c, k: lambda x, y: c if (x + y) % 2 == 0 and (x // 2 + y) % 2 == (k % 2) or k == 1 and (x + y) % 2 == 0 else 16)(colour, k))
    s.px = [16 if c == 16 else c for c in s.px]
    # Rays: long ones at 8 angles, short ones between; the long ones lengthen with the phase.
    for i in range(16):
        a = i * math.pi / 8 + (math.pi / 16 if phase == 1 else 0)
        length = (rx + 9 + 4 * phase) if i % 2 == 0 else (rx + 5 + 2 * phase)
        x0, y0 = cx + math.cos(a) * (rx + 2), cy + math.sin(a) * (rx + 2) / 1.37
        x1, y1 = cx + math.cos(a) * length, cy + math.sin(a) * length / 1.37
        ray = chain([(x0, y0), (x1, y1)], [1.4 if i % 2 == 0 else 0.9, 0.5])
        s.paint(ray, 14 if i % 2 == 0 else 12)
    disc = ellipse(cx, cy, rx, ry)
    s.part(disc, shader(disc, 14, 15, 14, 12), contour=12)
    inner = ellipse(cx - 4, cy - 3, 6, 4)
    s.paint(inner, checker(15, 14))
    return s


def heart(size):
    """The beating heart at (210,147): 0 68x41, 1 72x44, 2 76x49. Every frame keeps its heart
    centred on (38,24) of the largest, so the beat grows from the middle."""
    w, h = ((68, 41), (72, 44), (76, 49))[size]
    half_w = (30, 34, 37.5)[size]
    half_h = (16.5, 19.5, 23.5)[size]
    cx, cy = 37.5, 24
    s = Sprite(w, h)
    m = set()
    for y in range(h):
        for x in range(w):
            u = (x + 0.5 - cx) / half_w * 1.25
            v = -(y + 0.5 - cy) / half_h * 1.3 + 0.15
            if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0:
                m.add((x, y))
    inner = {(x, y) for (x, y) in m if all(p in m for p in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))}
    s.paint(m - inner, BLACK)
    s.paint(inner, shader(inner, 4, 12, 4, BLACK))
    # The shine on the upper left lobe.
    sx, sy = int(cx - half_w * 0.45), int(cy - half_h * 0.45)
    shine = ellipse(sx, sy, 2.5 + size, 1.8 + size * 0.5) & inner
    s.paint(shine, 15)
    s.paint((ellipse(sx, sy, 4.5 + size, 3.2 + size * 0.6) - ellipse(sx, sy, 2.5 + size, 1.8 + size * 0.5)) & inner,
            checker(12, 15))
    return s
