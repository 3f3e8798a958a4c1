"""The sprite sources: indexed PNGs whose palette indexes 0-15 are the EGA colours (opaque) and
whose index 16 is made fully transparent by a tRNS chunk, as picture_tool's sprite mode wants."""
import struct
import zlib

TRANSPARENT = 16

# The standard EGA colours as RGB, for viewers; the index is what counts.
STANDARD_RGB = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
                (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
                (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
                (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(width, height, pixels, palette=None, alpha=None):
    """An 8-bit indexed PNG. `pixels` are indexes, rows top to bottom; `palette` defaults to the
    16 standard colours plus the transparent index 16; `alpha` is the tRNS list (default: opaque
    0-15, index 16 alpha 0)."""
    if palette is None:
        palette = STANDARD_RGB + [(0xFF, 0x00, 0xFF)]
    if alpha is None:
        alpha = [255] * 16 + [0]
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows += bytes(pixels[y * width:(y + 1) * width])
    chunks = [_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)),
              _chunk(b"PLTE", b"".join(bytes(c) for c in palette))]
    if alpha:
        chunks.append(_chunk(b"tRNS", bytes(alpha)))
    chunks += [_chunk(b"IDAT", zlib.compress(bytes(rows), 9)), _chunk(b"IEND", b"")]
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


def write_sprite_png(path, width, height, pixels, **kwargs):
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, pixels, **kwargs))
