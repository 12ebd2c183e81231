"""What the raiders send by air and by water."""

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import DIE, Clip, runner
from models.kit.parts import BACKWARD, FORWARD, LEFT_AND_RIGHT, RIGHTWARD, glow, matte
from models.kit.rig import X, Y, Z
from models.units.raiders import masked_head

FOAM = matte(c.WHITE)


@runner.but(clips=(Clip("move", 4), DIE))
def creep_wasp(model):
    body = model.part(rig.bob(1.2), at=(0, 0, 46))
    body.ball(6.5, c.IRON)
    tail = body.part(rig.swing(6), at=(-4, 0, -2), turn=(0, -125, 0))
    tail.lathe([(2, 0), (7, 5), (8.2, 11), (6, 18), (1.5, 22)], c.YELLOW)
    for z, radius in ((6, 7.2), (13, 7.4)):
        tail.ring(radius, 1.7, c.VIOLET_DARK, at=(0, 0, z))
    tail.cone(2.2, 10, glow(c.POISON), at=(0, 0, 21))
    body.ball(6.2, c.RUST, at=(9, 0, 1))
    for side in LEFT_AND_RIGHT:
        body.ball((3, 2.6, 3.8), f.RAIDER_LIGHT, at=(12.4, side * 3.6, 2))
        body.tube([(10, side * 2, 6), (13, side * 4, 12), (18, side * 5, 12)], 0.8, c.IRON)
        body.tube([(2, side * 3, -4), (6, side * 6, -9), (3, side * 6, -14)], 1, c.IRON)
        wing = body.part(rig.swing(26 * side, X), at=(0, side * 3, 5), turn=(side * 28, 0, 0))
        wing.ball((5.5, 14, 0.8), c.ICE, at=(-1, side * 13, 0), turn=side * 10)
        wing.ball((3.6, 9, 0.8), c.SKY, at=(-8, side * 8, -1), turn=side * 42)


@runner.but(clips=(Clip("move", 6), DIE))
def creep_zeppelin(model):
    """A patched gasbag with a crew of two."""
    ship = model.part(rig.bob(1.6), at=(0, 0, 72))
    ship.lathe([(1, -42), (10, -33), (18, -15), (20, 3), (17, 22), (9, 34), (1, 38)], matte(c.VIOLET), turn=FORWARD)
    for x, radius in ((-16, 17.8), (3, 20), (22, 17)):
        ship.ring(radius, 1.3, c.RUST_LIGHT, at=(x, 0, 0), turn=FORWARD)
    ship.cone(7, 15, f.STEEL, at=(34, 0, 0), turn=FORWARD)
    for fin in ship.part(turn=BACKWARD).around(4):
        fin.plate([(12, 24), (23, 38), (22, 46), (3, 40)], 2, c.RUST, turn=RIGHTWARD)
    ship.box((30, 15, 10), f.TIMBER, taper=1.2, at=(3, 0, -36))
    for side in LEFT_AND_RIGHT:
        f.eye(ship, 4.6, glow(c.SPARK), c.IRON, at=(27, side * 11, 7), turn=(0, -25, side * 50))
        ship.box((10, 9, 1), matte(c.VIOLET_LIGHT), at=(-6, side * 10, 16.4), turn=(side * -32, -5, 0))
        f.horns(masked_head(ship, 5.5, c.RUST, at=(3 + side * 8, 0, -27)), 4, 5, at=(0, 0, 2))
        for x in (-12, 18):
            ship.tube([(x, side * 8, -32), (x, side * 11, -12)], 0.8, c.IRON)
    f.rotor(ship.part(at=(-18, 0, -35), turn=BACKWARD), 10, c.CREAM)


def _wake(model, length, width):
    """Foam that streams from the bow along both sides."""
    for side in LEFT_AND_RIGHT:
        for index in range(6):
            near, far = ((length * (1 - share * 2.2), side * width * (0.25 + share ** 0.5), 0)
                         for share in (index / 6, (index + 1) / 6))
            size = 4.6 - index * 0.6
            drift = rig.keyed("move", at={0: X * 0, 1: [b - a for a, b in zip(near, far)]})
            model.part(drift, at=near).ball((size * 1.6, size, size * 0.5), FOAM)


def _hull(part, length, width, height, paint, deck):
    outline = [(length, 0), (length * 0.45, width), (-length * 0.8, width), (-length, width * 0.6)]
    outline += [(x, -y) for x, y in outline[:0:-1]]
    part.plate(outline, height, paint, at=(0, 0, height / 2), scale=(0.94, 0.9, 1))
    part.plate(outline, 2.4, c.RUST_LIGHT, at=(0, 0, height))
    part.plate(outline, 2.4, deck, at=(0, 0, height + 0.4), scale=(0.86, 0.78, 1))


@runner
def creep_skiff(model):
    _wake(model, 26, 12)
    boat = model.part(rig.swing(6, X), rig.swing(4, Y, 0.25))
    _hull(boat, 28, 11, 8, c.RUST, f.PLANK)
    boat.tube([(26, 0, 8), (31, 0, 14), (29, 0, 20)], 2.6, c.CREAM, end=0.5)
    boat.cylinder(1.4, 50, f.DARK_TIMBER, at=(7, 0, 8))
    sail = boat.part(rig.swing(7, Z), at=(7, 0, 0), turn=14)
    sail.plate([(-1, 57), (-15, 45), (-27, 25), (-1, 22)], 1.6, matte(c.VIOLET), turn=RIGHTWARD)
    sail.plate([(2, 50), (2, 18), (18, 16)], 1.4, matte(c.CREAM), turn=RIGHTWARD)
    sail.gear(6, 2.6, c.CREAM, at=(-10, 0, 34), turn=RIGHTWARD)
    boat.ball(6, matte(c.VIOLET_DARK), at=(-17, 0, 11))
    f.horns(masked_head(boat, 6.5, c.RUST, at=(-17, 0, 19)), 5, 6, at=(0, 0, 2))


@runner
def creep_ironclad(model):
    """A paddle steamer in plate, with a gun."""
    _wake(model, 36, 20)
    ship = model.part(rig.swing(2.5, X))
    _hull(ship, 40, 17, 10, c.IRON, f.DARK_STEEL)
    ship.box((34, 24, 15), c.RUST, taper=0.78, at=(-10, 0, 18))
    ship.cone(4.5, 14, f.STEEL, at=(36, 0, 5), turn=FORWARD)
    for x in (-4, -18):
        f.chimney(ship, 3.8, 20, c.VIOLET_DARK, at=(x, 0, 25), turn=(0, -8, 0))
    turret = ship.part(at=(17, 0, 11))
    turret.dome((11, 11, 13), c.VIOLET)
    f.band(turret, 11.4, 0, 3, f.STEEL, studs=10)
    f.barrel(turret, 3.8, 19, c.IRON, at=(3, 0, 7), turn=(0, -28, 0))
    for side in LEFT_AND_RIGHT:
        f.wheel(ship, 11.5, 6, c.RUST_LIGHT, c.VIOLET, at=(-12, side * 19, 11))


@runner.but(clips=(Clip("move", 8), Clip("dive", 4, has_facings=False), DIE))
def creep_diver(model):
    """A submarine in the shape of an angler fish."""
    afloat = model.part(rig.only("move idle die"))
    _wake(afloat, 22, 17)
    fish = afloat.part(rig.swing(4, Y), rig.swing(4, Z))
    fish.dome((25, 16, 23), f.COPPER)
    for x, scale in ((-9, 0.93), (3, 1)):
        fish.tube([(x, 16 * scale * y, 23 * scale * z) for y, z in
                   ((-1, 0), (-0.87, 0.5), (-0.5, 0.87), (0, 1), (0.5, 0.87), (0.87, 0.5), (1, 0))], 1.5, c.VIOLET_DARK)
    fish.ball((10, 12.5, 5), f.HOLLOW, at=(16, 0, 5))
    for bearing in range(-60, 61, 30):
        fish.part(at=(13, 0, 1), turn=bearing).cone(2.2, 9, c.WHITE, at=(13, 0, 0))
    fish.plate([(-2, 21), (-10, 33), (-13, 24), (-20, 26), (-21, 11)], 2, c.VIOLET, turn=RIGHTWARD)
    fish.part(rig.swing(24, Z), at=(-23, 0, 0)).plate([(2, 2), (2, 8), (-15, 23), (-11, 9), (-16, 1)], 2.2, c.VIOLET,
                                                      turn=RIGHTWARD)
    fish.tube([(7, 0, 20), (10, 0, 36), (19, 0, 41), (26, 0, 37)], 1.5, f.DARK_STEEL)
    fish.ball(4.6, f.RAIDER_LIGHT, at=(27, 0, 34))
    for side in LEFT_AND_RIGHT:
        f.eye(fish, 4.4, glow(c.SPARK), f.BRASS, at=(14, side * 9.5, 14), turn=(0, -25, side * 45))
    dived = model.part(rig.only("dive"))
    dived.tube([(0, 0, 0), (1, 0, 10), (7, 0, 14), (12, 0, 12)], 1.5, f.DARK_STEEL)
    dived.ball(4.2, f.RAIDER_LIGHT, at=(13, 0, 9))
    for bubble in dived.part(rig.spin(45)).around(8, 13):
        bubble.ball((2.4, 4, 1), FOAM)
