"""Paints the credits screen: the title, the team, the year and the controls, designed for the
credits palette (colour 2 dark red, 3 red, 4 dark grey, 8 grey-blue)."""
import ega
from canvas import Canvas, Mask, ramp, rect_mask, round_rect_mask
from lettering import text_mask, text_cells

BLACK, BLUE, DRED, RED, DGREY, MAGENTA, BROWN, LGREY = range(8)
SLATE, LBLUE, LGREEN, LCYAN, LRED, LMAGENTA, YELLOW, WHITE = range(8, 16)


def centred_mask(text, y, cw, ch, spacing=1, centre=320, smooth=True):
    w = text_cells(text, spacing) * cw
    return text_mask(text, centre - w // 2, y, cw, ch, spacing, smooth)


def paint_background(cv):
    """Black, deepening to slate blue at the foot, inside a bevelled slate frame."""
    for y in range(350):
        for x in range(640):
            t = (y - 170) / 180.0
            cv.set(x, y, ramp(x, y, [BLACK, BLUE, SLATE], t) if t > 0 else BLACK)
    frame = rect_mask(0, 0, 639, 349).minus(rect_mask(6, 5, 633, 344))
    cv.paint(frame, SLATE)
    cv.hline(0, 639, 0, LGREY)
    cv.vline(0, 0, 349, LGREY)
    cv.hline(1, 638, 349, BLACK)
    cv.vline(639, 1, 349, BLACK)
    cv.hline(5, 634, 4, BLACK)
    cv.vline(5, 4, 345, BLACK)
    cv.hline(6, 634, 345, LGREY)
    cv.vline(634, 5, 345, LGREY)


def paint_logo(cv, y):
    """The title in thick block letters, chrome-lit, standing out of the screen in red."""
    face = centred_mask("ZELMOT", y, 14, 10)
    depth = 7
    body = {}
    for k in range(depth, 0, -1):
        for p in face.shifted(k, k):
            body[p] = k
    body_mask = Mask(body)
    cv.paint(body_mask.union(face).dilated(1, 1), BLACK)
    # One solid dark red extrusion, its far edge drawn once in black.
    cv.paint(body_mask, DRED)
    far_edge = Mask({p for p in body_mask.px if (p[0] + 1, p[1] + 1) not in body_mask.px and p not in face.px})
    cv.paint(far_edge, BLACK)
    x0, top, x1, bottom = face.bounds()

    def colour(px, py):
        t = (py - top) / (bottom - top)
        if t < 0.5:
            return ramp(px, py, [WHITE, YELLOW, YELLOW, LRED], t / 0.5)
        return ramp(px, py, [RED, RED, LRED, YELLOW], (t - 0.5) / 0.5)
    cv.paint(face, colour)
    cv.paint(face.edge(0, -1), WHITE)
    cv.paint(face.edge(-1, 0).minus(face.edge(0, -1)),
             lambda px, py: WHITE if py < (top + bottom) // 2 else YELLOW)
    glint(cv, x0, top)
    glint(cv, x1 - 1, top)


def glint(cv, x, y):
    """A four-pointed sparkle on a polished corner: white arms that thin out to a point, the
    last pixel of each light grey."""
    for d in range(-7, 8):
        cv.set(x + d, y, WHITE if abs(d) <= 6 else LGREY)
    for d in range(-5, 6):
        cv.set(x, y + d, WHITE if abs(d) <= 4 else LGREY)
    for d in (-1, 1):
        cv.set(x + d, y + d, WHITE)
        cv.set(x + d, y - d, WHITE)


def paint_line(cv, y, x0, x1):
    cv.hline(x0, x1, y, SLATE)
    cv.hline(x0, x1, y + 1, DGREY)


def key_cap(cv, x, y, w, h, label=None, icon=None):
    """A keyboard key with its label, top-left at (x, y)."""
    cv.rect(x, y, x + w - 1, y + h - 1, BLACK)
    cv.rect(x + 1, y + 1, x + w - 2, y + h - 2, DGREY)
    cv.rect(x + 1, y + 1, x + w - 3, y + h - 4, WHITE)
    cv.rect(x + 2, y + 2, x + w - 3, y + h - 4, LGREY)
    if label:
        m = text_mask(label, 0, 0, 1, 1, smooth=False)
        lx0, ly0, lx1, ly1 = m.bounds()
        cv.paint(m.shifted(x + (w - (lx1 - lx0 + 1)) // 2, y + (h - 2 - 7) // 2), BLACK)
    if icon:
        rows = ARROWS[icon]
        ih, iw = len(rows), len(rows[0])
        ox, oy = x + (w - iw) // 2, y + (h - 2 - ih) // 2
        for j, row in enumerate(rows):
            for i, v in enumerate(row):
                if v == "#":
                    cv.set(ox + i, oy + j, BLACK)


ARROWS = {
    "up": ["...#...", "..###..", ".#####.", "#######", "..###..", "..###..", "..###.."],
    "down": ["..###..", "..###..", "..###..", "#######", ".#####.", "..###..", "...#..."],
    "left": ["...#.....", "..##.....", ".########", "#########", ".########", "..##.....", "...#....."],
    "right": [".....#...", ".....##..", "########.", "#########", "########.", ".....##..", ".....#..."],
}


def label(cv, text, x, y, colour=WHITE):
    m = text_mask(text, x, y, 2, 2)
    cv.paint(m.shifted(1, 1), BLACK)
    cv.paint(m, colour)


def paint_controls(cv, top):
    x0, x1 = 56, 583
    bottom = top + 124
    panel = round_rect_mask(x0, top, x1, bottom, 6)
    cv.paint(panel.shifted(3, 3), BLACK)
    cv.paint(panel, DGREY)
    cv.paint(panel.minus(round_rect_mask(x0 + 2, top + 2, x1 - 2, bottom - 2, 5)), SLATE)
    cv.paint(panel.edge(0, -1).union(panel.edge(-1, 0)), LGREY)
    kh = 20
    rows = [top + 10, top + 35, top + 60]
    # Left column: the arrow keys.
    lx = x0 + 22
    key_cap(cv, lx, rows[0], 26, kh, icon="left")
    key_cap(cv, lx + 29, rows[0], 26, kh, icon="right")
    label(cv, "move", lx + 70, rows[0] + 3)
    key_cap(cv, lx + 29, rows[1], 26, kh, icon="down")
    label(cv, "turn", lx + 70, rows[1] + 3)
    key_cap(cv, lx + 29, rows[2], 26, kh, icon="up")
    label(cv, "lift", lx + 70, rows[2] + 3)
    # Right column: drop, the bonus pieces and the key that hides the game.
    rx = 292
    key_cap(cv, rx, rows[0], 70, kh, "SPACE")
    label(cv, "drop", rx + 84, rows[0] + 3)
    key_cap(cv, rx + 9, rows[1], 26, kh, "F1")
    key_cap(cv, rx + 38, rows[1], 26, kh, "F2")
    label(cv, "bonus pieces", rx + 84, rows[1] + 3)
    key_cap(cv, rx + 19, rows[2], 32, kh, "ESC")
    label(cv, "hides the game", rx + 84, rows[2] + 3)
    paint_line(cv, top + 89, x0 + 16, x1 - 16)
    paint_keypad_note(cv, top + 97)


# The keypad does the same: its keys as small caps, what they do beside them, all in white on
# the panel's grey.
KEYPAD_NOTE = ["or the keypad", "46", "move", "5", "turn", "8", "lift", "0", "drop"]   # digits: caps
SMALL_CAP_W, SMALL_CAP_H = 15, 13


def note_text(text):
    """Lettering two pixels across and one line tall: strokes that look as thick either way on
    the 4:3 screen, half the size of the labels above."""
    return text_mask(text, 0, 0, 2, 1)


def paint_keypad_note(cv, top):
    items = []
    for part in KEYPAD_NOTE:
        if part.isdigit():
            items.append(("caps", part, len(part) * (SMALL_CAP_W + 2) - 2))
        else:
            m = note_text(part)
            x0, _, x1, _ = m.bounds()
            items.append(("words", part, x1 - x0 + 1))
    gaps = [18 if kind == "caps" else 7 for kind, _, _ in items[1:]]
    gaps[0] = 12
    width = sum(w for _, _, w in items) + sum(gaps)
    x = 320 - width // 2
    for i, (kind, what, w) in enumerate(items):
        if kind == "caps":
            for k, digit in enumerate(what):
                key_cap(cv, x + k * (SMALL_CAP_W + 2), top, SMALL_CAP_W, SMALL_CAP_H, digit)
        else:
            m = note_text(what).shifted(x, top + 3)
            cv.paint(m.shifted(1, 1), BLACK)
            cv.paint(m, WHITE)
        x += w + (gaps[i] if i < len(gaps) else 0)


def paint():
    cv = Canvas(BLACK)
    paint_background(cv)
    paint_logo(cv, 22)
    team = centred_mask("the zelmot team", 116, 3, 3)
    cv.paint(team.dilated(1, 1).shifted(2, 2), BLACK)
    cv.paint(team, LGREY)
    cv.paint(team.edge(0, -1), WHITE)
    year = centred_mask("2026", 156, 3, 3)
    cv.paint(year.dilated(1, 1).shifted(2, 2), BLACK)
    cv.paint(year, LRED)
    cv.paint(year.edge(0, -1), YELLOW)
    paint_controls(cv, 198)
    return cv


if __name__ == "__main__":
    import sys
    ega.write_indexed_png(sys.argv[1], 640, 350, paint().px, ega.PALETTE_CREDITS)
