#!/usr/bin/env python3
"""Paints the game screen, the two drawer pictures and the ten key images as indexed PNGs
(pixel index = EGA colour number) into assets/pictures/.

  paint.py [--preview DIR]   also writes RGB previews at 1:1 and at 4:3 size
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game_screen  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "pictures")


def main(argv):
    preview = None
    if len(argv) == 3 and argv[1] == "--preview":
        preview = argv[2]
        os.makedirs(preview, exist_ok=True)
    screen = game_screen.paint()
    screen.write_png(os.path.join(OUT, "game_screen_image.png"))
    if preview:
        screen.write_preview(os.path.join(preview, "game_screen.png"))
        screen.write_preview(os.path.join(preview, "game_screen_43.png"), 2, 2 * 480 / 350 * 640 / 640 * 1.0)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
