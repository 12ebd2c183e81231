"""Props that grow or lie about."""

import math

import palette as c
from maps.props import prop
from models.kit import fittings as f
from models.kit.parts import glow, matte


def shade(colours, rng, low=0, high=1):
    """A matte paint from somewhere on a dark, middling, light scale."""
    along = rng.uniform(low, high) * 2
    index = min(int(along), 1)
    return matte(c.mix(colours[index], colours[index + 1], along - index))


def stone(part, region, rng, size, at=(0, 0, 0), squareness=0.7):
    turn, seed = rng.uniform(0, 360), rng.randrange(10)
    part.rock(size, shade(region.rock, rng, 0.2), seed, squareness, at=at, turn=turn)
    if region.snow and size[0] > 6:
        part.ball((size[0] * 0.85, size[1] * 0.85, size[2] * 0.42), matte(region.snow),
                  at=(at[0], at[1], at[2] + size[2] * 0.66), turn=turn)


def _crown(part, colour, rng, radius, z):
    part.ball((radius, radius, radius * 0.88), matte(colour), at=(0, 0, z))
    tiers = ((7, 0.72, -0.25, 0.54, 0), (5, 0.55, 0.38, 0.5, 0.14), (1, 0.1, 0.68, 0.48, 0.26))
    for count, out, rise, size, light in tiers:
        for spot in part.around(count, radius * out, z + radius * rise, rng.uniform(0, 90)):
            paint = matte(c.mix(colour, "#f2f58a", light * rng.uniform(0.7, 1.2)))
            spot.ball(radius * size * rng.uniform(0.85, 1.12), paint, at=(0, 0, rng.uniform(-2, 2)))


def _trunk(part, height):
    part.lathe([(8, -2), (5, 4), (4, height * 0.6), (4.5, height)], f.TIMBER, sides=12, bevel=0)


@prop(25, 70)
def oak(part, region, rng):
    _trunk(part, 28)
    _crown(part, shade(region.leaves, rng, 0.25).colour, rng, 24, 41)


@prop(25, 65)
def blossom(part, region, rng):
    _trunk(part, 28)
    _crown(part, rng.choice(("#eeb23c", "#e8963a", "#e9c648")), rng, 22, 39)


@prop(20, 80)
def pine(part, region, rng):
    _trunk(part, 16)
    colour = shade(region.leaves, rng, 0, 0.35).colour
    for tier in range(4):
        radius, z = 24 - tier * 4.8, 12 + tier * 14.5
        bough = part.part(at=(0, 0, z), turn=(rng.uniform(-4, 4), rng.uniform(-4, 4), rng.uniform(0, 90)))
        bough.lathe([(0.85, 0), (1, 2.5), (0.5, 15), (0.05, 27)], matte(c.mix(colour, region.leaves[2], tier * 0.12)),
                    sides=9, bevel=0, scale=(radius, radius, 1))
        if region.snow:
            bough.lathe([(0.8, 7), (0.84, 9), (0.5, 17), (0.05, 29)], matte(region.snow), sides=12, bevel=0,
                        scale=(radius, radius, 1))


@prop(14, 18)
def bush(part, region, rng):
    _crown(part, shade(region.leaves, rng, 0.4).colour, rng, 12, 6)
    if rng.random() < 0.4:
        for spot in part.around(6, 11.5, 13):
            spot.ball(1.7, c.CREAM, at=(rng.uniform(-3, 1), 0, rng.uniform(0, 2)))


@prop(19, 20)
def boulder(part, region, rng):
    stone(part, region, rng, (16, 13, 14), (0, 0, 5))
    stone(part, region, rng, (8, 7, 7), (16, 6, 2))
    stone(part, region, rng, (5, 4, 4), (-6, -16, 1))


@prop(11, 10)
def stump(part, region, rng):
    part.lathe([(11, -1), (8, 3), (7.5, 11)], f.TIMBER, sides=9)
    part.cylinder(6, 0.6, matte(region.snow or c.WOOD_LIGHT), at=(0, 0, 11))


@prop(9, 8)
def toadstools(part, region, rng):
    for at, size in (((0, 0, 0), 1), ((9, 4, 0), 0.65)):
        cap = part.part(at=at, scale=size)
        cap.cylinder(2.4, 7, matte(c.CREAM))
        cap.dome((7, 7, 5), matte("#e0654a"), at=(0, 0, 6))
        f.rivets(cap, 4.3, 9.4, 5, matte(c.CREAM))


@prop(14, 50)
def cactus(part, region, rng):
    green, height = shade(region.leaves, rng, 0, 0.55), rng.choice((32, 42))
    part.cylinder(6.5, height, green, sides=8)
    part.ball(6.2, green, at=(0, 0, height))
    for side, z in ((1, 12), (-1, 20)):
        part.tube([(0, 0, z), (0, side * 10, z), (0, side * 14, z + 4), (0, side * 14, z + 15)], 4, green)
        part.ball(4, green, at=(0, side * 14, z + 15))
    part.rock(2.6, matte("#ff8fa8"), at=(0, 0, height + 6))


@prop(24, 70)
def hoodoo(part, region, rng):
    for radius, z in ((23, 6), (18, 22), (13, 37), (18, 52))[:rng.choice((3, 4, 4))]:
        stone(part, region, rng, (radius, radius * 0.9, 10.5), (rng.uniform(-2, 2), 0, z), 0.45)


@prop(16, 55)
def dead_tree(part, region, rng):
    bark = matte(c.mix(c.WOOD_DARK, region.rock[0], 0.6))
    part.tube([(0, 0, -2), (2, 1, 16), (-2, 0, 34), (3, 2, 58)], 6.5, bark, end=1)
    for index, spot in enumerate(part.around(4, start=rng.uniform(0, 90))):
        spot.tube([(0, 0, 0), (11, 0, 5), (15, 3, 14), (21, 2, 20)], 3, bark, end=0.6, at=(0, 0, 14 + index * 7),
                  scale=1.1 - index * 0.13)


@prop(24, 45)
def basalt(part, region, rng):
    for spot in [part, *part.around(6, 15)]:
        height = 46 if spot is part else rng.choice((10, 18, 26, 34))
        spot.cylinder(8.5, height, shade(region.rock, rng, 0.2), sides=6)


def _shards(part, rng, paints):
    for index, spot in enumerate([part, *part.around(4, 5)]):
        spot.lathe([(3.5, -3), (5.5, 20), (0.3, 29)], paints[index % 2], sides=6, bevel=0.4,
                   turn=(0, rng.uniform(22, 42) if index else 4, 0), scale=rng.uniform(0.5, 0.8) if index else 1)


@prop(13, 26)
def ice(part, region, rng):
    _shards(part, rng, ("#8fdcf8", "#c4f0ff"))


@prop(13, 26)
def crystals(part, region, rng):
    _shards(part, rng, (c.VIOLET_LIGHT, "#9a62d8"))


@prop(24, 40)
def vent(part, region, rng):
    part.lathe([(25, -1), (15, 10), (11, 20), (8, 20), (7, 16)], shade(region.rock, rng), sides=9)
    part.dome((8, 8, 4), glow(c.FIRE), at=(0, 0, 17))
    f.puff(part, 7, matte(c.STONE), at=(3, 0, 36))


@prop(24, 20)
def ribs(part, region, rng):
    part.tube([(-26, 0, 1), (22, 0, 2)], 2.4, matte(c.CREAM))
    for x, size in ((-16, 13), (-5, 18), (6, 20), (17, 16)):
        f.horns(part, 0, 12, matte(c.CREAM), at=(x, 0, 1), scale=(0.7, size / 11, size / 12))


@prop(20, 22)
def scrap(part, region, rng):
    part.gear(17, 5, matte(c.mix(c.RUST_LIGHT, region.rock[1], 0.45)), at=(0, 0, 6), turn=(62, 0, 0))
    part.cylinder(5, 9, f.DARK_STEEL, at=(0, 3.5, 4), turn=(62, 0, 0))
    part.gear(9, 3, f.DARK_STEEL, at=(15, -13, 2), turn=(12, 8, 0))
    stone(part, region, rng, (8, 7, 6), (-13, 6, 1))


@prop(0)
def tuft(part, region, rng):
    paint = matte(c.mix(shade(region.leaves, rng, 0.55).colour, region.ground[1], 0.4))
    for spot in part.around(4, 1.6):
        spot.lathe([(1.5, 0), (1.2, 4), (0.1, 9)], paint, sides=5, bevel=0, turn=(0, rng.uniform(8, 38), 0),
                   scale=rng.uniform(0.7, 1.1))


@prop(0)
def flowers(part, region, rng):
    petal = matte(rng.choice((c.WHITE, c.WHITE, "#ffe36a", "#ffc2d4")))
    for _ in range(rng.randint(3, 6)):
        x, y = rng.gauss(0, 9), rng.gauss(0, 9)
        part.gear(3, 1, petal, teeth=5, at=(x, y, 3), turn=(rng.uniform(-20, 20), 0, 0))
        part.ball(1.1, matte(c.BRASS), at=(x, y, 3.6))


@prop(0)
def pebbles(part, region, rng):
    for index in range(3):
        size = 5 - index * 1.2
        stone(part, region, rng, (size, size * 0.8, size * 0.7), (7 * math.cos(index * 2), 7 * math.sin(index * 2), 0))


@prop(0)
def drift(part, region, rng):
    part.dome((15, 10, 4), matte(region.snow))
    part.dome((9, 7, 3), matte(region.snow), at=(11, 5, 0))


@prop(0)
def embers(part, region, rng):
    pebbles(part, region, rng)
    part.rock(2.6, glow(c.FIRE), at=(0, 0, 1))


@prop(0)
def lilies(part, region, rng):
    pad = [(0, 0)] + [(math.cos(step * 0.48), math.sin(step * 0.48)) for step in range(13)]
    for at, radius in (((0, 0, 1), 8), ((14, 5, 1), 5.5), ((3, -14, 1), 4.5)):
        part.plate(pad, 0.1, shade(region.leaves, rng, 0.5), at=at, turn=rng.uniform(0, 360), scale=radius)
    if rng.random() < 0.5:
        part.gear(4, 2, matte("#ffc2d4"), teeth=6, at=(0, 0, 3))
        part.ball(1.6, matte(c.YELLOW), at=(0, 0, 4))


@prop(0)
def reeds(part, region, rng):
    for spot in part.around(5, 3):
        stem = spot.part(turn=(0, rng.uniform(3, 20), 0), scale=rng.uniform(0.7, 1.15))
        stem.cylinder(1, 15, shade(region.leaves, rng, 0.4), top=0.5, sides=12)
        stem.ball((1.5, 1.5, 3.5), f.TIMBER, at=(0, 0, 16))
