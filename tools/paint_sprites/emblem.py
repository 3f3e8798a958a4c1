"""The small emblem (30x26): a steel-rimmed heater shield, red enamel with a light top, bearing a
Z piece of four bevelled blocks - the game's badge on the menu's stone base and in the opening
scene, both at (8,320).

It is seen through two palettes: the menu's, where colours 1, 3, 5, 9, 10, 11, 13 and 14 show
white (they are the menu items' colours, which the mouse test must not find here), and the
standard one. So it keeps to the colours that look the same in both."""
from sprite_png import TRANSPARENT

WIDTH, HEIGHT = 30, 26

# One letter a pixel; '.' is transparent. Light falls from the top left: the rim is white on
# the top and left, dark grey on the right and towards the point.
COLOURS = {".": TRANSPARENT, "K": 0, "R": 4, "L": 7, "D": 8, "r": 12, "W": 15}
SHARED_COLOURS = {0, 2, 4, 6, 7, 8, 12, 15}  # the same in the menu and the standard palette

GRID = """
KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK
KWWWWWWWWWWWWWWWWWWWWWWWWWWWLK
KWLLLLLLLLLLLLLLLLLLLLLLLLLLDK
KWLKKKKKKKKKKKKKKKKKKKKKKKKLDK
KWLKrrrrrrrrrrrrrrrrrrrrrrKLDK
KWLKRrWWWWDKWWWWDKRrRrRrRrKLDK
KWLKRRWLLLDKWLLLDKRRRRRRRRKLDK
KWLKRRWLLLDKWLLLDKRRRRRRRRKLDK
KWLKRRWLLLDKWLLLDKRRRRRRRRKLDK
KWLKRRDDDDDKDDDDDKRRRRRRRRKLDK
KWLKRRKKKKKKKKKKKKRRRRRRRRKLDK
KWLKRRRRRRRRWWWWDKWWWWDKRRKLDK
KWLKRRRRRRRRWLLLDKWLLLDKRRKLDK
.KWLKRRRRRRRWLLLDKWLLLDKRKLDK.
.KWLKRRRRRRRWLLLDKWLLLDKRKLDK.
..KWLKRRRRRRDDDDDKDDDDDKKLDK..
..KWLLKRRRRRKKKKKKKKKKKKLLDK..
...KLLLKRRRRRRRRRRRRRRKLLDK...
....KLLLKRRRRRRRRRRRRKLLDK....
.....KLLLKRRRRRRRRRRKLLDK.....
......KLLLKRRRRRRRRKLLDK......
.......KLLLKRRRRRRKLLDK.......
........KKLLKKRRKKLDKK........
..........KKLLKKDDKK..........
............KKLDKK............
..............KK..............
"""


def paint():
    """(width, height, pixels) with colour numbers and TRANSPARENT."""
    rows = GRID.strip().split("\n")
    assert len(rows) == HEIGHT and all(len(r) == WIDTH for r in rows), "the emblem is 30x26"
    pixels = [COLOURS[ch] for row in rows for ch in row]
    used = set(pixels) - {TRANSPARENT}
    assert used <= SHARED_COLOURS, "colours that differ between the palettes: %s" % sorted(used - SHARED_COLOURS)
    return WIDTH, HEIGHT, pixels
