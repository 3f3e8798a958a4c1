"""The imp's frames: its poses at the end of a game and on its thread over the menu.

Where each frame is shown decides its layout. At the end of a game only lines 0-46 of the
screen are shown, and the well's rim (lines 45-47) hides the rest: the imp stands with its feet
on row 44 of a frame placed at line 2; frames placed three lines above the screen keep their
top three rows clear. On the menu the frames hang from a thread in column 22 that runs through
their top rows, the same column in every frame, since each step of the descent leaves the
thread of the steps before it on the screen."""
import character
from character import MENU, PLAY, figure, moved, standing_pose
from pixelart import BLACK, Sprite, capsule, ellipse, grow, line, polygon, shader

THREAD_X = 22
THREAD = 7


# --- the end of a game (51x48 unless said) ---------------------------------------------------

def standing():
    return figure(51, 48, standing_pose())


def waving():
    """A hop with one arm waving high: drawn three lines above the screen's top, so the figure
    sits three rows lower in its frame and its feet come to line 43."""
    p = moved(standing_pose(), 0, 2)
    p["face"] = "open"
    p["front_arm"] = [(19, 26), (13, 20), (10, 12)]
    p["back_arm"] = [(31, 26), (36, 30), (39, 34)]
    p["front_leg"] = [(22, 36), (19, 40), (17, 43)]
    p["back_leg"] = [(28, 36), (31, 40), (33, 43)]
    return figure(51, 48, p)


def _diving_pose():
    """Upright: seen from behind, arms stretched past the head with the hands together, legs
    straight and together (flipped for the dive, so the head goes first and the arms reach
    down in front of it)."""
    p = standing_pose()
    p["face"] = "back"
    p["front_arm"] = [(19, 25), (11, 19), (15, 7), (23, 3)]
    p["back_arm"] = [(31, 25), (39, 19), (35, 7), (27, 3)]
    p["front_leg"] = [(23, 35), (22, 38), (22, 41)]
    p["back_leg"] = [(27, 35), (28, 38), (28, 41)]
    p["front_foot"], p["back_foot"] = -1, 1
    p["tail"] = [(29, 35), (34, 39), (38, 38), (41, 34)]
    return p


def upside_down():
    return figure(51, 48, _diving_pose()).flipped_vertically()


def climbing_a():
    """56x48, both arms up over the rim, legs hanging: at line 22 only the hands and the head
    show over the rim; three lines above the screen the whole imp leaps out."""
    p = moved(standing_pose(), 3, 3)
    p["face"] = "open"
    p["head"] = (28, 17)
    p["body"] = (28, 31)
    p["front_arm"] = [(22, 26), (17, 17), (16, 8)]
    p["back_arm"] = [(34, 26), (39, 17), (41, 8)]
    p["front_leg"] = [(25, 37), (23, 41), (23, 45)]
    p["back_leg"] = [(31, 37), (34, 40), (36, 44)]
    p["tail"] = [(33, 38), (40, 42), (46, 40), (48, 34)]
    return figure(56, 48, p)


def climbing_b():
    """56x48, a knee up on the rim and a hand pushing on it."""
    p = moved(standing_pose(), 3, 0)
    p["head"] = (27, 15)
    p["body"] = (28, 30)
    p["face"] = "grin"
    p["front_arm"] = [(22, 25), (16, 30), (14, 36)]
    p["back_arm"] = [(34, 25), (40, 22), (44, 17)]
    p["front_leg"] = [(25, 35), (19, 35), (18, 41)]
    p["back_leg"] = [(31, 35), (35, 40), (37, 44)]
    p["tail"] = [(32, 36), (40, 38), (46, 35), (49, 29)]
    return figure(56, 48, p)


def getting_up():
    """46x48, a crouch: knees bent, hands on the knees, feet on the rim like the standing
    imp's."""
    p = moved(standing_pose(), -3, 1)
    p["head"] = (22, 16)
    p["body"] = (22, 29)
    p["front_arm"] = [(16, 25), (13, 30), (16, 34)]
    p["back_arm"] = [(28, 25), (32, 30), (30, 34)]
    p["front_leg"] = [(19, 34), (13, 36), (15, 41)]
    p["back_leg"] = [(25, 34), (31, 36), (29, 41)]
    p["tail"] = [(26, 35), (33, 37), (38, 34), (40, 28)]
    return figure(46, 48, p)


def grinning_c():
    """51x48, laughing, eyes shut, hands on the belly."""
    p = standing_pose()
    p["face"] = "laugh"
    p["head"] = (25, 13)
    p["front_arm"] = [(19, 24), (17, 29), (22, 31)]
    p["back_arm"] = [(31, 24), (33, 29), (28, 31)]
    return figure(51, 48, p)


def grinning_d():
    """51x48, grinning with a wink of the eyes, arms out."""
    p = standing_pose()
    p["face"] = "grin"
    p["look"] = 1
    p["head"] = (25, 14)
    p["front_arm"] = [(19, 24), (13, 25), (9, 22)]
    p["back_arm"] = [(31, 24), (37, 25), (41, 22)]
    return figure(51, 48, p)


def _zigzag(x0, x1, y, depth, step=3, up=True):
    """The points of a jagged rim from x0 to x1 around line y, teeth `depth` lines tall."""
    pts = []
    x, k = x0, 0
    while x < x1:
        pts.append((x, y - depth if (k % 2 == 0) == up else y))
        x += step
        k += 1
    pts.append((x1, y))
    return pts


def _shell(mask):
    """Eggshell lit from the top left: light green with a white glint, green where it turns
    away (darker than the imp's skin is light, so the shell and the imp part)."""
    def colour(x, y):
        if (x + 1, y + 1) not in mask:
            return 2
        if (x, y - 1) not in mask:
            return 15
        return 10
    return colour


def hatching():
    """29x30: the green drop on the rim, split in two: the imp's head, horns and ears have
    pushed up out of the bottom half, which still holds its body, and wear the top half.
    The lower edge is on row 24, which the frame's place puts on the rim."""
    s = Sprite(29, 30)
    hx, hy = 14, 12
    # The bottom half: a bowl with a jagged rim, its dark inside showing behind the head.
    bowl = ellipse(14, 18.5, 11, 6.2)
    back = bowl & polygon([(2, 30)] + _zigzag(2, 26, 17, 3) + [(26, 30)])
    s.part(back, _shell(back))
    s.paint(ellipse(14, 17.5, 9, 2.2) & back, lambda x, y: BLACK if (x + y) % 2 else 2)
    # The imp's head, as it is when grown, a little smaller.
    character._horns(s, PLAY, hx, hy + 1)
    character._ears(s, PLAY, hx, hy + 1)
    head = ellipse(hx, hy, 7.6, 5.8)
    s.part(head, shader(head, PLAY["skin"], PLAY["light"], PLAY["dark"]))
    character._face(s, PLAY, hx, hy, "oh", 0)
    # The bottom half's front, over the imp's chin.
    front = bowl & polygon([(2, 30)] + _zigzag(2, 26, 19, 3) + [(26, 30)])
    s.part(front, _shell(front))
    # The top half still sits on the head between the horns, tipped to one side like a hat,
    # its jagged edge down.
    cap = ellipse(15, 3.6, 5.2, 3.4) & polygon([(9, 0), (9, 6), (11, 4), (13, 7), (15, 5), (17, 7), (19, 4),
                                                 (21, 5), (21, 0)])
    s.part(cap, _shell(cap))
    return s


# --- the menu: on a thread, with a mallet (46x48, 77x48, 56x48; the mark 46x41) -------------

def _thread(s, bottom):
    for y in range(0, bottom + 1):
        s.put(THREAD_X, y, THREAD)


def _mallet(handle_from, handle_to, head_centre, head_angle_vertical):
    """The mallet as a drawing step: a wooden handle and an iron head across its end."""
    def item(s, pal):
        handle = capsule(*handle_from, *handle_to, 0.9)
        s.part(handle, pal["wood"])
        hx, hy = head_centre
        if head_angle_vertical:
            head = {(x, y) for x in range(hx - 3, hx + 3) for y in range(hy - 5, hy + 5)}
        else:
            head = {(x, y) for x in range(hx - 5, hx + 6) for y in range(hy - 3, hy + 3)}
        s.part(head, shader(head, pal["iron"], pal["iron_light"], pal["iron"]))
    return item


def _hanging_pose():
    """Hanging by one hand from the thread at column 22, the arm raised past the side of the
    head, the mallet in the other hand; the horns stay below row 7, clear of the thread rows
    that the descent leaves on the screen."""
    return {
        "head": (20, 23), "body": (21, 36), "face": "grin", "look": 1,
        "back_arm": [(26, 31), (31, 21), (THREAD_X + 0.5, 10)],
        "front_arm": [(16, 31), (11, 35), (10, 39)],
        "back_leg": [(24, 41), (26, 44), (27, 46)],
        "front_leg": [(18, 41), (16, 44), (15, 46)],
        "tail": [(26, 41), (32, 44), (37, 42), (39, 36)],
    }


def _on_thread(width, pose, thread_to):
    s = Sprite(width, 48)
    _thread(s, thread_to)
    character.draw(s, pose, MENU)
    return s


def hanging():
    p = _hanging_pose()
    p["front_items"] = [_mallet((10, 40), (7, 45), (7, 44), False)]
    return _on_thread(46, p, 10)


def winding_up():
    p = _hanging_pose()
    p["face"] = "open"
    p["front_arm"] = [(16, 31), (9, 29), (7, 23)]
    p["items"] = [_mallet((7, 23), (6, 15), (6, 13), False)]
    return _on_thread(46, p, 10)


def striking():
    """77x48: the mallet swung to the right, its head (columns 59-64) where the mark will be."""
    p = _hanging_pose()
    p["face"] = "oh"
    p["front_arm"] = [(17, 31), (27, 27), (35, 25)]
    p["front_items"] = [_mallet((35, 25), (60, 19), (62, 19), True)]
    return _on_thread(77, p, 10)


def _climbing_pose(high_hand_front):
    """Both hands on the thread over the head, the head below them."""
    hi, lo = (THREAD_X + 0.5, 9), (THREAD_X + 0.5, 15)
    return {
        "head": (21, 25), "body": (21, 36), "face": "grin", "look": 0,
        "back_arm": [(26, 31), (36, 28), (33, 17), lo if high_hand_front else hi],
        "front_arm": [(16, 31), (6, 28), (9, 17), hi if high_hand_front else lo],
        "back_leg": [(25, 41), (32, 40), (34, 45)],
        "front_leg": [(17, 41), (10, 40), (8, 45)],
        "tail": [(26, 42), (32, 45), (37, 43), (39, 37)],
    }


def climbing_up_1():
    """Hand over hand up the thread, knees drawn up."""
    p = _climbing_pose(True)
    p["arms_behind"] = True
    return _on_thread(46, p, 14)


def climbing_up_2():
    """56x48: the other hand higher, one leg kicking out to the right."""
    p = _climbing_pose(False)
    p["arms_behind"] = True
    p["face"] = "open"
    p["front_leg"] = [(17, 41), (15, 44), (16, 46)]
    p["back_leg"] = [(25, 41), (33, 41), (42, 43)]
    p["tail"] = [(26, 42), (30, 46), (36, 46), (41, 43)]
    return _on_thread(56, p, 14)


def mark():
    """46x41: the hole the mallet knocks in the wall - black inside, its lower inner wall
    catching the light, chipped brick round it lit on the upper left, and cracks running out,
    each with a lit lower lip. Only black, greys and reds, so it sits on the brick."""
    s = Sprite(46, 41)
    cx, cy = 23, 20
    hole = polygon([(cx - 9, cy - 2), (cx - 5, cy - 8), (cx + 1, cy - 6), (cx + 6, cy - 10), (cx + 10, cy - 3),
                    (cx + 8, cy + 3), (cx + 11, cy + 8), (cx + 2, cy + 7), (cx - 4, cy + 10), (cx - 8, cy + 5)])
    chipped = set()
    for (x, y) in hole:
        for dx in range(-3, 4):
            for dy in range(-2, 3):
                if abs(dx) + abs(dy) <= 3:
                    chipped.add((x + dx, y + dy))
    chipped -= hole
    cracks = [[(cx - 10, cy - 2), (cx - 15, cy - 5), (cx - 19, cy - 4), (cx - 22, cy - 8)],
              [(cx - 15, cy - 5), (cx - 17, cy + 1)],
              [(cx + 6, cy - 11), (cx + 8, cy - 15), (cx + 13, cy - 18), (cx + 15, cy - 20)],
              [(cx + 12, cy + 1), (cx + 17, cy + 3), (cx + 22, cy + 1)],
              [(cx - 4, cy + 11), (cx - 6, cy + 15), (cx - 11, cy + 19)],
              [(cx + 6, cy + 10), (cx + 9, cy + 14), (cx + 8, cy + 19)],
              [(cx - 5, cy - 9), (cx - 8, cy - 15), (cx - 7, cy - 20)]]
    crack = set()
    for c in cracks:
        for a, b in zip(c, c[1:]):
            crack |= line(a[0], a[1], b[0], b[1])
    lips = {(x, y + 1) for (x, y) in crack} - crack - hole - chipped
    s.paint(lips, 12)
    s.paint(crack, BLACK)

    def chip(x, y):
        up_left = (x + 1, y + 1) in hole or (x + 1, y) in hole and (x, y + 1) in hole
        if (x - cx) + (y - cy) * 1.4 < -3:
            return 12 if (x + y) % 3 else 15
        if (x + 2, y + 2) in hole or up_left:
            return 12
        return 4 if (x + y) % 2 else 8
    s.paint(chipped, chip)
    s.paint(grow(chipped | hole) - chipped - hole, BLACK)
    s.paint(hole, lambda x, y: 8 if (x + 1, y + 1) not in hole and (x - cx) + (y - cy) > 0 else BLACK)
    # Grit on the lower lip.
    for (x, y) in ((cx - 12, cy + 9), (cx + 14, cy + 9), (cx - 2, cy + 14), (cx + 15, cy - 8)):
        s.paint({(x, y), (x + 1, y)}, 7)
        s.put(x + 1, y + 1, BLACK)
    return s
