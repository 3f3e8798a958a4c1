"""A 640x350 picture in EGA colour numbers, with the shapes, masks and dithering the painters use."""
import math

from ega import WIDTH, HEIGHT

# Ordered-dither thresholds; only the quarter steps 0, 4, 8, 12 and 16 are used, so a mix of two
# colours is always a regular pattern (25 % grid, checkerboard, 75 % grid) and never lone pixels.
BAYER4 = ((0, 8, 2, 10),
          (12, 4, 14, 6),
          (3, 11, 1, 9),
          (15, 7, 13, 5))


def mix(x, y, a, b, level):
    """Colour a or b at (x, y) for a mix with `level` sixteenths of b (quarter steps)."""
    return b if BAYER4[y & 3][x & 3] < level else a


def ramp(x, y, colours, t):
    """A dithered ramp through `colours` at position t (0..1), four mixes between neighbours."""
    t = min(max(t, 0.0), 1.0)
    steps = (len(colours) - 1) * 4
    s = int(t * steps + 0.5)
    i, q = divmod(s, 4)
    if i >= len(colours) - 1:
        return colours[-1]
    return mix(x, y, colours[i], colours[i + 1], q * 4)


class Mask:
    """A set of pixels."""

    def __init__(self, pixels=()):
        self.px = set(pixels)

    def __iter__(self):
        return iter(self.px)

    def __len__(self):
        return len(self.px)

    def __contains__(self, p):
        return p in self.px

    def copy(self):
        return Mask(self.px)

    def union(self, other):
        return Mask(self.px | other.px)

    def minus(self, other):
        return Mask(self.px - other.px)

    def shifted(self, dx, dy):
        return Mask((x + dx, y + dy) for x, y in self.px)

    def dilated(self, rx=1, ry=1, round_corners=False):
        """Grown by rx pixels sideways and ry up and down (a rectangle, or a rounded one)."""
        out = set()
        offsets = [(dx, dy) for dx in range(-rx, rx + 1) for dy in range(-ry, ry + 1)
                   if not round_corners or (abs(dx) < rx or abs(dy) < ry) or rx == 0 or ry == 0]
        for x, y in self.px:
            for dx, dy in offsets:
                out.add((x + dx, y + dy))
        return Mask(out)

    def eroded(self, rx=1, ry=1):
        """Only the pixels whose whole rx-by-ry neighbourhood lies in the mask."""
        return Mask(p for p in self.px
                    if all((p[0] + dx, p[1] + dy) in self.px
                           for dx in range(-rx, rx + 1) for dy in range(-ry, ry + 1)))

    def closed(self, rx=1, ry=1):
        """The mask with gaps and notches narrower than about 2r filled."""
        return self.dilated(rx, ry).eroded(rx, ry)

    def bounds(self):
        xs = [p[0] for p in self.px]
        ys = [p[1] for p in self.px]
        return min(xs), min(ys), max(xs), max(ys)

    def edge(self, dx, dy):
        """Pixels of the mask whose neighbour at (dx, dy) is outside it."""
        return Mask(p for p in self.px if (p[0] + dx, p[1] + dy) not in self.px)


def rect_mask(x0, y0, x1, y1):
    return Mask((x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1))


def polygon_mask(points):
    """Pixels whose centres lie inside the polygon (even-odd rule)."""
    ys = [p[1] for p in points]
    out = set()
    n = len(points)
    for y in range(max(0, int(math.floor(min(ys)))), min(HEIGHT - 1, int(math.ceil(max(ys)))) + 1):
        cy = y + 0.5
        xs = []
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 <= cy < y1) or (y1 <= cy < y0):
                xs.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                out.add((x, y))
    return Mask(out)


def ellipse_mask(cx, cy, rx, ry):
    """Pixels whose centres lie inside the ellipse centred on (cx, cy) (pixel coordinates)."""
    out = set()
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            u = (x + 0.5 - cx) / rx
            v = (y + 0.5 - cy) / ry
            if u * u + v * v <= 1.0:
                out.add((x, y))
    return Mask(out)


def round_rect_mask(x0, y0, x1, y1, r):
    """A rectangle with its four corners cut round; r is the radius in pixels across (the
    vertical radius is shortened so that the corners look round on the 4:3 screen)."""
    ry = max(1, round(r / 1.37))
    out = set()
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            dx = max(x0 + r - x, 0, x - (x1 - r))
            dy = max(y0 + ry - y, 0, y - (y1 - ry))
            if dx == 0 or dy == 0:
                out.add((x, y))
            else:
                u = (dx - 0.5) / r
                v = (dy - 0.5) / ry
                if u * u + v * v <= 1.0:
                    out.add((x, y))
    return Mask(out)


class Canvas:
    def __init__(self, fill=0):
        self.px = bytearray([fill]) * (WIDTH * HEIGHT)

    def get(self, x, y):
        return self.px[y * WIDTH + x]

    def set(self, x, y, c):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.px[y * WIDTH + x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(HEIGHT - 1, y1) + 1):
            for x in range(max(0, x0), min(WIDTH - 1, x1) + 1):
                self.px[y * WIDTH + x] = c

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x, y1, c)

    def paint(self, mask, colour):
        """Paints the mask in one colour, or in colour(x, y) when a function is given."""
        if callable(colour):
            for x, y in mask:
                self.set(x, y, colour(x, y))
        else:
            for x, y in mask:
                self.set(x, y, colour)

    def colours_in(self, x0, y0, x1, y1):
        return {self.get(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)}
