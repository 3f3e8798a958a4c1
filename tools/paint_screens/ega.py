"""EGA colours and the indexed PNG files the screen pictures are kept in."""
import struct
import zlib

WIDTH, HEIGHT = 640, 350

# Palette register values (6-bit EGA colours) of the three full-screen palettes.
PALETTE_STANDARD = [0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F]
PALETTE_MENU = [0x00, 0x3F, 0x02, 0x3F, 0x04, 0x3F, 0x14, 0x07,
                0x38, 0x3F, 0x3F, 0x3F, 0x3C, 0x3F, 0x3F, 0x3F]
PALETTE_CREDITS = [0x00, 0x01, 0x20, 0x04, 0x38, 0x05, 0x14, 0x07,
                   0x31, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F]
MENU_HIGHLIGHT = 0x26


def ega_rgb(value):
    """RGB of a 6-bit EGA colour: bits 2/1/0 are two thirds of red/green/blue, bits 5/4/3 one third."""
    def channel(hi_bit, lo_bit):
        return 0xAA * ((value >> hi_bit) & 1) + 0x55 * ((value >> lo_bit) & 1)
    return (channel(2, 5), channel(1, 4), channel(0, 3))


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_indexed_png(path, width, height, pixels, palette_values):
    """Writes 8-bit indexed pixels (one byte per pixel, rows top to bottom) with a 16-entry
    palette made from EGA colour values."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows += pixels[y * width:(y + 1) * width]
    plte = b"".join(bytes(ega_rgb(v)) for v in palette_values)
    png = (b"\x89PNG\r\n\x1a\n"
           + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
           + _chunk(b"PLTE", plte)
           + _chunk(b"IDAT", zlib.compress(bytes(rows), 9))
           + _chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def write_rgb_png(path, width, height, rgb):
    """Writes 8-bit RGB pixels (three bytes per pixel)."""
    stride = width * 3
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows += rgb[y * stride:(y + 1) * stride]
    png = (b"\x89PNG\r\n\x1a\n"
           + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + _chunk(b"IDAT", zlib.compress(bytes(rows), 6))
           + _chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_indexed_png(path):
    """Reads an 8-bit (or 4-bit) indexed, non-interlaced PNG: (width, height, pixels, rgb palette)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos, idat, plte = 8, bytearray(), []
    width = height = depth = None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if colour_type != 3 or depth not in (4, 8) or interlace:
                raise ValueError(path + ": expected a non-interlaced 4- or 8-bit indexed PNG")
        elif kind == b"PLTE":
            plte = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(bytes(idat))
    stride = (width * depth + 7) // 8
    pixels = bytearray(width * height)
    prev = bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 1] if i >= 1 else 0
            b = prev[i]
            c = prev[i - 1] if i >= 1 else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 255
        if depth == 8:
            pixels[y * width:(y + 1) * width] = line[:width]
        else:
            for x in range(width):
                byte = line[x // 2]
                pixels[y * width + x] = (byte >> 4) if x % 2 == 0 else (byte & 15)
        prev = line
    return width, height, pixels, plte
