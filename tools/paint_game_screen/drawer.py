"""The drawer pictures (433x58 at (104,292)) and the ten key images of the demonstration.

The open drawer holds three big keys M, <, > over the space bar, the four arrow keys and a
mouse on its pad. Every key image is cut from a rendering of the whole panel with that key
pressed (or, for the released images, with none), so the images line up with the panel
pixel for pixel, neighbours included."""

from canvas import (BLACK, BLUE, DARK_GREY, LIGHT_BLUE, LIGHT_GREY, LIGHT_RED, WHITE, YELLOW,
                    Canvas)
from parts import DRAWER_H, DRAWER_W, PANEL_DX, PANEL_DY, drawer_frame, drawer_lid
from pixel_font import draw_text, text_width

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
MOUSE_BUTTONS = {"left": (316, 22, 347, 36), "right": (350, 22, 381, 36)}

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


def key(c, box, label, pressed):
    x0, y0, x1, y1 = box
    d = 2 if pressed else 0
    # The hole the key sits in.
    c.fill(x0, y0, x1, y1, BLACK)
    top = y0 + d
    face = YELLOW if pressed else LIGHT_GREY
    c.fill(x0 + 1, top + 1, x1 - 1, y1 - 1, face)
    # Rounded corners.
    for (x, y) in ((x0 + 1, top + 1), (x1 - 1, top + 1), (x0 + 1, y1 - 1), (x1 - 1, y1 - 1)):
        c.put(x, y, BLACK)
    if not pressed:
        c.hline(x0 + 2, x1 - 2, top + 1, WHITE)
        c.vline(x0 + 1, top + 2, y1 - 4, WHITE)
        # The skirt below the cap.
        c.hline(x0 + 2, x1 - 2, y1 - 3, DARK_GREY)
        c.dither(x0 + 2, y1 - 2, x1 - 2, y1 - 1, DARK_GREY, BLACK)
        c.vline(x1 - 1, top + 2, y1 - 2, DARK_GREY)
        c.vline(x0 + 1, y1 - 3, y1 - 2, DARK_GREY)
        ly = top + (y1 - 3 - top) // 2
    else:
        c.dither(x0 + 2, top + 1, x1 - 2, top + 1, WHITE, YELLOW)
        ly = top + (y1 - top) // 2
    cx = (x0 + x1) // 2
    if label in ("up", "down", "left", "right"):
        arrow(c, cx, ly, label, BLACK)
    elif label:
        draw_text(c, cx - text_width(label) // 2, ly - 3, label, BLACK)


def mouse(c, found, pressed):
    """The mouse on its pad; without a mouse it is shown grey with "Not found" across it."""
    c.fill(304, 3, 393, 60, BLUE)
    c.frame(304, 3, 393, 60, BLACK)
    c.dither(305, 4, 392, 4, LIGHT_BLUE, BLUE)
    c.vline(305, 5, 60, LIGHT_BLUE)
    # The cable.
    c.fill(348, 0, 349, 12, BLACK if found else DARK_GREY)
    body = LIGHT_GREY if found else DARK_GREY
    light = WHITE if found else LIGHT_GREY
    # Body: rounded at the top.
    c.disc(349, 30, 36, 20, BLACK)
    c.fill(313, 30, 385, 60, BLACK)
    c.disc(349, 30, 35, 19, body)
    c.fill(314, 30, 384, 60, body)
    c.vline(315, 28, 60, light)
    for name, (x0, y0, x1, y1) in MOUSE_BUTTONS.items():
        down = pressed == name
        c.frame(x0, y0, x1, y1, BLACK)
        c.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, YELLOW if down else body)
        if down:
            c.hline(x0 + 1, x1 - 1, y0 + 1, BLACK)
            c.dither(x0 + 1, y0 + 2, x1 - 1, y0 + 2, WHITE, YELLOW)
        else:
            c.hline(x0 + 1, x1 - 1, y0 + 1, light)
            c.vline(x0 + 1, y0 + 1, y1 - 1, light)
            c.hline(x0 + 2, x1 - 1, y1 - 1, BLACK if not found else BLACK)
    c.hline(322, 376, 44, BLACK if found else BLACK)
    if not found:
        words = "Not found"
        w = text_width(words)
        x = 349 - w // 2
        c.fill(x - 3, 26, x + w + 3, 36, BLACK)
        draw_text(c, x, 28, words, LIGHT_RED)


def panel(pressed=None, found=True):
    """The open drawer as a 433x58 picture; `pressed` names one key or mouse button."""
    c = Canvas(DRAWER_W, DRAWER_H)
    drawer_frame(c, 0, 0)
    p = Canvas(416, DRAWER_H - PANEL_DY)
    # The drawer's inside: dark blue felt.
    p.dither(0, 0, 415, p.height - 1, BLUE, BLACK)
    # Keyboard case.
    p.fill(0, 0, 279, p.height - 1, DARK_GREY)
    p.vline(280, 0, p.height - 1, BLACK)
    p.vline(279, 0, p.height - 1, BLACK)
    p.dither(278, 0, 278, p.height - 1, DARK_GREY, BLACK)
    p.fill(131, 0, 145, p.height - 1, DARK_GREY)
    for name, box in KEYS.items():
        label = {"space": "", "M": "M", "<": "<", ">": ">"}.get(name, name)
        key(p, box, label, pressed == name)
    mouse(p, found, pressed[7:] if pressed and pressed.startswith("button_") else None)
    c.blit(p, PANEL_DX, PANEL_DY)
    return c, p


def key_images():
    out = []
    for name, pressed, dx, dy, w, h in KEY_IMAGES:
        _, p = panel(pressed, found=True)
        out.append((name, p.crop(dx, dy, w, h)))
    return out


def lid():
    c = Canvas(DRAWER_W, DRAWER_H)
    drawer_lid(c, 0, 0)
    return c
