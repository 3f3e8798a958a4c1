"""A picture of EGA colour numbers (0-15) with the few drawing operations the painters need,
and an indexed-PNG writer (standard library only)."""

import struct
import zlib

BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY = range(8)
DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE = range(8, 16)

# The standard EGA colours as RGB, for the PNG palette and for previews.
STANDARD_RGB = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]


class Canvas:
    def __init__(self, width, height, colour=BLACK):
        self.width = width
        self.height = height
        self.rows = [bytearray([colour]) * width for _ in range(height)]

    # --- pixels -------------------------------------------------------------------------------
    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = c

    def get(self, x, y):
        return self.rows[y][x]

    def fill(self, x0, y0, x1, y1, c):
        """Filled rectangle, corners inclusive, clipped to the canvas."""
        x0, x1 = max(x0, 0), min(x1, self.width - 1)
        if x0 > x1:
            return
        for y in range(max(y0, 0), min(y1, self.height - 1) + 1):
            self.rows[y][x0:x1 + 1] = bytes([c]) * (x1 - x0 + 1)

    def dither(self, x0, y0, x1, y1, c1, c2):
        """Checkerboard of two colours; c1 where x + y is even (screen parity, so that
        neighbouring areas mesh)."""
        for y in range(max(y0, 0), min(y1, self.height - 1) + 1):
            for x in range(max(x0, 0), min(x1, self.width - 1) + 1):
                self.rows[y][x] = c1 if (x + y) % 2 == 0 else c2

    def hline(self, x0, x1, y, c):
        self.fill(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.fill(x, y0, x, y1, c)

    def frame(self, x0, y0, x1, y1, c):
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def bevel(self, x0, y0, x1, y1, light, dark):
        """Raised edge: light along the top and left, dark along the bottom and right."""
        self.hline(x0, x1 - 1, y0, light)
        self.vline(x0, y0, y1 - 1, light)
        self.hline(x0 + 1, x1, y1, dark)
        self.vline(x1, y0 + 1, y1, dark)

    def disc(self, cx, cy, rx, ry, c):
        """Filled ellipse centred on (cx, cy) with radii rx, ry (pixels may be half-offset by
        passing .5 centres)."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (x - cx) / rx
                dy = (y - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.put(x, y, c)

    def blit(self, other, x, y, transparent=None):
        for j in range(other.height):
            for i in range(other.width):
                c = other.rows[j][i]
                if c != transparent:
                    self.put(x + i, y + j, c)

    def crop(self, x, y, w, h):
        out = Canvas(w, h)
        for j in range(h):
            out.rows[j][:] = self.rows[y + j][x:x + w]
        return out

    def colours_used(self):
        used = set()
        for row in self.rows:
            used.update(row)
        return used

    # --- files --------------------------------------------------------------------------------
    def write_png(self, path, palette=STANDARD_RGB):
        """8-bit indexed PNG whose pixel index is the colour number."""
        raw = b"".join(b"\x00" + bytes(row) for row in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 3, 0, 0, 0))
        png += chunk(b"PLTE", b"".join(bytes(rgb) for rgb in palette))
        png += chunk(b"IDAT", zlib.compress(raw, 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)

    def write_preview(self, path, scale_x=1, scale_y=1, palette=STANDARD_RGB):
        """RGB preview, optionally scaled (2 x 2.74 gives the 4:3 look of the 350-line mode)."""
        w = int(self.width * scale_x)
        h = int(self.height * scale_y)
        lines = []
        for y in range(h):
            src = self.rows[min(self.height - 1, int(y / scale_y))]
            line = bytearray(b"\x00")
            for x in range(w):
                line += bytes(palette[src[min(self.width - 1, int(x / scale_x))]])
            lines.append(bytes(line))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(b"".join(lines), 6))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)
