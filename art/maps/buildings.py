"""Props that someone built."""

import math

import palette as c
from maps import nature
from maps.props import prop
from models.kit import fittings as f
from models.kit.parts import FORWARD, LEFT_AND_RIGHT, RIGHTWARD, glow, matte

MASONRY = (c.STONE_DARK, c.STONE, c.STONE_LIGHT)
PLASTER = matte(c.CREAM)
GATE_TOWER_OFFSET = 58
WALL_PANEL = 30


def _window(part, **where):
    frame = part.part(**where)
    frame.box((2, 10, 11), f.DARK_TIMBER)
    for y in (-2, 2):
        frame.box((2.4, 3.2, 8), glow(c.BRASS_LIGHT), at=(0, y, 0))


def _courses(part, rng, radius, rows, count=10):
    """A round wall of separate stones, ten points to a row."""
    part.cylinder(radius - 3, rows * 10, matte(c.STONE_DARK))
    for row in range(rows):
        for spot in part.around(count, radius - 4, 5 + row * 10, start=row * 180 / count):
            spot.box((9, radius * 6.1 / count, 9.8), nature.shade(MASONRY, rng, 0.45))


def _cap(part, region, radius, height, paint, z):
    """A pointed tin roof in three overlapping skirts."""
    for tier in range(3):
        share = 1 - tier / 3
        part.cylinder(radius * share, height / 3 + 1, matte(region.snow) if region.snow and tier else paint,
                      top=max(0.5, radius * (share - 0.4)), at=(0, 0, z + height * tier / 3))


@prop(58, 110)
def gate(part, region, rng):
    """The gate to defend. The road comes to it from +x."""
    arch = [(-30 * math.cos(a * math.pi / 8), 34 + 22 * math.sin(a * math.pi / 8)) for a in range(9)]
    face = part.part(turn=90)
    face.plate([(-46, 0), (-30, 0), *arch, (30, 0), (46, 0), (46, 72), (-46, 72)], 20, PLASTER, turn=RIGHTWARD)
    for index, (y, z) in enumerate([(-30, 8), (-30, 21), *arch, (30, 21), (30, 8)]):
        lean = min(max(index - 2, 0), 8) * -22.5
        part.box((24, 9, 12), nature.shade(MASONRY, rng, 0.3, 0.7), at=(0, y * 1.1, z + 1), turn=(lean, 0, 0))
    for index in range(6):
        part.box((4, 9.8, 58), c.ORANGE if index % 2 else c.mix(c.ORANGE, c.ORANGE_LIGHT, 0.3),
                 at=(2, index * 10 - 25, 29))
    for z in (11, 35):
        part.box((3, 60, 4.5), c.TEAL_DARK, at=(4, 0, z))
        for y in range(-25, 26, 10):
            part.ball(1.4, f.BRASS, at=(5.6, y, z))
    part.box((27, 96, 7), c.TEAL, at=(0, 0, 74))
    for y in (-32, -16, 0, 16, 32):
        part.box((6, 10, 10), c.TEAL, at=(10.5, y, 81))
    part.gear(15, 5, f.BRASS, at=(15, 0, 73), turn=FORWARD)
    part.dome((7, 7, 4), c.ORANGE, at=(17.5, 0, 73), turn=FORWARD)
    for side in LEFT_AND_RIGHT:
        turret(part.part(at=(0, side * GATE_TOWER_OFFSET, 0)), region, rng)


@prop(26, 120)
def turret(part, region, rng):
    _courses(part, rng, 24, 3)
    part.cylinder(20, 44, c.TEAL, at=(0, 0, 30))
    f.band(part, 21.5, 30, 5, c.TEAL_DARK, studs=14)
    part.lathe([(20, 68), (25, 75), (25, 86)], PLASTER)
    for spot in part.around(8, 24.6, 80.5):
        spot.box((2, 5, 7), c.TEAL_DARK)
    part.plate([(-8, 68), (-8, 40), (0, 46), (8, 40), (8, 68)], 1.5, c.ORANGE, at=(21.5, 0, 0), turn=(90, 0, 90))
    part.gear(5, 1.5, c.CREAM, at=(22.6, 0, 57), turn=FORWARD)
    _cap(part, region, 30, 36, c.ORANGE, 86)
    f.pennant(part, 22, c.TEAL_LIGHT, 20, at=(0, 0, 119), turn=140)


@prop(20, 50)
def wall(part, region, rng):
    """One panel of the tin wall, running along y."""
    for y in (-7.5, 7.5):
        part.box((19, 14.8, 14), nature.shade(MASONRY, rng, 0.45), at=(0, y, 7))
    tin = rng.choice((c.TEAL, c.TEAL, c.mix(c.TEAL, c.TEAL_LIGHT, 0.5), c.mix(c.TEAL, c.TEAL_DARK, 0.3), c.TIN))
    height = rng.choice((32, 35, 38))
    part.box((9, WALL_PANEL, height), tin, at=(0, 0, 14 + height / 2))
    for y in (-9, -3, 3, 9):
        part.cylinder(2.6, height + 2, tin, at=(3.6, y, 14))
    part.box((15, WALL_PANEL, 4), c.TEAL_DARK, at=(0, 0, 36))
    for y in (-8, 0, 8):
        part.ball(1.4, f.BRASS, at=(7.6, y, 36))
    part.box((15, 6, 46), PLASTER, at=(0, WALL_PANEL / 2, 34))
    part.ball(4.4, c.ORANGE, at=(0, WALL_PANEL / 2, 59))


@prop(42, 65)
def house(part, region, rng):
    roof = rng.choice((c.ORANGE, c.TEAL, "#e8693a"))
    part.box((56, 46, 8), matte(c.STONE), at=(0, 0, 4))
    part.plate([(-21, 0), (21, 0), (21, 34), (0, 55), (-21, 34)], 52, PLASTER, turn=(90, 0, 90))
    part.box((54, 44, 3), f.TIMBER, at=(0, 0, 32))
    for side in LEFT_AND_RIGHT:
        for x in (-25, 25):
            part.box((4.5, 4.5, 26), f.TIMBER, at=(x, side * 20, 19))
        slope = part.part(at=(0, 0, 59), turn=(side * -44, 0, 0))
        slope.box((62, 40, 3), roof, at=(0, side * 19, 0))
        for x in range(-28, 29, 8):
            slope.tube([(x, 0, 1), (x, side * 40, 1)], 2.2, roof)
        if region.snow:
            slope.box((64, 28, 7), matte(region.snow), bevel=3, at=(0, side * 12, 3))
        for x in (-11, 11):
            _window(part, at=(x, side * 21, 20), turn=90)
    part.tube([(-33, 0, 60), (33, 0, 60)], 3.2, c.CREAM)
    part.box((3, 13, 22), c.TEAL_DARK, at=(26, -7, 15))
    _window(part, at=(26, 9, 20))
    f.eye(part, 4, glow(c.BRASS_LIGHT), f.BRASS, at=(26, 0, 42))
    f.chimney(part, 4, 24, f.COPPER, None, at=(-14, 11, 46))
    f.puff(part, 5, at=(-14, 11, 78))


@prop(40, 125)
def windmill(part, region, rng):
    _courses(part, rng, 29, 2, 12)
    part.cylinder(25, 54, PLASTER, top=17, sides=8, at=(0, 0, 20))
    part.cylinder(28, 3, f.TIMBER, sides=8, at=(0, 0, 20))
    part.box((4, 13, 19), c.TEAL_DARK, at=(29, 0, 9))
    for spot in part.around(4, 20, 45):
        _window(spot, turn=(0, -8, 0))
    _cap(part, region, 24, 28, c.TEAL, 73)
    hub = part.part(at=(27, 0, 76), turn=(0, 82, 0))
    hub.cylinder(4.5, 18, f.BRASS, at=(0, 0, -14))
    for sail in hub.around(4, start=28):
        sail.box((56, 3, 3), f.DARK_TIMBER, at=(28, 0, 0))
        for index in range(4):
            sail.box((10, 15, 1.6), c.CREAM if index % 2 else c.ORANGE, at=(19 + index * 10.2, 8.5, 0))


@prop(26, 85)
def water_tank(part, region, rng):
    for corner in part.around(4, start=45):
        corner.tube([(20, 0, 0), (14, 0, 40)], 2.6, f.TIMBER)
        corner.tube([(19, 0, 6), (0, 15, 34)], 1.5, f.PLANK)
    part.cylinder(20, 28, f.COPPER, at=(0, 0, 38))
    for z in (40, 59):
        f.band(part, 20.8, z, 3.5, c.TEAL_DARK, studs=14)
    _cap(part, region, 24, 18, c.TEAL, 66)


@prop(48, 45)
def ruin(part, region, rng):
    for wing, heights in ((part.part(at=(-26, -26, 0)), (5, 5, 3, 2, 1)),
                          (part.part(at=(-26, -10, 0), turn=90), (4, 2, 3, 1))):
        for column, rows in enumerate(heights):
            for row in range(rows):
                wing.box((15, 12, 9.6), nature.shade(MASONRY, rng, 0.3), turn=rng.uniform(-5, 5),
                         at=(column * 15.4 + row % 2 * 4, 0, 4.8 + row * 9.8))
    for _ in range(9):
        part.box((15, 15, 2), nature.shade(MASONRY, rng, 0.4), turn=rng.uniform(-8, 8),
                 at=(rng.randint(-1, 2) * 16 + 4, rng.randint(-1, 2) * 16 + 4, rng.uniform(0, 0.8)))
    nature.scrap(part.part(at=(4, 2, 0), turn=40), region, rng)


@prop(24, 25)
def crates(part, region, rng):
    for at, turn in (((0, 0, 8), 0), ((3, 18, 8), 12), ((1, 8, 24), -15)):
        crate = part.part(at=at, turn=turn)
        crate.box((15, 15, 15), f.PLANK)
        for z in (-6.5, 6.5):
            crate.box((16.5, 16.5, 2.6), f.TIMBER, at=(0, 0, z))
    part.lathe([(6.5, 0), (8, 6), (8, 12), (6.5, 18)], c.TEAL, at=(8, -18, 0))
    part.ring(8, 0.9, f.BRASS, at=(8, -18, 9))


@prop(18, 28)
def haystack(part, region, rng):
    for z, radius in ((0, 18), (9, 14.5), (18, 9.5)):
        part.dome((radius, radius, 15), matte(c.mix("#dcae48", "#f6dc7a", z / 18)), at=(0, 0, z))
    part.cylinder(1.3, 40, f.TIMBER)


@prop(7, 42)
def lamp(part, region, rng):
    part.lathe([(4.5, 0), (3.5, 5), (1.6, 7), (1.6, 32)], c.TEAL_DARK)
    part.box((6, 6, 8), glow(c.BRASS_LIGHT), taper=1.3, at=(0, 0, 36))
    part.cone(7.5, 6, c.TEAL_DARK, sides=4, at=(0, 0, 40))


@prop(14, 60)
def totem(part, region, rng):
    """The raiders' way-mark."""
    nature.stone(part, region, rng, (12, 11, 7))
    part.cylinder(2.2, 52, f.DARK_TIMBER)
    part.tube([(2, -14, 44), (2, 14, 44)], 1.6, f.DARK_TIMBER)
    rag = [(-11, 44), (-11, 16), (-5, 22), (0, 12), (5, 21), (11, 15), (11, 44)]
    part.plate(rag, 1.4, matte(c.VIOLET), at=(3.4, 0, 0), turn=(90, 0, 90))
    part.gear(6, 1.4, c.RUST_LIGHT, teeth=6, at=(4.6, 0, 33), turn=FORWARD)
    part.dome((7, 7, 10), c.RUST, at=(0, 0, 49))
    f.horns(part, 5, 8, at=(0, 0, 53))


@prop(38, 45)
def tent(part, region, rng):
    part.cylinder(32, 14, matte(c.RUST), top=29, sides=8)
    part.lathe([(35, 13), (15, 29), (2, 47)], matte(c.mix(c.VIOLET, c.STONE, 0.25)), sides=8)
    for rib in part.around(8, start=22.5):
        rib.tube([(36, 0, 13), (15.5, 0, 29.5), (2, 0, 47)], 1.2, f.PLANK)
    part.plate([(-10, 0), (10, 0), (0, 22)], 6, f.HOLLOW, at=(29, 0, 0), turn=(80, 0, 90))
    f.pennant(part, 18, c.RUST_LIGHT, at=(0, 0, 44))


@prop(0)
def boat(part, region, rng):
    for scale, z, paint in ((1, 4, c.TEAL), (1.06, 8.5, c.CREAM), (0.86, 9, f.DARK_TIMBER)):
        part.plate([(-22, -9), (-4, -12), (14, -9), (28, 0), (14, 9), (-4, 12), (-22, 9)], 8 if z < 5 else 2, paint,
                   at=(0, 0, z), scale=(scale, scale, 1))
    part.box((6, 20, 2), f.PLANK, at=(-12, 0, 10.5))
    f.pennant(part, 54, c.ORANGE, 11, at=(6, 0, 8), turn=180)
    part.plate([(4, 17), (4, 52), (-24, 17)], 1.4, matte(c.WHITE), turn=RIGHTWARD)


def fence(part, start, end):
    part.box((4, 4, 18), f.TIMBER, at=(*start, 8))
    for z in (6.5, 13):
        part.tube([(0, 0, z), (*(end - start).round(), z)], 1.4, f.PLANK, at=(*start, 0))


def bridge_span(part, rng, width, has_posts):
    """Nine points of a bridge along x. Its deck is level with the road, as those who cross it are."""
    part.box((8.6, width + rng.choice((0, 3, 5)), 4), nature.shade((c.WOOD, c.WOOD_LIGHT, "#ecc68c"), rng, 0.3, 0.8),
             at=(0, 0, -0.4))
    for side in LEFT_AND_RIGHT:
        part.box((11, 4, 4), f.TIMBER, at=(0, side * width / 2, 11))
        part.box((11, 5, 6), f.DARK_TIMBER, at=(0, side * (width / 2 - 3), -5))
        if has_posts:
            part.cylinder(4, 34, f.TIMBER, at=(0, side * width / 2, -18))
            part.dome(4.8, c.TEAL, at=(0, side * width / 2, 16))
