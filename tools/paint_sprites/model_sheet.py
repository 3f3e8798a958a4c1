"""The imp's model sheet: every frame of the character enlarged at the screen's 4:3 shape over
brick - the game's poses in light green, the menu's thread frames in the menu's colours - and
a strip of the colours each may use. Plus larger previews for checking the art."""
import os

from sheet import ASPECT, Sheet, brick, layout

IMP = ["imp_hatching", "imp_standing", "imp_waving", "imp_upside_down", "imp_climbing_a", "imp_climbing_b",
       "imp_getting_up", "imp_grinning_c", "imp_grinning_d"]
THREAD = ["long_press_0", "long_press_1", "long_press_2", "long_press_3", "long_press_4", "long_press_5"]
PLAY_COLOURS = [0, 2, 10, 15, 7, 12, 4, 6, 8]
MENU_COLOURS = [0, 2, 15, 7, 12, 4, 6, 8]


def write(sprites, path, scale=3):
    gap = 6
    rows = [IMP, THREAD]
    cell_w = 77 * scale + gap
    cell_h = int(48 * scale * ASPECT) + gap
    per_row = 5
    lines = sum((len(r) + per_row - 1) // per_row for r in rows)
    sheet = Sheet(per_row * cell_w + gap, lines * cell_h + gap + 2 * (scale * 6 + gap), 8)
    line = 0
    for names in rows:
        for i, name in enumerate(names):
            s = sprites[name]
            ox = gap + (i % per_row) * cell_w
            oy = gap + (line + i // per_row) * cell_h
            sheet.sprite(s, ox, oy, scale, True, brick)
        line += (len(names) + per_row - 1) // per_row
    y = gap + line * cell_h
    for colours in (PLAY_COLOURS, MENU_COLOURS):
        for k, c in enumerate(colours):
            sheet.fill(gap + k * (scale * 8), y, gap + k * (scale * 8) + scale * 7, y + scale * 6, c)
        y += scale * 6 + gap
    sheet.write(path)


def previews(sprites, directory):
    """Every sprite at 4x (4:3) over brick, and at 1:1 over black, brick and grey."""
    names = list(sprites)
    layout([sprites[n] for n in names], os.path.join(directory, "all_43.png"), scale=4, per_row=7)
    for bg, colour in (("black", 0), ("grey", 7)):
        layout([sprites[n] for n in names], os.path.join(directory, "all_1x_%s.png" % bg), scale=1,
               aspect=False, per_row=10, background=(lambda x, y, c=colour: c))
    layout([sprites[n] for n in names], os.path.join(directory, "all_1x_brick.png"), scale=1, aspect=False,
           per_row=10)
