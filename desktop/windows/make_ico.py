"""Packs PNG pictures into one Windows icon file (.ico with PNG entries, as Windows Vista and
later read them): make_ico.py OUT.ico SIZE.png..."""
import struct
import sys

out, pictures = sys.argv[1], sys.argv[2:]
blobs = [open(p, 'rb').read() for p in pictures]
header = struct.pack('<HHH', 0, 1, len(blobs))
offset = len(header) + 16 * len(blobs)
entries = b''
for blob in blobs:
    width, height = struct.unpack('>II', blob[16:24])  # from the PNG's IHDR
    entries += struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, 32, len(blob), offset)
    offset += len(blob)
with open(out, 'wb') as f:
    f.write(header + entries + b''.join(blobs))
