"""Sheets of sprites for looking at them: each sprite over a background, enlarged, in rows, at
square pixels or stretched to the 4:3 screen (a line of 350 shown as 480/350 as tall as a pixel
is wide). Written as indexed PNGs in the standard palette."""
from sprite_png import TRANSPARENT, png_bytes

ASPECT = 480 / 350


class Sheet:
    def __init__(self, width, height, colour=0):
        self.width, self.height = width, height
        self.px = [colour] * (width * height)

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y * self.width + x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                self.px[y * self.width + x] = c

    def sprite(self, s, ox, oy, scale=1, aspect=False, background=None):
        """Draws sprite s with its top-left at (ox, oy), each pixel `scale` wide and, with
        `aspect`, scale * 480/350 tall."""
        def rows(y):
            if not aspect:
                return range(oy + y * scale, oy + (y + 1) * scale)
            return range(oy + int(y * scale * ASPECT), oy + int((y + 1) * scale * ASPECT))
        for y in range(s.height):
            for x in range(s.width):
                c = s.get(x, y)
                if c == TRANSPARENT:
                    if background is None:
                        continue
                    c = background(x, y)
                for yy in rows(y):
                    for xx in range(ox + x * scale, ox + (x + 1) * scale):
                        self.put(xx, yy, c)

    def write(self, path):
        with open(path, "wb") as f:
            f.write(png_bytes(self.width, self.height, self.px, alpha=[]))


def brick(x, y):
    """A red brick wall with dark mortar, to judge sprites against."""
    row = y // 8
    if y % 8 == 7 or (x + (8 if row % 2 else 0)) % 16 == 15:
        return 8
    return 4


def layout(sprites, path, scale=4, aspect=True, per_row=6, background=brick, gap=8):
    """`sprites` is a list of Sprite; writes one sheet of them in rows."""
    cell_w = max(s.width for s in sprites) * scale + gap
    tall = scale * (ASPECT if aspect else 1)
    cell_h = int(max(s.height for s in sprites) * tall) + gap
    cols = min(per_row, len(sprites))
    rows = (len(sprites) + cols - 1) // cols
    sheet = Sheet(cols * cell_w + gap, rows * cell_h + gap, 8)
    for i, s in enumerate(sprites):
        ox = gap + (i % cols) * cell_w
        oy = gap + (i // cols) * cell_h
        sheet.sprite(s, ox, oy, scale, aspect, background)
    sheet.write(path)
