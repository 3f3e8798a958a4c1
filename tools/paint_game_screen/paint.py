#!/usr/bin/env python3
"""Paints the game screen, the two drawer pictures and the ten key images as indexed PNGs
(pixel index = EGA colour number, standard palette) into assets/pictures/.

  paint.py [--preview DIR]   also writes RGB previews at 1:1 and at 4:3 size (2 x 2.74)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import drawer  # noqa: E402
import game_screen  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "pictures")
ASPECT_Y = 2 * 480 / 350   # 640x350 shown at 4:3 and twice the width


def main(argv):
    preview = None
    if len(argv) == 3 and argv[1] == "--preview":
        preview = argv[2]
        os.makedirs(preview, exist_ok=True)
    pictures = [("game_screen_image", game_screen.paint()),
                ("key_panel_picture", drawer.panel(found=False)[0]),
                ("panel_lid_picture", drawer.lid())]
    pictures += [(os.path.join("keys", name), image) for name, image in drawer.key_images()]
    os.makedirs(os.path.join(OUT, "keys"), exist_ok=True)
    for name, picture in pictures:
        if 13 in picture.colours_used() and name != "game_screen_image":
            raise SystemExit(name + ": colour 13 blinks in play and is kept for the lamp")
        picture.write_png(os.path.join(OUT, name + ".png"))
        if preview:
            flat = name.replace(os.sep, "_")
            picture.write_preview(os.path.join(preview, flat + ".png"))
            picture.write_preview(os.path.join(preview, flat + "_43.png"), 2, ASPECT_Y)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
