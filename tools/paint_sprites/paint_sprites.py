"""Paints the stored sprites into assets/sprites (or the directory given) as indexed PNGs:
palette indexes 0-15 are the EGA colour numbers, index 16 (transparent in tRNS) marks where
nothing is drawn. Also writes the four drip pictures (opaque, for putimage), the imp's model
sheet, and the test sources of picture_tool's sprite mode into fixtures/.

    python3 tools/paint_sprites/paint_sprites.py [OUT_DIR] [--preview DIR]
"""
import os
import sys

import cast
import drip
import emblem
import fixtures
import model_sheet
import poses
from character import MENU_COLOURS
from sprite_png import write_sprite_png

# file name -> (painter, width, height, allowed colours or None for "anything but 13")
POINTER = {0, 2, 7, 15}
SPRITES = {
    "pointer_0": (lambda: cast.pointer(0), 34, 17, POINTER),
    "pointer_1": (lambda: cast.pointer(1), 34, 17, POINTER),
    "pointer_2": (lambda: cast.pointer(2), 34, 17, POINTER),
    "long_press_0": (poses.hanging, 46, 48, MENU_COLOURS),
    "long_press_1": (poses.winding_up, 46, 48, MENU_COLOURS),
    "long_press_2": (poses.striking, 77, 48, MENU_COLOURS),
    "long_press_3": (poses.mark, 46, 41, MENU_COLOURS),
    "long_press_4": (poses.climbing_up_1, 46, 48, MENU_COLOURS),
    "long_press_5": (poses.climbing_up_2, 56, 48, MENU_COLOURS),
    "sun_1": (lambda: cast.sun(0), 77, 56, None),
    "sun_2": (lambda: cast.sun(1), 77, 56, None),
    "sun_3": (lambda: cast.sun(2), 77, 56, None),
    "heart_small": (lambda: cast.heart(0), 68, 41, None),
    "heart_medium": (lambda: cast.heart(1), 72, 44, None),
    "heart_large": (lambda: cast.heart(2), 76, 49, None),
    "drop": (cast.drop, 17, 12, None),
    "larger_drop": (cast.larger_drop, 18, 18, None),
    "imp_hatching": (poses.hatching, 29, 30, None),
    "imp_standing": (poses.standing, 51, 48, None),
    "imp_waving": (poses.waving, 51, 48, None),
    "imp_upside_down": (poses.upside_down, 51, 48, None),
    "small_splash": (cast.small_splash, 34, 21, None),
    "wide_splash": (cast.wide_splash, 65, 26, None),
    "imp_climbing_a": (poses.climbing_a, 56, 48, None),
    "imp_climbing_b": (poses.climbing_b, 56, 48, None),
    "imp_getting_up": (poses.getting_up, 46, 48, None),
    "imp_grinning_c": (poses.grinning_c, 51, 48, None),
    "imp_grinning_d": (poses.grinning_d, 51, 48, None),
}


def paint_all():
    out = {}
    for name, (painter, w, h, allowed) in SPRITES.items():
        s = painter()
        assert (s.width, s.height) == (w, h), "%s is %dx%d, not %dx%d" % (name, s.width, s.height, w, h)
        used = s.colours()
        if allowed is not None:
            assert used <= allowed, "%s uses %s" % (name, sorted(used - allowed))
        assert 13 not in used, name + " uses colour 13, which blinks in play"
        out[name] = s
    return out


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in argv[1:]]
    preview = None
    if "--preview" in args:
        i = args.index("--preview")
        preview = args[i + 1]
        del args[i:i + 2]
    out = args[0] if args else os.path.join(here, "..", "..", "assets", "sprites")
    os.makedirs(os.path.join(out, "fixtures"), exist_ok=True)
    write_sprite_png(os.path.join(out, "small_emblem.png"), *emblem.paint())
    sprites = paint_all()
    for name, s in sprites.items():
        write_sprite_png(os.path.join(out, name + ".png"), *s.pixels())
    for i, picture in enumerate(drip.pictures()):
        write_sprite_png(os.path.join(out, "drip_%d.png" % i), *picture, alpha=[])
    model_sheet.write(sprites, os.path.join(out, "imp_model_sheet.png"))
    if preview:
        os.makedirs(preview, exist_ok=True)
        model_sheet.previews(sprites, preview)
    write_sprite_png(os.path.join(out, "fixtures", "long_runs.png"), *fixtures.long_runs())
    for name, data in fixtures.refused():
        with open(os.path.join(out, "fixtures", name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv)
