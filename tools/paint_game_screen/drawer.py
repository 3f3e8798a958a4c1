"""The drawer pictures (433x58 at (104,292)) and the ten key images of the demonstration.

The open drawer holds the front left corner of a keyboard (three big keys M, <, > over the
space bar, the arrow keys as an inverted T, the lock lights) lying on dark felt, and a mouse
on its pad. Every key image is cut from a rendering of the whole panel with that key pressed
(or, for the released images, with none), so the images line up with the panel pixel for
pixel, neighbours included. Light comes from the top left, as on the game screen."""

from canvas import (BLACK, BLUE, BROWN, CYAN, GREEN, RED, LIGHT_BLUE, LIGHT_GREEN, LIGHT_GREY,
                    LIGHT_RED, WHITE, YELLOW, Canvas)
from parts import DRAWER_H, DRAWER_W, PANEL_DX, PANEL_DY, PANEL_W, drawer_frame, drawer_lid
from pixel_font import draw_text, text_width

PANEL_H = DRAWER_H - PANEL_DY   # the 52 lines of the panel area that are on the screen

# Key caps in panel coordinates (origin = the panel origin (112,298) = picture (8,6)).
KEYS = {
    "M": (3, 0, 39, 18),
    "<": (43, 0, 79, 18),
    ">": (83, 0, 119, 18),
    "space": (3, 22, 117, 42),
    "up": (188, 0, 222, 18),
    "left": (150, 22, 184, 42),
    "down": (188, 22, 222, 42),
    "right": (227, 22, 261, 42),
}

# The ten images: (name, pressed key or button, dx, dy, width, height), in table order.
KEY_IMAGES = [
    ("arrows_released", None, 142, 0, 133, 50),
    ("letters_released", None, 0, 0, 133, 50),
    ("mouse_released", None, 302, 0, 94, 50),
    ("up_pressed", "up", 186, 0, 39, 33),
    ("left_pressed", "left", 149, 22, 38, 24),
    ("down_pressed", "down", 186, 19, 40, 27),
    ("right_pressed", "right", 227, 19, 37, 27),
    ("space_pressed", "space", 0, 19, 120, 27),
    ("left_button_pressed", "button_left", 300, 22, 50, 19),
    ("right_button_pressed", "button_right", 344, 20, 52, 18),
]
MOUSE_IMAGE = (302, 0, 395, 49)   # the only place where the found and the missing mouse differ

# The keyboard case, the two recessed plates the keys sit in, and the lock lights.
CASE = (0, 279)                   # x range; the case runs on past the drawer's left and top
CASE_FRONT = 46                   # first line of the rounded front edge
PLATES = [(0, 0, 122, 45), (146, 20, 266, 45), (185, 0, 225, 20)]
LIGHTS = [(234, 7, True), (245, 7, False), (256, 7, False)]   # Num, Caps, Scroll

# The mouse: a body rounded at the front, two buttons, a cable curving over the pad.
PAD = (284, 1, 413, 51)
BODY_CX, BODY_CY, BODY_RX, BODY_RY = 350, 34, 37, 17
BODY_BACK = 13                    # the palm's rounded end: lines below BODY_CY
BUTTONS = {"left": (316, 23, 348, 36), "right": (351, 23, 384, 36)}
CABLE = [(350, 17), (350, 14), (349, 11), (347, 8), (343, 5), (337, 3), (329, 2), (321, 2),
         (314, 1), (309, 0)]


def arrow(c, cx, cy, direction, colour):
    """A bold arrow centred on (cx, cy), its tip pointing in `direction`."""
    if direction in ("up", "down"):
        s = -1 if direction == "up" else 1
        for i in range(5):          # head, tip first
            y = cy + s * (4 - i) - s * 2
            c.hline(cx - i - 1, cx + i + 1, y, colour)
        for k in range(1, 5):       # shaft behind the head
            c.hline(cx - 1, cx + 1, cy - s * 2 - s * k, colour)
    else:
        s = -1 if direction == "left" else 1
        for i in range(4):          # head, wider than tall for the tall pixels
            x = cx + s * (6 - 2 * i)
            c.vline(x, cy - i, cy + i, colour)
            c.vline(x - s, cy - i, cy + i, colour)
        c.fill(min(cx, cx - s * 6), cy - 1, max(cx, cx - s * 6), cy + 1, colour)


def legend(c, box, label, top, bottom, colour, shadow=None):
    """The key's legend centred on its face (lines top..bottom)."""
    x0, _, x1, _ = box
    cx = (x0 + x1) // 2
    cy = (top + bottom) // 2
    if label in ("up", "down", "left", "right"):
        if shadow is not None:
            arrow(c, cx + 1, cy + 1, label, shadow)
        arrow(c, cx, cy, label, colour)
    elif label:
        draw_text(c, cx - text_width(label) // 2, cy - 3, label, colour, shadow)


def key(c, box, label, pressed):
    """A keycap in its hole, lit from the top left. Up: a light grey top face with a white rim
    along its top and left, its right and front sides in shade (grey and black in a checker),
    the front side the tallest, as seen from above and in front. Pressed: the cap sinks two
    lines into its hole, the hole's rim shadows its top and left, the front side all but
    vanishes, and its face lights up yellow. No dark grey: that colour flashes with the well."""
    x0, y0, x1, y1 = box
    c.fill(x0, y0, x1, y1, BLACK)
    if not pressed:
        face = (x0 + 2, y0 + 1, x1 - 3, y1 - 4)
        c.dither(x0 + 1, y0 + 1, x1 - 1, y1 - 1, LIGHT_GREY, BLACK)      # the sides in shade
        c.vline(x0 + 1, y0 + 1, y1 - 2, WHITE)                            # lit left side
        c.fill(*face, LIGHT_GREY)
        c.hline(face[0], face[2], face[1], WHITE)
        c.vline(face[0], face[1], face[3], WHITE)
        c.hline(face[0] + 1, face[2], face[3], BLACK)                     # the face's lower edge
        c.vline(face[2], face[1] + 1, face[3], BLACK)
        c.hline(x0 + 2, x1 - 2, y1 - 3, LIGHT_GREY)                       # the front side's lit top
        legend(c, box, label, face[1] + 1, face[3] - 1, BLACK)
    else:
        face = (x0 + 3, y0 + 3, x1 - 3, y1 - 2)
        c.fill(*face, YELLOW)
        c.hline(face[0], face[2], face[1], BLACK)                         # the rim's shadow
        c.vline(face[0], face[1], face[3], BLACK)
        c.dither(face[0] + 1, face[1] + 1, face[2], face[1] + 1, BROWN, YELLOW)
        c.hline(face[0] + 1, face[2], face[3], WHITE)                     # front lip catches light
        c.vline(face[2], face[1] + 1, face[3], WHITE)
        legend(c, box, label, face[1] + 1, face[3] - 1, BLACK)
    # Rounded corners.
    for (x, y) in ((x0 + 1, y0 + 1), (x1 - 1, y0 + 1), (x0 + 1, y1 - 1), (x1 - 1, y1 - 1)):
        c.put(x, y, BLACK)


def plate(c, x0, y0, x1, y1):
    """A recess in the case: black, with a lit lip at the bottom and right."""
    c.fill(x0, y0, x1, y1, BLACK)
    c.hline(x0, x1, y1, WHITE)
    c.vline(x1, y0, y1, WHITE)


def keyboard(c, pressed):
    left, right = CASE
    c.fill(left, 0, right, PANEL_H - 1, LIGHT_GREY)
    for box in PLATES:
        plate(c, *box)
    # The inverted T's two plates are one recess: no lip between them.
    c.fill(186, 20, 224, 20, BLACK)
    c.fill(185, 19, 185, 20, BLACK)
    c.put(225, 20, WHITE)
    # Lock lights, NumLock lit (the game turns it on).
    for x, y, lit in LIGHTS:
        c.fill(x - 1, y - 1, x + 6, y + 3, BLACK)
        c.hline(x - 1, x + 6, y + 3, WHITE)
        if lit:
            c.fill(x, y, x + 5, y + 2, GREEN)
            c.hline(x + 1, x + 3, y, LIGHT_GREEN)
        else:
            c.dither(x, y, x + 5, y + 2, GREEN, BLACK)
    # The rounded front edge: a highlight where the top turns down, then the front in shade.
    c.hline(left, right - 2, CASE_FRONT, WHITE)
    c.dither(left, CASE_FRONT + 1, right - 2, CASE_FRONT + 1, WHITE, LIGHT_GREY)
    c.dither(left, CASE_FRONT + 2, right - 2, PANEL_H - 2, BLACK, LIGHT_GREY)
    c.hline(left, right - 2, PANEL_H - 1, BLACK)
    # The right end: the case's side in shade, its shadow on the felt.
    c.vline(right - 3, 0, PANEL_H - 1, WHITE)
    c.dither(right - 2, 0, right - 1, PANEL_H - 1, BLACK, LIGHT_GREY)
    c.vline(right, 0, PANEL_H - 1, BLACK)
    c.dither(right + 1, 2, right + 3, PANEL_H - 1, BLACK, BLUE)
    c.put(right - 1, PANEL_H - 1, BLACK)
    c.put(right - 2, PANEL_H - 1, BLACK)
    c.put(right - 1, PANEL_H - 2, BLACK)
    for name, box in KEYS.items():
        key(c, box, "" if name == "space" else name, pressed == name)


def in_ellipse(x, y, cx, cy, rx, ry):
    dx = (x - cx) / rx
    dy = (y - cy) / ry
    return dx * dx + dy * dy <= 1.0


def in_body(x, y):
    """The mouse seen from above: rounded at the front (top), a flatter round at the palm's end,
    the whole of it on the pad."""
    if y >= BODY_CY:
        return in_ellipse(x, y, BODY_CX, BODY_CY, BODY_RX + 0.5, BODY_BACK + 0.5)
    return in_ellipse(x, y, BODY_CX, BODY_CY, BODY_RX + 0.5, BODY_RY)


def cable(c):
    """Two pixels thick: black, with a grey line where it catches the light."""
    for (xa, ya), (xb, yb) in zip(CABLE, CABLE[1:]):
        steps = max(abs(xb - xa), abs(yb - ya))
        for i in range(steps + 1):
            x = xa + (xb - xa) * i // steps
            y = ya + (yb - ya) * i // steps
            c.put(x, y, BLACK)
            c.put(x + 1, y, BLACK)
            c.put(x, y + 1, BLACK)
    for (xa, ya), (xb, yb) in zip(CABLE, CABLE[1:]):
        steps = max(abs(xb - xa), abs(yb - ya))
        for i in range(steps + 1):
            c.put(xa + (xb - xa) * i // steps, ya + (yb - ya) * i // steps, LIGHT_GREY)


def pad(c):
    x0, y0, x1, y1 = PAD
    c.dither(x0 + 2, y0 + 2, x1 + 2, y1, BLACK, BLUE)      # shadow on the felt
    c.fill(x0, y0, x1, y1, BLUE)
    c.frame(x0, y0, x1, y1, BLACK)
    c.hline(x0 + 1, x1 - 1, y0 + 1, LIGHT_BLUE)
    c.vline(x0 + 1, y0 + 1, y1, LIGHT_BLUE)
    c.dither(x0 + 2, y0 + 2, x1 - 1, y0 + 2, LIGHT_BLUE, BLUE)
    # A stitched seam a few pixels inside the edge.
    for x in range(x0 + 5, x1 - 3, 3):
        c.put(x, y0 + 4, CYAN)
    for y in range(y0 + 6, y1 + 1, 2):
        c.put(x0 + 4, y, CYAN)
        c.put(x1 - 4, y, CYAN)


def mouse(c, found, pressed):
    """The mouse on its pad: shaded grey with two buttons when found; without a driver a dim
    outline with "Not found" across it."""
    body = [(x, y) for y in range(BODY_CY - BODY_RY - 1, PANEL_H) for x in range(BODY_CX - BODY_RX - 1,
                                                                                BODY_CX + BODY_RX + 2)
            if in_body(x, y)]
    inside = set(body)
    # Shadow on the pad, down and to the right.
    for (x, y) in body:
        if (x + 2, y + 1) not in inside:
            c.put(x + 2, y + 1, BLACK)
            c.put(x + 1, y + 1, BLACK)
    for (x, y) in body:
        edge = any((x + dx, y + dy) not in inside for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if edge:
            c.put(x, y, BLACK)
        elif not found:
            c.put(x, y, BLACK if (x + y) % 2 else BLUE)
        else:
            # Lit from the top left: a white sheen near the upper left, shade to the right.
            u = (x - BODY_CX) / BODY_RX
            v = (y - BODY_CY) / BODY_RY
            light = -0.6 * u - 0.5 * v
            if light > 0.55:
                colour = WHITE
            elif light > 0.4:
                colour = WHITE if (x + y) % 2 else LIGHT_GREY
            elif light > -0.45:
                colour = LIGHT_GREY
            elif light > -0.7:
                colour = BLACK if x % 2 == 0 and y % 2 == 0 else LIGHT_GREY
            else:
                colour = LIGHT_GREY if (x + y) % 2 else BLACK
            c.put(x, y, colour)
    cable(c)
    if found:
        for name, (bx0, by0, bx1, by1) in BUTTONS.items():
            down = pressed == name
            cells = [(x, y) for y in range(by0, by1 + 1) for x in range(bx0, bx1 + 1) if (x, y) in inside]
            cell_set = set(cells)
            if down:
                # Sunk: the body's edge casts a shadow over its top and left; the button
                # lights up yellow, as the pressed keys do.
                for (x, y) in cells:
                    if (x, y - 1) not in cell_set or (x - 1, y) not in cell_set:
                        c.put(x, y, BLACK)
                    elif (x, y - 2) not in cell_set:
                        c.put(x, y, BROWN if (x + y) % 2 else YELLOW)
                    elif (x, y + 1) not in cell_set or (x + 1, y) not in cell_set:
                        c.put(x, y, WHITE)
                    else:
                        c.put(x, y, YELLOW)
            else:
                for (x, y) in cells:
                    if c.get(x, y) == BLACK and (x, y - 1) in cell_set:
                        c.put(x, y, LIGHT_GREY)
                for (x, y) in cells:
                    if (x, y - 1) not in cell_set:
                        c.put(x, y, WHITE)
        # The seams: between the buttons, and under them.
        c.vline(349, BODY_CY - BODY_RY, BUTTONS["left"][3] + 1, BLACK)
        c.vline(350, BODY_CY - BODY_RY + 1, BUTTONS["left"][3] + 1, WHITE)
        for x in range(BODY_CX - BODY_RX + 1, BODY_CX + BODY_RX):
            c.put(x, BUTTONS["left"][3] + 1, BLACK)
            c.put(x, BUTTONS["left"][3] + 2, WHITE if x < BODY_CX else LIGHT_GREY)
    else:
        words = "Not found"
        w = text_width(words)
        x = BODY_CX - w // 2
        c.fill(x - 4, 25, x + w + 3, 35, BLACK)
        c.frame(x - 4, 25, x + w + 3, 35, RED)
        draw_text(c, x, 27, words, LIGHT_RED)


def panel(pressed=None, found=True):
    """The open drawer as a 433x58 picture; `pressed` names one key or mouse button."""
    c = Canvas(DRAWER_W, DRAWER_H)
    drawer_frame(c, 0, 0)
    p = Canvas(PANEL_W, PANEL_H)
    p.dither(0, 0, PANEL_W - 1, PANEL_H - 1, BLUE, BLACK)   # the drawer's felt
    keyboard(p, pressed)
    pad(p)
    mouse(p, found, pressed[7:] if pressed and pressed.startswith("button_") else None)
    c.blit(p, PANEL_DX, PANEL_DY)
    return c, p


def key_images():
    out = []
    for name, pressed, dx, dy, w, h in KEY_IMAGES:
        _, p = panel(pressed, found=True)
        out.append((name, p.crop(dx, dy, w, h)))
    check_lined_up(out)
    return out


def check_lined_up(images):
    """Every image must agree with the drawer where the program relies on it: the released
    keyboard images are the drawer's own pixels; a pressed image differs from the released
    panel only inside the images that release it again; the found and the missing mouse
    differ only inside the mouse image."""
    released, _ = panel(found=True)
    missing, _ = panel(found=False)
    problems = []
    for y in range(DRAWER_H):
        for x in range(DRAWER_W):
            px, py = x - PANEL_DX, y - PANEL_DY
            in_mouse = MOUSE_IMAGE[0] <= px <= MOUSE_IMAGE[2] and MOUSE_IMAGE[1] <= py <= MOUSE_IMAGE[3]
            if released.get(x, y) != missing.get(x, y) and not in_mouse:
                problems.append("the missing mouse differs at %d,%d" % (px, py))
    _, base = panel(found=True)
    covers = {name: (dx, dy, w, h) for name, _, dx, dy, w, h in KEY_IMAGES}
    for name, pressed, dx, dy, w, h in KEY_IMAGES:
        if pressed is None:
            continue
        _, p = panel(pressed, found=True)
        for y in range(PANEL_H):
            for x in range(PANEL_W):
                if p.get(x, y) == base.get(x, y):
                    continue
                inside = dx <= x < dx + w and dy <= y < dy + h
                released_again = any(rx <= x < rx + rw and ry <= y < ry + rh for n, (rx, ry, rw, rh) in covers.items()
                                     if n.endswith("_released"))
                if not (inside and released_again):
                    problems.append("%s changes %d,%d outside its image or its release" % (name, x, y))
    if problems:
        raise SystemExit("drawer: " + "; ".join(problems[:5]))


def lid():
    c = Canvas(DRAWER_W, DRAWER_H)
    drawer_lid(c, 0, 0)
    return c
