"""Paints the stored sprites into assets/sprites (or the directory given) as indexed PNGs:
palette indexes 0-15 are the EGA colour numbers, index 16 (transparent in tRNS) marks where
nothing is drawn. Also writes the test sources of picture_tool's sprite mode into fixtures/.

    python3 tools/paint_sprites/paint_sprites.py [OUT_DIR]
"""
import os
import sys

import emblem
import fixtures
from sprite_png import write_sprite_png


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "sprites")
    os.makedirs(os.path.join(out, "fixtures"), exist_ok=True)
    write_sprite_png(os.path.join(out, "small_emblem.png"), *emblem.paint())
    write_sprite_png(os.path.join(out, "fixtures", "long_runs.png"), *fixtures.long_runs())
    for name, data in fixtures.refused():
        with open(os.path.join(out, "fixtures", name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
