"""A small sprite canvas and the shape tools the sprite painters share: masks (sets of pixels)
made from ellipses, capsules and polygons, painted back to front with a one-pixel dark contour
around each part, and shaded by one light from the top left."""
from sprite_png import TRANSPARENT

BLACK = 0


class Sprite:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [TRANSPARENT] * (width * height)

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def get(self, x, y):
        return self.px[y * self.width + x] if self.inside(x, y) else TRANSPARENT

    def put(self, x, y, c):
        if self.inside(x, y):
            self.px[y * self.width + x] = c

    def paint(self, mask, colour):
        """`colour` is a number or a function of (x, y)."""
        for (x, y) in mask:
            self.put(x, y, colour(x, y) if callable(colour) else colour)

    def part(self, mask, colour, contour=BLACK):
        """A part in front of what is drawn: its contour first, then its pixels."""
        if contour is not None:
            self.paint(grow(mask) - mask, contour)
        self.paint(mask, colour)

    def outline(self, colour=BLACK):
        """A contour round the whole figure, where transparent pixels touch drawn ones."""
        drawn = self.mask()
        self.paint({p for p in grow(drawn) - drawn if self.inside(*p)}, colour)

    def mask(self):
        return {(x, y) for y in range(self.height) for x in range(self.width)
                if self.get(x, y) != TRANSPARENT}

    def blit(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                c = other.get(x, y)
                if c != TRANSPARENT:
                    self.put(ox + x, oy + y, c)

    def flipped_vertically(self):
        s = Sprite(self.width, self.height)
        for y in range(self.height):
            s.px[y * self.width:(y + 1) * self.width] = self.px[(self.height - 1 - y) * self.width:
                                                                (self.height - y) * self.width]
        return s

    def flipped_horizontally(self):
        s = Sprite(self.width, self.height)
        for y in range(self.height):
            for x in range(self.width):
                s.put(self.width - 1 - x, y, self.get(x, y))
        return s

    def recoloured(self, mapping):
        s = Sprite(self.width, self.height)
        s.px = [mapping.get(c, c) for c in self.px]
        return s

    def colours(self):
        return set(self.px) - {TRANSPARENT}

    def rows_used(self):
        ys = [y for y in range(self.height) for x in range(self.width) if self.get(x, y) != TRANSPARENT]
        return (min(ys), max(ys)) if ys else None

    def pixels(self):
        return self.width, self.height, list(self.px)


def grow(mask):
    """The mask and its four-neighbours."""
    out = set(mask)
    for (x, y) in mask:
        out.update(((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))
    return out


def ellipse(cx, cy, rx, ry):
    out = set()
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                out.add((x, y))
    return out


def capsule(x0, y0, x1, y1, r):
    """Every pixel within r of the segment: a limb."""
    out = set()
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9
    for y in range(int(min(y0, y1) - r) - 1, int(max(y0, y1) + r) + 2):
        for x in range(int(min(x0, x1) - r) - 1, int(max(x0, x1) + r) + 2):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            px, py = x0 + t * dx, y0 + t * dy
            if (x - px) ** 2 + (y - py) ** 2 <= r * r:
                out.add((x, y))
    return out


def chain(points, r):
    """Capsules through a list of points; r is one radius or one per point."""
    radii = r if isinstance(r, (list, tuple)) else [r] * len(points)
    out = set()
    for (a, b, ra, rb) in zip(points, points[1:], radii, radii[1:]):
        steps = 6
        for i in range(steps):
            t0, t1 = i / steps, (i + 1) / steps
            out |= capsule(a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0,
                           a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1, ra + (rb - ra) * t1)
    return out


def polygon(points):
    """Filled polygon by pixel centres (even-odd rule)."""
    out = set()
    ys = [p[1] for p in points]
    for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
        yc = y + 0.5
        xs = []
        for (a, b) in zip(points, points[1:] + points[:1]):
            if (a[1] <= yc < b[1]) or (b[1] <= yc < a[1]):
                xs.append(a[0] + (yc - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
        xs.sort()
        for i in range(0, len(xs) - 1, 2):
            for x in range(int(round(xs[i])), int(round(xs[i + 1]))):
                out.add((x, y))
    return out


def line(x0, y0, x1, y1):
    out = set()
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        out.add((round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n)))
    return out


def shader(mask, base, light, dark, dark2=BLACK):
    """Colours for a mask lit from the top left: a light edge where the mask ends up-left, a
    dithered shade where it ends down-right, a solid shade on the last pixel there."""
    def colour(x, y):
        if (x + 1, y + 1) not in mask:
            return dark if (x + y) % 2 == 0 else dark2
        if (x + 2, y + 2) not in mask:
            return dark
        if (x - 1, y - 1) not in mask or (x - 1, y) not in mask and (x, y - 1) not in mask:
            return light
        return base
    return colour


def checker(a, b):
    return lambda x, y: a if (x + y) % 2 == 0 else b
