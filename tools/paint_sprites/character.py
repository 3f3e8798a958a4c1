"""The imp: the one character of the game's animations. It hangs on its thread over the menu
(the long press) and hatches from the green drop, waves, dives into the well and climbs out of
it at the end of a game.

The imp is built from parts - horns, ears, a big round head, a pear body, sturdy limbs, a tail
with a red barb - placed by a pose: where the head and body sit and where each joint of the
arms, legs and tail goes. Each part is drawn back to front with its own dark contour, so the
figure reads on brick, on the menu wall and on the well's black.

Two palettes of parts: `PLAY` for the game screen (light green highlights; never colour 13,
which blinks during play) and `MENU` for the menu wall, where only 0, 2, 4, 6, 7, 8, 12 and 15
may appear (the other colours are the menu items' and show white there)."""
from pixelart import BLACK, Sprite, chain, ellipse, grow, line, polygon, shader

PLAY = {"skin": 2, "light": 10, "dark": 2, "horn": 15, "horn_dark": 7, "eye": 15, "barb": 12,
        "barb_dark": 4, "mouth": 4, "tooth": 15, "belly": 10, "wood": 6, "iron": 8, "iron_light": 7,
        "limb_shade": 2, "limb_shade2": 2}
MENU = {"skin": 2, "light": 2, "dark": 2, "horn": 15, "horn_dark": 7, "eye": 15, "barb": 12,
        "barb_dark": 4, "mouth": 4, "tooth": 15, "belly": 2, "wood": 6, "iron": 8, "iron_light": 7,
        "limb_shade": 2, "limb_shade2": 0}

MENU_COLOURS = {0, 2, 4, 6, 7, 8, 12, 15}


def standing_pose():
    """The model pose: feet on row 43 of a 51x48 frame, the imp centred on column 25."""
    return {
        "head": (25, 14), "body": (25, 29), "face": "grin", "look": 0,
        "back_arm": [(31, 24), (36, 28), (38, 33)],
        "front_arm": [(19, 24), (14, 28), (12, 33)],
        "back_leg": [(28, 34), (30, 38), (31, 41)],
        "front_leg": [(22, 34), (20, 38), (19, 41)],
        "tail": [(30, 35), (37, 39), (42, 37), (44, 31)],
    }


def moved(pose, dx, dy):
    out = dict(pose)
    for k, v in pose.items():
        if isinstance(v, tuple):
            out[k] = (v[0] + dx, v[1] + dy)
        elif isinstance(v, list):
            out[k] = [(x + dx, y + dy) for (x, y) in v]
    return out


def _foot(s, pal, ankle, direction):
    x, y = ankle
    mask = ellipse(x + 1.5 * direction, y + 0.5, 3.0, 1.6)
    s.part(mask, shader(mask, pal["skin"], pal["light"], pal["dark"]))


def _hand(s, pal, at):
    x, y = at
    mask = ellipse(x, y, 2.2, 1.9)
    s.part(mask, shader(mask, pal["skin"], pal["light"], pal["dark"]))


def _limb(s, pal, points, radius=1.7):
    """A limb four or five pixels across: lit along its upper left side, in shade along the
    other, without the dotted edge of the big shapes, which would make it look thin."""
    mask = chain(points, radius)

    def colour(x, y):
        if (x + 1, y + 1) not in mask or (x + 1, y) not in mask and (x, y + 1) not in mask:
            return pal["limb_shade"] if (x + y) % 2 == 0 else pal["limb_shade2"]
        if (x - 1, y - 1) not in mask or (x - 1, y) not in mask and (x, y - 1) not in mask:
            return pal["light"]
        return pal["skin"]
    s.part(mask, colour)


def _tail(s, pal, points):
    mask = chain(points, [1.2] + [0.8] * (len(points) - 1))
    s.part(mask, pal["skin"])
    (x0, y0), (x1, y1) = points[-2], points[-1]
    dx, dy = x1 - x0, y1 - y0
    n = max((dx * dx + dy * dy) ** 0.5, 1e-6)
    ux, uy = dx / n, dy / n
    tip = (x1 + ux * 4.5, y1 + uy * 4.5)
    left = (x1 - uy * 2.8 - ux * 0.5, y1 + ux * 2.8 - uy * 0.5)
    right = (x1 + uy * 2.8 - ux * 0.5, y1 - ux * 2.8 - uy * 0.5)
    barb = polygon([tip, left, (x1 + ux, y1 + uy), right])
    s.part(barb, shader(barb, pal["barb"], pal["barb"], pal["barb_dark"], pal["barb_dark"]))


def _horns(s, pal, hx, hy):
    for side in (-1, 1):
        pts = [(hx + side * 4.5, hy - 5.5), (hx + side * 7.2, hy - 8.5), (hx + side * 7.5, hy - 11.5)]
        mask = chain(pts, [1.6, 1.1, 0.5])
        s.part(mask, lambda x, y, m=mask: pal["horn_dark"] if (x - side, y) not in m and side > 0
               or (x + 1, y + 1) not in m else pal["horn"])


def _ears(s, pal, hx, hy):
    for side in (-1, 1):
        mask = polygon([(hx + side * 7.5, hy - 2.5), (hx + side * 13.5, hy - 4.5), (hx + side * 8, hy + 2.5)])
        s.part(mask, shader(mask, pal["skin"], pal["light"], pal["dark"]))


def _face(s, pal, hx, hy, face, look):
    hx, hy = int(round(hx)), int(round(hy))
    if face == "back":
        # Turned away: the back of the head, with a ridge of three dark knobs down its crown.
        s.paint({(hx, hy - 4), (hx, hy - 1), (hx, hy + 2)}, BLACK)
        s.paint({(hx - 1, hy - 5), (hx - 1, hy - 2), (hx - 1, hy + 1)}, pal["light"])
        return
    eyes_closed = face in ("laugh",)
    for side in (-1, 1):
        ex = hx + side * 3 + (0 if side < 0 else 1)
        if eyes_closed:
            s.paint({(ex - 1, hy - 1), (ex, hy - 2), (ex + 1, hy - 1)}, BLACK)
            continue
        white = {(ex - 1, hy - 1), (ex, hy - 1), (ex + 1, hy - 1), (ex - 1, hy), (ex, hy), (ex + 1, hy)}
        s.paint(grow(white) - white, BLACK)
        s.paint(white, pal["eye"])
        s.paint({(ex + look, hy)}, BLACK)
        # A brow slanting down to the middle: the imp's mischief.
        s.paint({(ex - 2 * side, hy - 4), (ex - side, hy - 4), (ex, hy - 3), (ex + side, hy - 3),
                 (ex + 2 * side, hy - 3)}, BLACK)
    if face in ("grin", "laugh"):
        mouth = {(x, hy + 3) for x in range(hx - 4, hx + 6)} | {(hx - 5, hy + 2), (hx + 6, hy + 2)}
        teeth = {(x, hy + 3) for x in range(hx - 3, hx + 5)}
        lip = {(x, hy + 4) for x in range(hx - 3, hx + 5)} | {(hx - 4, hy + 3), (hx + 5, hy + 3)}
        s.paint(lip | {(hx - 5, hy + 2), (hx + 6, hy + 2)}, BLACK)
        s.paint(teeth, pal["tooth"])
        s.paint({(hx - 1, hy + 3), (hx + 2, hy + 3)}, 7 if pal["tooth"] == 15 else BLACK)
        del mouth
    elif face == "open":
        inner = ellipse(hx + 0.5, hy + 3.5, 2.5, 1.6)
        s.part(inner, pal["mouth"])
        s.paint({(hx, hy + 2), (hx + 1, hy + 2)}, pal["tooth"])
    elif face == "oh":
        inner = ellipse(hx + 0.5, hy + 3.5, 1.4, 1.4)
        s.part(inner, pal["mouth"])
    else:   # a tight smirk
        s.paint(line(hx - 3, hy + 3, hx + 3, hy + 3) | {(hx + 4, hy + 2)}, BLACK)


def draw(s, pose, pal=PLAY):
    """Draws the imp in `pose` onto the sprite `s`, back to front."""
    hx, hy = pose["head"]
    bx, by = pose["body"]
    if "tail" in pose:
        _tail(s, pal, pose["tail"])
    _limb(s, pal, pose["back_arm"])
    _hand(s, pal, pose["back_arm"][-1])
    if pose.get("arms_behind"):       # both arms raised behind the head
        _limb(s, pal, pose["front_arm"])
        _hand(s, pal, pose["front_arm"][-1])
    _limb(s, pal, pose["back_leg"], 1.9)
    _foot(s, pal, pose["back_leg"][-1], pose.get("back_foot", 1))
    body = ellipse(bx, by, 6.5, 7.2) | ellipse(bx, by + 3, 7.2, 4.5)
    s.part(body, shader(body, pal["skin"], pal["light"], pal["dark"]))
    belly = ellipse(bx - 0.5, by + 1.5, 3.5, 4.2)
    if pal["belly"] != pal["skin"]:
        s.paint(belly, lambda x, y: pal["belly"] if (x - 1, y - 1) in belly else pal["skin"])
    _limb(s, pal, pose["front_leg"], 1.9)
    _foot(s, pal, pose["front_leg"][-1], pose.get("front_foot", -1))
    _horns(s, pal, hx, hy)
    _ears(s, pal, hx, hy)
    head = ellipse(hx, hy, 8.6, 6.6)
    s.part(head, shader(head, pal["skin"], pal["light"], pal["dark"]))
    _face(s, pal, hx, hy, pose.get("face", "grin"), pose.get("look", 0))
    for item in pose.get("items", []):
        item(s, pal)
    if not pose.get("arms_behind"):
        _limb(s, pal, pose["front_arm"])
        _hand(s, pal, pose["front_arm"][-1])
    for item in pose.get("front_items", []):
        item(s, pal)


def figure(width, height, pose, pal=PLAY):
    s = Sprite(width, height)
    draw(s, pose, pal)
    return s
