#!/usr/bin/env python3
"""Measures the pace of the opening, the drip, the game-over sequence and the new-game
transition as a player sees them: runs the headless program with a screenshot every few
milliseconds of its virtual clock and reports how long each distinct picture stayed on screen.

  bench/sequence_pace.py [BUILD_DIR]     (default: build; needs BUILD_DIR/zelmot.exe)

Two shots count as the same picture when their pixels show the same colours, the game screen's
blinking lamp left out."""
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

STEP_MS = 5


# The game screen's lamp, which blinks in colour 13 while a game is on.
LAMP = (434, 446, 30, 40)


def pixel_digest(path):
    """The picture's pixels as colours, the lamp left out. The runner writes 640x350 indexed
    pictures (1 to 8 bits a pixel, as few as their colours need) with unfiltered rows."""
    data = open(path, "rb").read()
    pos, idat, palette, bits = 8, b"", [], 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            bits, colour_type = body[8], body[9]
            assert colour_type == 3, "an indexed picture"
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    palette += [b"???"] * (256 - len(palette))
    per_byte = 8 // bits
    mask = (1 << bits) - 1
    # Each byte of a row as the colours of its pixels.
    table = [b"".join(palette[(b >> (8 - bits * (i + 1))) & mask] for i in range(per_byte)) for b in range(256)]
    stride = (640 * bits + 7) // 8
    raw = zlib.decompress(idat)
    digest = hashlib.sha1()
    for y in range(350):
        start = y * (stride + 1)
        assert raw[start] == 0, "unfiltered rows"
        row = bytearray(raw[start + 1:start + 1 + stride])
        if LAMP[2] <= y <= LAMP[3]:
            first, last = LAMP[0] // per_byte, LAMP[1] // per_byte
            row[first:last + 1] = bytes(last + 1 - first)
        digest.update(b"".join(table[b] for b in row))
    return digest.hexdigest()


def shots(prefix, duration_ms):
    return "".join(f"shot {prefix}_{i:04d}\nwait {STEP_MS}\n" for i in range(duration_ms // STEP_MS))


def script():
    s = shots("opening", 1500)                               # the opening, from its first frame
    s += "key Enter\nwait 300\nkey Enter\nwait 500\nkey Enter\n"  # ends it; the credits; play
    s += shots("drip", 600)                                  # the first piece's drip
    s += "wait 1500\nkey Alt+A\n"                            # the game ends
    s += shots("over", 3600)
    s += "wait 400\nkey y\n"
    s += shots("new_game", 6800)                             # darkening, the imp, the wipe
    return s + "key Alt+Q\nwait 300\n"


def runs(folder, prefix):
    names = sorted(n for n in os.listdir(folder) if n.startswith(prefix + "_"))
    out = []  # [digest, first shot, shots]
    for n in names:
        d = pixel_digest(os.path.join(folder, n))
        if out and out[-1][0] == d:
            out[-1][2] += 1
        else:
            out.append([d, len(out) and out[-1][1] + out[-1][2], 1])
    return out


def report(title, rs, detail=30):
    # The first and last runs are cut by the start and end of the shots.
    inner = rs[1:-1]
    print(f"{title}: {len(rs)} pictures in {sum(r[2] for r in rs) * STEP_MS} ms of shots")
    if len(inner) > detail:
        lengths = sorted(r[2] * STEP_MS for r in inner)
        print(f"  {len(inner)} whole pictures, on screen {lengths[0]}-{lengths[-1]} ms, "
              f"median {lengths[len(lengths) // 2]} ms")
    for d, first, count in inner[:detail]:
        print(f"  from {first * STEP_MS:5d} ms  {count * STEP_MS:5d} ms on screen")
    if 0 < detail < len(inner):
        print(f"  ... ({len(inner) - detail} more)")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    exe = os.path.abspath(os.path.join(build, "zelmot.exe"))
    with tempfile.TemporaryDirectory() as tmp:
        shutil.copy(exe, os.path.join(tmp, "zelmot.exe"))  # it must find itself in its folder
        with open(os.path.join(tmp, "pace.txt"), "w") as f:
            f.write(script())
        os.mkdir(os.path.join(tmp, "shots"))
        subprocess.run(["./zelmot.exe", "--headless", "--seed", "11", "--script", "pace.txt", "--shots", "shots"],
                       cwd=tmp, check=True)
        folder = os.path.join(tmp, "shots")
        print(f"shots every {STEP_MS} ms of the virtual clock (sound on); a picture's time is a multiple of it")
        report("opening", runs(folder, "opening"), detail=6)
        report("drip", runs(folder, "drip"))
        report("game over", runs(folder, "over"))
        new_game = runs(folder, "new_game")
        report("new game", new_game, detail=0)
        # The darkening, the climb and the wipe, told apart by how long their pictures stay: the
        # climb's stay some 240 ms, the darkening's and the wipe's less than a shot's interval.
        inner = new_game[1:-1]
        climb = [i for i, r in enumerate(inner) if r[2] * STEP_MS >= 200]
        if climb:
            a, b = climb[0], climb[-1]
            print(f"  darkening: {a} pictures, {sum(r[2] for r in inner[:a]) * STEP_MS} ms")
            lengths = [r[2] * STEP_MS for r in inner[a:b + 1]]
            print(f"  imp climbing: {len(lengths)} pictures of {min(lengths)}-{max(lengths)} ms, {sum(lengths)} ms")
            # A wipe step can look like the one before it where both wells are alike.
            wipe = inner[b + 1:]
            end = next((i for i, r in enumerate(wipe) if r[2] * STEP_MS > 10), len(wipe))
            print(f"  wipe: {end} pictures, {sum(r[2] for r in wipe[:end]) * STEP_MS} ms (then the next game)")

if __name__ == "__main__":
    main()
