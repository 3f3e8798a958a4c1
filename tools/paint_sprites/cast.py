"""The drops and splashes of the end of a game, the mouse pointer, and the opening's sun and
heart."""
from pixelart import BLACK, Sprite, checker, chain, ellipse, grow, polygon, shader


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


# Loose drops flung from a splash, round on the 4:3 screen, lit from the top left: a white
# glint, light cyan, light blue where they turn away; no outline, they are too small for one.
DROPLETS = {
    "large": [".wc.", "wccl", ".cl."],
    "small": ["wc", "cl"],
    "speck": ["c"],
}
DROPLET_COLOURS = {"w": 15, "c": 11, "l": 9}


def _droplet(s, x, y, size):
    rows = DROPLETS[size]
    for j, row in enumerate(rows):
        for i, v in enumerate(row):
            if v != ".":
                s.put(x - len(row) // 2 + i, y - len(rows) // 2 + j, DROPLET_COLOURS[v])


def _splash(width, height, jets, pool, drops):
    """Water in blues: jets (lists of points with radii) rising from a pool, and loose drops
    (x, y, size)."""
    s = Sprite(width, height)
    water = set()
    for pts, radii in jets:
        water |= chain(pts, radii)
    if pool:
        water |= pool
    s.part(water, shader(water, 9, 11, 1, 1))
    for (x, y, size) in drops:
        _droplet(s, x, y, size)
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
    return _splash(34, 21, jets, None, [(4, 5, "small"), (30, 4, "small"), (12, 2, "speck"), (22, 2, "small"),
                                        (2, 12, "speck")])


def wide_splash():
    """65x26: the crown of the splash, its foot on row 24 where it meets the rim."""
    jets = [([(32, 24), (32, 12), (31, 3)], [4.0, 3.0, 1.8]),
            ([(26, 24), (19, 13), (14, 7)], [3.0, 2.2, 1.2]),
            ([(38, 24), (45, 13), (50, 7)], [3.0, 2.2, 1.2]),
            ([(20, 24), (10, 18), (4, 15)], [2.4, 1.6, 1.0]),
            ([(44, 24), (54, 18), (60, 15)], [2.4, 1.6, 1.0])]
    pool = ellipse(32, 23, 22, 2.6)
    return _splash(65, 26, jets, pool, [(8, 6, "large"), (57, 6, "large"), (22, 2, "small"), (42, 2, "small"),
                                        (2, 9, "speck"), (62, 10, "speck"), (37, 7, "speck")])


# --- the mouse pointer: a green beetle (colours 0, 2, 7, 15 only) ------------------------------
# Its shadow darkens what lies under it by the program's own rule: over the menu's lit words it
# comes out green, over dark grey black. The beetle's shell is green, so that a green shadow reads
# as its own underside, and a light grey rim runs along its lower edge, so that it keeps its
# outline where the shadow is black.

def pointer(frame):
    """34x17, the beetle seen from above, heading right; its middle (17,8) is the point that
    picks. Frames 0 and 1 step its legs in a tripod gait, frame 2 is pressed: the shell
    squashed flat and shining, the legs splayed."""
    from pixelart import line
    s = Sprite(34, 17)
    pressed = frame == 2
    cy = 8
    # Legs first, black so that they read on the white words too: three a side, each a thigh
    # and a foot.
    legs = set()
    for i, lx in enumerate((9, 15, 21)):
        for side in (-1, 1):
            step = 0 if pressed else (2 if (i + (side > 0) + frame) % 2 == 0 else -2)
            if pressed:
                knee = (lx + (i - 1) * 3, cy + side * 7)
                foot = (lx + (i - 1) * 6, cy + side * 8)
            else:
                knee = (lx + step, cy + side * 6)
                foot = (lx + step + (i - 1) * 2 - 1, cy + side * 8)
            legs |= line(lx, cy + side * 4, knee[0], knee[1]) | line(knee[0], knee[1], foot[0], foot[1])
    for side in (-1, 1):   # feelers
        tip = (33, cy + side * (6 if pressed else 4))
        legs |= line(29, cy + side * 2, 31, cy + side * 3) | line(31, cy + side * 3, tip[0], tip[1])
    s.paint(legs, BLACK)
    shell = ellipse(15.5, cy, 11.5 if pressed else 10.5, 4.6 if pressed else 5.4)
    head = ellipse(27, cy, 3.0, 2.6)
    body = shell | head
    outline = grow(body) - body
    s.paint(outline, BLACK)
    # The light rim: under the lower outline of the body, and the lower side of each leg.
    rim = {(x, y + 1) for (x, y) in outline | legs if y >= cy} - body - outline - legs
    s.paint({p for p in rim if s.inside(*p)}, 7)
    s.paint(head, BLACK)
    s.paint({(28, cy - 1), (28, cy + 1)}, 15)                     # eyes
    s.paint({(27, cy - 2), (26, cy - 1)}, 7)                      # the head's shine

    def shell_colour(x, y):
        if y == cy:
            return BLACK                                           # where the wing cases meet
        if (x - 1, y - 1) not in shell or (x, y - 1) not in shell:
            return 15 if y < cy - 2 else 7 if y < cy else 2       # the lit rim
        if (x + 1, y + 1) not in shell:
            return BLACK                                           # the rim in shade
        if (x + 2, y + 2) not in shell:
            return BLACK if (x + y) % 2 else 2
        return 2
    s.paint(shell, shell_colour)
    shine = [(10, cy - 3), (11, cy - 3), (12, cy - 3), (11, cy - 2), (13, cy - 4), (14, cy - 4)]
    if pressed:
        shine += [(9, cy - 2), (15, cy - 4)]
    for (x, y) in shine:
        s.put(x, y, 15)                                            # the shine on the top case
    for (x, y) in ((9, cy - 2), (13, cy - 2), (10, cy + 2), (12, cy + 3)):
        if s.get(x, y) == 2:
            s.put(x, y, 7)                                         # the lit side of the cases
    for (x, y) in ((19, cy - 2), (15, cy + 2), (20, cy + 3)):
        s.put(x, y, BLACK)                                         # spots
    s.put(5, cy, 7)
    return s


# --- the opening: sun and heart ---------------------------------------------------------------

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def sun(phase):
    """77x56, drawn at (0,0) over the sky: a yellow disc with a white-hot core, sixteen rays
    and a corona of ordered dither that fades outwards. From phase 0 to 2 the rays lengthen
    and the corona widens; the frames play 0, 1, 2, 1, so the sun pulses."""
    import math
    s = Sprite(77, 56)
    cx, cy = 38, 27.5
    r = 15.0
    squash = 1.37           # pixels are taller than wide: circles are flatter in lines

    def dist(x, y):
        return math.hypot(x + 0.5 - cx, (y + 0.5 - cy) * squash)

    # The corona: yellow thinning from half the pixels to none.
    reach = 9 + 4 * phase
    for y in range(56):
        for x in range(77):
            d = dist(x, y) - r
            if 0 < d < reach:
                level = int(8 * (1 - d / reach) + 0.5)
                if BAYER4[y & 3][x & 3] < level:
                    s.put(x, y, 14)
    # Rays: long ones on the eight main directions, short ones between, each a tapering wedge
    # of yellow with a white spine.
    for i in range(16):
        a = i * math.pi / 8
        long_ray = i % 2 == 0
        length = r + (10 + 5 * phase if long_ray else 5 + 3 * phase)
        half = 0.16 if long_ray else 0.11
        tip = (cx + math.cos(a) * length, cy + math.sin(a) * length / squash)
        base_l = (cx + math.cos(a - half) * (r + 1), cy + math.sin(a - half) * (r + 1) / squash)
        base_r = (cx + math.cos(a + half) * (r + 1), cy + math.sin(a + half) * (r + 1) / squash)
        wedge = polygon([base_l, tip, base_r])
        s.paint({p for p in wedge if 0 <= p[0] < 77 and 0 <= p[1] < 56}, 14)
        if long_ray:
            from pixelart import line
            spine = line(round(cx + math.cos(a) * (r + 1)), round(cy + math.sin(a) * (r + 1) / squash),
                         round(cx + math.cos(a) * (length - 3)), round(cy + math.sin(a) * (length - 3) / squash))
            s.paint(spine, 15)
    # The disc: a light red rim, yellow, and a white core up and to the left.
    for y in range(56):
        for x in range(77):
            d = dist(x, y)
            if d <= r:
                core = math.hypot(x + 0.5 - (cx - 4), (y + 0.5 - (cy - 3)) * squash)
                if d > r - 1.2:
                    c = 12 if (x + y) % 2 or phase == 2 else 14
                elif core < 5 + phase:
                    c = 15
                elif core < 8 + phase:
                    c = 15 if BAYER4[y & 3][x & 3] < 8 else 14
                else:
                    c = 14
                s.put(x, y, c)
    return s


def heart(size):
    """The beating heart at (210,147): 0 68x41, 1 72x44, 2 76x49. Every frame keeps its heart
    centred on (37.5,24) of the largest, so the beat grows from the middle: two round lobes
    and a point, red lit from the top left, a shine on the left lobe, a shade on the lower
    right."""
    w, h = ((68, 41), (72, 44), (76, 49))[size]
    half_w = (29.5, 33.5, 37.5)[size]
    half_h = (16.5, 19.5, 23.5)[size]
    cx, cy = 37.5, 24
    s = Sprite(w, h)

    def inside(x, y):
        u = (x + 0.5 - cx) / half_w
        v = (y + 0.5 - cy) / half_h
        lobe = min((u - 0.5) ** 2, (u + 0.5) ** 2) + ((v + 0.42) * 0.95) ** 2 <= 0.5 ** 2
        point = v >= -0.42 and abs(u) <= (1.0 - v) * 0.69
        return (lobe or point) and v <= 1.0

    m = {(x, y) for y in range(h) for x in range(w) if inside(x, y)}
    inner = {(x, y) for (x, y) in m if all(p in m for p in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))}
    s.paint(m - inner, BLACK)

    def colour(x, y):
        u = (x + 0.5 - cx) / half_w
        v = (y + 0.5 - cy) / half_h
        if (x - 1, y - 1) not in inner or (x - 1, y) not in inner and (x, y - 1) not in inner:
            return 12
        shade = u * 0.6 + v          # towards the lower right
        # Ordered dither in whole steps (a quarter, a half), never a scatter of odd specks.
        level = int(max(0.0, shade - 0.35) * 14) // 4 * 4
        if BAYER4[y & 3][x & 3] < min(level, 8):
            return BLACK
        if (x + 1, y + 1) not in inner:
            return BLACK if (x + y) % 2 else 4
        glow = -u * 0.5 - v
        if BAYER4[y & 3][x & 3] < min(int(max(0.0, glow - 0.2) * 10) // 4 * 4, 8):
            return 12
        return 4
    s.paint(inner, colour)
    # The shine on the upper left lobe.
    sx, sy = cx - half_w * 0.5, cy - half_h * 0.45
    core = ellipse(sx, sy, 2.0 + size * 0.6, 1.5 + size * 0.45) & inner
    halo = (ellipse(sx, sy, 3.6 + size * 0.8, 2.7 + size * 0.6) & inner) - core
    s.paint(halo, checker(15, 12))
    s.paint(core, 15)
    return s
