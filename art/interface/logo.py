"""The game's name on its wall of tin, and the window's icon."""

import palette as p
from interface import icons
from interface.canvas import BRASS, NIGHT, ORANGE, STEEL, TEAL, Paint
from interface.fonts import letter_shape
from interface.geometry import both_sides, cog, disc, move, path, rect, ring, soften, turn, union

# Letter, centre, size and tilt.
LETTERS = [("T", 128, 190, -5), ("I", 222, 160, -3), ("N", 312, 160, -2), ("W", 458, 176, 0), ("A", 590, 160, 2),
           ("L", 700, 160, 3), ("L", 794, 168, 5)]
HOT = Paint(p.SPARK, p.mix(p.ORANGE_LIGHT, p.ORANGE, .55), p.ORANGE_DARK)
DEPTH = 13


def _wall(c):
    merlons = union(rect(x, 108, x + 62, 160, 7) for x in range(50, 820, 94))
    wall = soften(rect(36, 138, 878, 318, 20) | merlons, 5)
    c.solid(wall, TEAL, 7, 3)
    c.fill(rect(70, 170, 844, 300, 40), NIGHT, .55, 22, wall)
    seams = [rect(40, y, 874, y + 3) for y in (196, 254)]
    seams += [rect(x + row % 2 * 47, y, x + row % 2 * 47 + 3, y + 58) for row, y in enumerate((140, 197, 255))
              for x in range(80, 830, 94)]
    c.fill(union(seams) & wall, p.TEAL_DARK, .55)
    for x in range(81, 860, 94):
        c.rivet(x, 125, 5)
    c.solid(rect(20, 302, 894, 334, 13), BRASS, 5, 3)
    for x in range(44, 890, 59):
        c.rivet(x, 317, 5)


def _gatehouse(c):
    for x, y, radius, paint in ((338, 112, 62, ORANGE), (578, 108, 68, BRASS)):
        c.solid(cog(x, y, radius, 9) - disc(x, y, radius * .2), paint, 5, 3)
        c.fill(ring(x, y, radius * .55, radius * .48), paint.dark, .5)
    c.solid(path("M460 10 C480 2 496 22 524 12 L514 27 L524 42 C496 52 480 32 460 40Z", 1.5), ORANGE, 3, 2.5)
    c.solid(rect(453, 8, 461, 70, 4), STEEL, 2, 2.5)
    keep = both_sides(path("M392 56 H420 V72 H440 V56 H458 V150 H404 V102 L392 92Z"), 457)
    c.solid(soften(keep, 4), STEEL, 6, 3)
    c.hollow(rect(447, 84, 467, 124, 10), NIGHT, 2)


def logo(c):
    with c.outlined(7, 6):
        _gatehouse(c)
        _wall(c)
    for index, (letter, x, size, tilt) in enumerate(LETTERS):
        baseline = 272 + abs(x - 457) ** 2 / 16000
        face = turn(letter_shape(letter, x, baseline, size).buffer(3), tilt, x, baseline)
        block = union(move(face, step * .25, step) for step in range(DEPTH + 1))
        paint = STEEL if index < 3 else HOT
        c.fill(block.buffer(6.5), p.INK)
        c.fill(block, p.mix(paint.dark, p.INK, .15))
        c.solid(face, paint, 6, 0)
        c.fill(face.buffer(-5) & turn(rect(x - 120, 0, x + 120, baseline - size * .42), -8, x, baseline), p.WHITE, .25)


def window_icon(c):
    body = rect(10, 8, 246, 244, 52)
    c.solid(body, ORANGE, 9, 6)
    c.solid(cog(128, 124, 106, 10), STEEL, 6, 4)
    c.hollow(disc(128, 124, 72), (p.INK, NIGHT), 6)
    c.stamp(icons.tower, 128, 122, 140)
