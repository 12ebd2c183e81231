"""Each function paints one frame. `time` runs from 0 towards 1 over the frames of its animation."""

import math
import random

from shapely.geometry import LineString, Polygon

import palette as p
from interface.canvas import FIRE, GOLD, GREEN, ICE, enamel
from interface.geometry import disc, grow, move, oval, path, polar, rect, soften, star, union


def dust(c, time):
    """Where a bullet strikes the ground, which is the picture's centre."""
    rng = random.Random(1)
    for _ in range(5):
        angle, reach = rng.uniform(-50, 50), rng.uniform(7, 19) * time ** .5
        size = rng.uniform(3, 5) * math.sin(math.pi * (.15 + time * .85))
        c.fill(disc(*polar(24, 24, reach, angle), size), (p.CREAM, p.WOOD_LIGHT), .9 - time * .5)
    for side in (-1, -.4, .7):
        c.fill(disc(24 + side * 17 * time, 23 - 52 * time * (1 - time), 1.4), p.WOOD_DARK, 1 - time ** 3)


def _zigzag(start, end, steps, swing, rng):
    line = LineString([start, end])
    across = ((start[1] - end[1]) / line.length, (end[0] - start[0]) / line.length)
    points = [start]
    for step in range(1, steps):
        on_line, off = line.interpolate(step / steps, normalized=True), swing * rng.uniform(.2, 1) * (-1) ** step
        points.append((on_line.x + across[0] * off, on_line.y + across[1] * off))
    return LineString([*points, end])


def _electric(c, line, width):
    c.fill(line.buffer(width * 2), p.BLUE, .75, blur=width * .9)
    c.fill(line.buffer(width, join_style=2), p.ICE)
    c.fill(line.buffer(width * .45, join_style=2), p.WHITE)


def bolt(c, time):
    """Runs from the left edge to the right; the game stretches it."""
    rng = random.Random(time)
    _electric(c, _zigzag((3, 24), (157, 24), 7, 15, rng), 1)
    _electric(c, _zigzag((3, 24), (157, 24), rng.choice((8, 9, 10)), 11, rng), 2.3)


def crackle(c, time):
    rng = random.Random(time)
    for index in range(3):
        angle = index * 120 + time * 170
        _electric(c, _zigzag(polar(32, 32, 12, angle), polar(32, 32, 26, angle + 55), 4, 5, rng), 1.3)


def flames(c, time):
    """Stands on the bottom edge."""
    def tongue(x, width, height, phase):
        beat = math.tau * (time + phase)
        tip, top = x + math.sin(beat) * 5, 68 - height * (1 + .14 * math.cos(beat))
        waist = (68 + top) / 2
        return path(f"M{x} 68 C{x - width * 1.5} 68 {x - width} {waist} {tip} {top} "
                    f"C{tip + 2} {waist - 6} {x + width * 2} 66 {x} 68 Z")
    blaze = union([tongue(17, 11, 38, .3), tongue(31, 15, 56, 0), tongue(45, 10, 42, .62)])
    c.fill(blaze.buffer(1.2), p.RED)
    c.fill(blaze, (p.FIRE, p.ORANGE))
    c.fill(grow(blaze, .66, 32, 66), (p.ORANGE_LIGHT, p.SPARK))
    for x, phase in ((16, 0), (47, .5)):
        age = (time + phase) % 1
        c.fill(disc(x, 28 - 24 * age, 2.6 * (1 - age) + .2), p.ORANGE_LIGHT)


def frost_patch(c, seed):
    rng = random.Random(seed)
    corners = [polar(0, 0, rng.uniform(19, 27), 40 * index) for index in range(9)]
    sheet = soften(Polygon([(30 + x, 17 + y / 2) for x, y in corners]), 2)
    c.fill(sheet.buffer(1.5), p.WHITE, .8, blur=1)
    c.fill(sheet, (p.ICE, p.SKY))
    for x in (rng.uniform(20, 26), rng.uniform(32, 38)):
        c.fill(LineString([(x - 6, 22), (x + 6, 12)]).buffer(rng.uniform(.8, 2)), p.WHITE, .8, within=sheet)


def ice_block(c):
    """Clear enough to show who is inside."""
    faces = (("M4 22 L36 34 L35 80 L6 66 Z", p.ICE, .55), ("M36 34 L68 20 L66 65 L35 80 Z", p.BLUE, .45),
             ("M4 22 L20 8 L42 3 L68 20 L36 34 Z", p.WHITE, .7))
    for outline, colour, opacity in faces:
        c.fill(path(outline), colour, opacity)
        c.fill(path(outline).boundary.buffer(.9), p.WHITE, .9)
    block = union(path(outline).buffer(.5) for outline, *_ in faces)
    c.fill(block.buffer(1.6) - block, ICE.edge)
    for shift, width in ((0, 2.4), (11, 1)):
        c.fill(LineString([(11, 46 + shift), (28, 37 + shift)]).buffer(width), p.WHITE, .8)


def _rising(time, starts):
    """(x, age) of things that take turns to rise."""
    return [(x, (time + index / len(starts)) % 1) for index, x in enumerate(starts)]


def healing(c, time):
    for x, age in _rising(time, (14, 40, 24, 48)):
        cross = rect(-7, -2.4, 7, 2.4, 1) | rect(-2.4, -7, 2.4, 7, 1)
        c.solid(move(grow(cross, .2 + math.sin(math.pi * age) * .8, 0, 0), x, 58 - 50 * age), GREEN, 1.5, 1.2)


def fumes(c, time):
    for x, age in _rising(time, (12, 34, 22, 38)):
        c.solid(disc(x, 42 - 36 * age, 1 + 3.6 * math.sin(math.pi * age)), enamel(p.POISON), 1.5, 1)


def snow(c, time):
    for x, age in _rising(time, (10, 36, 22, 40)):
        size = 1.5 + 4 * math.sin(math.pi * age)
        c.solid(star(x, 8 + 34 * age, size, size * .45, 6), ICE, 1, .8)


def daze(c, time):
    for index in range(3):
        x, y = polar(0, 0, 24, 120 * (index + time))
        c.solid(star(36 + x, 20 + y * .36, 8 + y / 12, 4 + y / 24, radius=.6), GOLD, 1.5, 1.3)


def bubble(c):
    ball = oval(44, 40, 41, 37)
    c.fill(ball, p.SKY, .28)
    c.fill(ball - ball.buffer(-5), p.ICE, .7, blur=2)
    c.fill(ball.boundary.buffer(1), p.WHITE, .9)
    c.glint(24, 18, 9)


def fury(c):
    for y in (38, 8):
        c.solid(move(path("M50 0 L88 30 L88 54 L50 26 L12 54 L12 30 Z", 3), 0, y), FIRE, 5)
