"""The towers that do more than shoot straight."""

import math

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import DIE, Clip, fixture, tower
from models.kit.parts import BACKWARD, FORWARD, LEFT_AND_RIGHT, RIGHTWARD, glow, matte, sideways
from models.kit.rig import X, Y, Z

# A tower with no head to turn needs a quarter of the frames.
fixed_tower = tower.but(clips=(Clip("idle", 8, has_facings=False), Clip("fire", 6, has_facings=False), DIE))
turret = tower.but(clips=(Clip("idle", 4), Clip("fire", 6), DIE))
ARC = glow("#8ff3ff")
FLAME = [(0.1, 0), (0.42, 0.35), (0.5, 0.7), (0.36, 1.2), (0.02, 2.3)]


def crystal(part, radius, height, paint=c.ICE, **where):
    part.lathe([(radius * 0.7, 0), (radius, height * 0.68), (0.1, height)], paint, sides=5, bevel=0.3, **where)


def snowflake(part, radius, paint, **where):
    for arm in part.part(**where).around(6):
        arm.box((radius, radius * 0.17, radius * 0.15), paint, at=(radius / 2, 0, 0))
        for side in LEFT_AND_RIGHT:
            twig = arm.part(at=(radius * 0.55, 0, 0), turn=side * 50)
            twig.box((radius * 0.38, radius * 0.14, radius * 0.14), paint, at=(radius * 0.19, 0, 0))


def zigzag(part, length, thickness, paint, **where):
    """A bolt of lightning along +x, drawn in the upright plane."""
    bends = ((0, 0), (0.3, 0.16), (0.42, -0.12), (0.7, 0.13), (0.8, -0.08), (1, 0.03))
    bolt = part.part(**where)
    for (x, z), (next_x, next_z) in zip(bends, bends[1:]):
        bolt.tube([(x * length, 0, z * length), (next_x * length, 0, next_z * length)], thickness * (1.1 - x * 0.7), paint)


@fixed_tower.but(portrait=True)
def tower_barracks(model):
    """A toy fort. In "fire" its doors open to let a guard out."""
    f.plinth(model, 34)
    model.box((38, 42, 30), c.CREAM, at=(0, 0, 24))
    model.box((40, 44, 6), c.TEAL_DARK, at=(0, 0, 12))
    model.box((44, 48, 5), c.TEAL, at=(0, 0, 40))
    for x in (-18, 0, 18):
        for y in (-20, 0, 20):
            if x or y:
                model.box((9, 9, 8), c.TEAL, at=(x, y, 46))
    model.cylinder(11, 16, c.CREAM, at=(-2, 0, 42))
    model.cylinder(16, 14, c.ORANGE, top=1, sides=8, at=(-2, 0, 57))
    f.pennant(model, 16, c.TEAL_LIGHT, 18, at=(-2, 0, 68), turn=45)
    f.eye(model.part(at=(-2, 0, 53), turn=-45), 3, glow(c.BRASS_LIGHT), f.BRASS, at=(10.5, 0, 0))

    model.box((4, 25, 26), f.BRASS, at=(18.5, 0, 22))
    model.box((2, 20, 22), f.HOLLOW, at=(20, 0, 20.5))
    model.box((12, 22, 4), f.TIMBER, at=(27, 0, 8), turn=(0, 16, 0))
    for side in LEFT_AND_RIGHT:
        opening = rig.keyed("fire", turn={0: 50 * side, 0.2: 105 * side, 0.65: 105 * side, 1: 0})
        door = model.part(opening, at=(21.5, side * 10, 20.5))
        door.box((2.4, 9.8, 22), c.ORANGE, at=(0, side * -5, 0))
        door.ball(1.4, f.BRASS, at=(1.5, side * -8, 0))
    crest = model.part(at=(0, -21.5, 26), turn=RIGHTWARD)
    for lean in (-42, 42):
        crest.box((3, 30, 1.5), f.STEEL, turn=lean)
    crest.plate([(-8, 8), (8, 8), (8, -2), (0, -10), (-8, -2)], 5, c.TEAL)
    crest.gear(4.6, 7, f.BRASS, at=(0, 1, 0))


@fixed_tower.but(portrait=True)
def tower_frost(model):
    """An ice box that has frozen over, with a snowflake for a fan."""
    f.plinth(model)
    model.lathe([(19, 9), (23, 16), (23, 28), (17, 37)], c.TEAL)
    f.band(model, 23.4, 17, 5, c.TIN_LIGHT, studs=12, stud_paint=f.DARK_STEEL)
    model.dome((22, 22, 9), matte(c.WHITE), at=(0, 0, 33))
    for index, spot in enumerate(model.around(11, 21, 34)):
        spot.ball((4, 6, 3), matte(c.WHITE))
        spot.cone(2.6, 7 + index * 5 % 7, c.ICE, at=(2, 0, 0), turn=(180, 0, 0))
    swell = rig.keyed("fire", scale={0: 1.1, 0.17: 1.2, 0.7: 1})
    for index, spot in enumerate(model.part(swell, at=(0, 0, 35)).around(6, 11, start=15)):
        crystal(spot, 6, 24 + index % 2 * 7, c.mix(c.ICE, c.BLUE, index % 3 * 0.2), turn=(0, 42, 0))
    model.cylinder(3.5, 34, f.BRASS, top=2.4, at=(0, 0, 38))
    fan = model.part(at=(0, 0, 74), turn=-45).part(swell, at=(4, 0, 0), turn=(0, 72, 0))
    blades = fan.part(rig.spin(60, during="idle"), rig.spin(120, during="fire"))
    snowflake(blades, 23, c.mix(c.ICE, c.WHITE, 0.5))
    blades.ball(5.5, c.ORANGE)
    for spot in model.part(rig.only("fire")).around(9):
        gust = rig.keyed("fire", at={0: (24, 0, 24), 1: (48, 0, 10)}, scale={0: 0.5, 0.3: 1, 0.9: 0})
        f.puff(spot.part(gust), 6, glow(c.mix(c.ICE, c.WHITE, 0.6)))


@turret.but(portrait=True)
def tower_flamer(model):
    """A copper dragon on a stove."""
    f.plinth(model)
    model.lathe([(22, 9), (24, 16), (20, 28), (15, 31)], c.IRON)
    for grate in model.around(6, 21.3, 19):
        grate.box((4, 10, 9), glow(c.FIRE), turn=(0, -14, 0))
        grate.box((5.4, 1.6, 10), c.IRON, turn=(0, -14, 0))
    f.band(model, 20, 28, 4, f.BRASS)

    body = model.part(rig.aim, at=(0, 0, 32))
    body.ball((16, 15, 13), c.TEAL, at=(-1, 0, 6))
    for side in LEFT_AND_RIGHT:
        tank = body.part(at=(-15, side * 10, 0), turn=(side * -14, -16, 0))
        tank.cylinder(7.5, 24, c.RED)
        tank.dome(7.5, c.RED, at=(0, 0, 24))
        f.band(tank, 7.9, 14, 4, c.CREAM)
        tank.cylinder(2.4, 5, f.BRASS, at=(0, 0, 30))
    body.tube([(0, 0, 10), (0, 0, 22), (4, 0, 31)], 8.5, c.TEAL, end=7)
    head = body.part(rig.recoil(3), rig.swing(4, during="idle"), at=(6, 0, 33), turn=(0, 12, 0))
    head.ball((12, 11, 10), c.ORANGE)
    head.box((21, 14, 7), c.ORANGE, bevel=2.6, at=(14, 0, 1))
    jaw = head.part(rig.keyed("fire", turn={0: Y * 20, 0.7: Y * 22, 1: Y * 0}), at=(3, 0, -5), turn=(0, 10, 0))
    jaw.box((20, 12, 4), c.ORANGE_DARK, at=(9, 0, 0))
    head.ball((7, 4.5, 3), glow(c.SPARK), at=(15, 0, -4))
    for side in LEFT_AND_RIGHT:
        head.ball(3.6, c.WHITE, at=(6, side * 6.5, 6.5))
        head.ball(1.9, c.INK, at=(8.2, side * 7.6, 7))
        head.ball(2.2, c.ORANGE_DARK, at=(21, side * 4, 4.5))
        head.cone(1.7, 4.5, c.WHITE, at=(21, side * 5, -2), turn=(180, 0, 0))
        head.tube([(-3, side * 6, 6), (-10, side * 9, 13), (-13, side * 9, 22)], 3.4, f.BRASS, end=0.5)
    head.mark("muzzle", (24, 0, -4))
    jet = head.part(rig.only("fire"), at=(20, 0, -4), turn=(0, 16, 0))
    for index, (reach, radius) in enumerate(((8, 4.5), (17, 6.5), (28, 8.5), (40, 10.5), (53, 11))):
        start = index * 0.05
        lick = rig.keyed("fire", at={0: X * reach * 0.75, 1: X * reach * 1.2 + Z * index * 2},
                         scale={start - 0.06: 0, start + 0.1: 1, 0.55 + start: 0.9, 0.78 + start: 0})
        f.puff(jet.part(lick), radius, glow((c.SPARK, c.YELLOW, c.ORANGE_LIGHT, c.ORANGE, c.FIRE)[index]), turn=(index * 70, 0, 0))


@turret.but(portrait=True)
def tower_flak(model):
    """Four barrels that stare at the sky, behind sandbags."""
    f.plinth(model, 33)
    for row, radius in enumerate((25, 23.5)):
        for bag in model.around(10, radius, 12.5 + row * 6.5, start=row * 18):
            bag.ball((5.6, 8.6, 4.4), matte(c.mix(c.WOOD_LIGHT, c.CREAM, 0.3 + 0.25 * row)))
    model.cylinder(14, 20, c.TEAL_DARK, top=11, at=(0, 0, 9))
    mount = model.part(rig.aim, at=(0, 0, 28))
    mount.gear(17, 3, f.BRASS, teeth=14)
    mount.box((22, 14, 22), c.TEAL, taper=0.8, at=(-2, 0, 11))
    dish = mount.part(at=(-9, 0, 22))
    dish.cylinder(1.6, 10, f.DARK_STEEL)
    sweep = dish.part(rig.swing(30, Z, during=None), at=(0, 0, 12)).part(turn=(0, 55, 0))
    sweep.lathe([(1, -2), (6, 0), (9, 3.5), (8, 3.5), (1, 0.5)], c.CREAM)
    sweep.cone(1.4, 8, c.RED)
    for side in LEFT_AND_RIGHT:
        cradle = mount.part(at=(0, side * 13, 14), turn=(0, -52, 0))
        cradle.box((20, 11, 19), c.ORANGE, bevel=3, at=(2, 0, 0))
        cradle.cylinder(5, 7, f.BRASS, turn=sideways(side))
        for level in LEFT_AND_RIGHT:
            gun = cradle.part(rig.recoil(5 + 3 * side * level), at=(10, 0, level * 5))
            gun.cylinder(4, 11, c.TEAL_DARK, turn=FORWARD)
            gun.cylinder(4.2, 6, c.CREAM, at=(28, 0, 0), turn=FORWARD)
            mouth = f.barrel(gun, 2.9, 36, c.IRON, f.STEEL)
            if level > 0:
                f.muzzle(mouth, 7)


def saw_blade(part, radius, **where):
    blade = part.part(**where)
    teeth = [(index + along, radius * out) for index in range(10) for along, out in ((0, 0.76), (0.1, 1), (0.6, 0.9))]
    blade.plate([(r * math.cos(a * math.tau / 10), r * math.sin(a * math.tau / 10)) for a, r in teeth], 2.2, c.TIN_LIGHT)
    blade.cylinder(radius * 0.42, 3.4, c.ORANGE, at=(0, 0, -1.7))
    blade.ball((radius * 0.16, radius * 0.16, 3.4), f.BRASS)
    for hole in blade.around(5, radius * 0.6):
        hole.cylinder(radius * 0.07, 2.6, c.TIN_DARK, at=(0, 0, -1.3))


@turret.but(portrait=True)
def tower_saw(model):
    """A sawmill that has lost its patience."""
    f.plinth(model)
    for level in range(3):
        for side in LEFT_AND_RIGHT:
            log = model.part(turn=90 * level).part(at=(-23, side * 13, 14 + level * 7), turn=FORWARD)
            log.cylinder(5.6, 46, f.TIMBER)
            log.cylinder(4.3, 47, f.PLANK, at=(0, 0, -0.5))
    model.cylinder(13, 26, c.TEAL_DARK, at=(0, 0, 9))
    bench = model.part(rig.aim, rig.kick(6), at=(0, 0, 35))
    bench.gear(19, 3, f.BRASS, teeth=14)
    bench.box((44, 17, 8), c.TEAL, at=(3, 0, 6))
    bench.box((13, 21, 18), c.TEAL, bevel=3, at=(-17, 0, 13))
    f.chimney(bench, 3, 17, at=(-19, 0, 21), turn=(0, -14, 0))
    for side in LEFT_AND_RIGHT:
        bench.plate([(-8, 0), (16, 0), (9, 17), (3, 17)], 3, c.TEAL_DARK, at=(0, side * 5.5, 9), turn=RIGHTWARD)
    thrown = rig.keyed("fire", scale={0.2: 0, 0.34: 0.5, 0.7: 1})
    saw_blade(bench.part(thrown, rig.spin(72, Y), at=(8, 0, 28)), 24, turn=RIGHTWARD)
    bench.mark("muzzle", (18, 0, 26))


@fixed_tower.but(portrait=True)
def tower_tesla(model):
    f.plinth(model)
    model.cylinder(23, 13, c.TEAL, top=19, sides=6, at=(0, 0, 9))
    for jar in model.around(3, 21, 12, start=15):
        jar.cylinder(5.5, 15, ARC)
        f.band(jar, 6.2, 0, 4, c.ORANGE)
        f.band(jar, 6.2, 14, 3, c.ORANGE)
        jar.tube([(0, 0, 16), (-1, 0, 23), (-12, 0, 27)], 1.3, c.IRON)
    model.cylinder(7.5, 52, c.TEAL_DARK, top=4, at=(0, 0, 22))
    for turn in range(7):
        model.ring(10 - turn * 0.45, 2, f.COPPER, at=(0, 0, 24 + turn * 3.6))
    for radius, z in ((19, 52), (14.5, 63)):
        hoop = model.part(rig.bob(1.2, phase=z / 40, during=None), at=(0, 0, z))
        hoop.ring(radius, 3.3, c.TIN_LIGHT)
        for spoke in hoop.around(3):
            spoke.tube([(0, 0, 0), (radius, 0, 0)], 1.2, f.BRASS)
    model.cylinder(6.5, 4, f.BRASS, top=8, at=(0, 0, 70))
    globe = model.part(rig.keyed("fire", scale={0: 1.3, 0.3: 0.85, 0.8: 1}), at=(0, 0, 83))
    globe.ball(11, c.mix(c.BLUE, c.ICE, 0.45))
    globe.part(rig.only("fire"), rig.keyed("fire", scale={0.3: 1, 0.34: 0})).ball(11.5, glow(c.WHITE))
    for index, spark in enumerate(globe.part(rig.spin(240)).around(3, 9, start=45)):
        flicker = rig.keyed("idle", scale={(index + step) / 6: (step + index) % 2 * 0.4 + 0.7 for step in range(-2, 7)})
        zigzag(spark.part(flicker), 18, 1.6, glow(c.SPARK), turn=(0, -15 - index * 18, 0))


@turret.but(portrait=True)
def tower_sniper(model):
    """A crow's nest on a mast, and a rifle far too long for it."""
    f.plinth(model, 28)
    model.cylinder(6.5, 46, c.TEAL, top=5, at=(0, 0, 9))
    for z in (24, 38):
        f.band(model, 6.8, z, 6, c.CREAM)
    for stay in model.around(3, start=15):
        stay.tube([(20, 0, 8), (10, 0, 16), (5, 0, 30)], 2.4, c.TEAL_DARK)
    model.lathe([(5, 48), (14, 54), (16, 66), (13.5, 66), (13, 58)], f.TIMBER)
    f.band(model, 15.6, 58, 3, f.BRASS)
    nest = model.part(rig.aim, at=(0, 0, 66))
    head = f.tinkerer(nest, hat=c.TEAL_DARK, coat=c.TEAL, at=(-4, 0, 1), scale=1.1)
    head.cylinder(13.5, 1.4, c.TEAL_DARK, at=(0, 0, 3.4), turn=(0, -14, 0))
    head.cylinder(7.6, 3, c.ORANGE, at=(-0.6, 0, 4.4), turn=(0, -14, 0))
    rifle = nest.part(rig.recoil(8), rig.kick(9), at=(2, -5, 6))
    rifle.box((26, 5, 7), c.ORANGE, at=(5, 0, -1))
    rifle.box((8, 7, 6), f.BRASS, at=(52, 0, 0))
    rifle.cylinder(2.4, 15, f.BRASS, top=3.8, at=(7, 0, 6), turn=FORWARD)
    rifle.ball((1.4, 3.2, 3.2), ARC, at=(22, 0, 6))
    f.muzzle(f.barrel(rifle, 2.2, 44, c.IRON, f.STEEL, at=(14, 0, 0)), 8)


@fixed_tower.but(portrait=True)
def tower_beacon(model):
    """A lighthouse whose bell sets the pace for the crews around it."""
    f.plinth(model)
    for index in range(4):
        model.cylinder(20 - index * 2, 11, c.CREAM if index % 2 else c.ORANGE, top=18 - index * 2, at=(0, 0, 9 + index * 11))
    model.box((5, 11, 16), c.TEAL, bevel=2, at=(18, 0, 17), turn=(0, -9, 0))
    model.lathe([(12, 51), (20, 55), (20, 58)], c.TEAL)
    f.rivets(model, 20, 56.5, 14)
    for post in model.around(4, 11.5, 58):
        post.cylinder(1.3, 17, f.BRASS)
    model.cylinder(9.5, 17, glow(c.BRASS_LIGHT), at=(0, 0, 58))
    model.dome((15, 15, 11), c.TEAL, at=(0, 0, 75))
    model.ring(14.5, 1.6, f.BRASS, at=(0, 0, 75))
    f.winding_key(model, 9, at=(0, 0, 84))
    for horn in model.part(rig.spin(180), at=(0, 0, 66)).around(2, 8, start=45):
        horn.lathe([(2.6, 0), (3.2, 9), (5.5, 16), (10, 21), (8.5, 21), (3, 14)], f.BRASS, turn=FORWARD)
        horn.ball((1.5, 6.4, 6.4), glow(c.SPARK), at=(19, 0, 0))


@turret.but(portrait=True)
def tower_laser(model):
    """A ruby in an observatory's fork."""
    ruby = glow("#ff4468")
    f.plinth(model)
    model.cylinder(26, 26, c.CREAM, top=12, sides=4, at=(0, 0, 9))
    for corner in model.around(4, start=45):
        corner.tube([(26, 0, 9), (12, 0, 35)], 2.8, c.TEAL)
    for face in model.around(4, 14.2, 20):
        face.box((2, 5, 13), ruby, turn=(0, -21, 0))
    fork = model.part(rig.aim, at=(0, 0, 36))
    fork.gear(15, 4, f.BRASS, teeth=12)
    for side in LEFT_AND_RIGHT:
        fork.tube([(0, side * 5, 1), (0, side * 16, 8), (0, side * 17, 24)], 3.4, c.TEAL_DARK)
        fork.ball(4.6, f.BRASS, at=(0, side * 17, 24))
    gun = fork.part(rig.bob(0.8, X, cycles=3, during="fire"), rig.swing(2, during="idle"), at=(0, 0, 24), turn=(0, 8, 0))
    gun.ball(13, c.TEAL, at=(-5, 0, 0))
    gun.lathe([(8, 0), (15, 4), (21, 11), (19.5, 12), (12, 7), (1, 5)], c.TIN_LIGHT, turn=FORWARD)
    gun.ring(20.5, 1.9, c.ORANGE, at=(11.5, 0, 0), turn=FORWARD)
    for fin in gun.part(turn=BACKWARD).around(3, start=0):
        fin.plate([(9, 6), (21, 22), (15, 25), (4, 16)], 2.4, c.ORANGE, turn=RIGHTWARD)
    gun.cylinder(2.4, 24, f.BRASS, at=(5, 0, 0), turn=FORWARD)
    for x, radius in ((17, 7), (23, 5)):
        gun.ring(radius, 1.4, f.BRASS, at=(x, 0, 0), turn=FORWARD)
    tip = gun.part(rig.keyed("fire", scale={0: 1.5, 0.34: 1.2, 0.67: 1.5, 1: 1.2}), at=(31, 0, 0))
    tip.lathe([(0.2, -5), (5, 0), (0.2, 8)], ruby, sides=6, bevel=0, turn=FORWARD)
    tip.mark("muzzle", (3, 0, 0))


def _standard(model, cloth):
    """Frame n is a pole with n + 1 flags: one for each upgrade bought."""
    for rank in range(3):
        shown = model.part(rig.keyed(None, scale={rank / 3 - 0.1: 0, rank / 3: 1, rank / 3 + 0.1: 0}), turn=45)
        height = 27 + rank * 11
        shown.cylinder(3.6, 4, f.BRASS, top=2)
        shown.cylinder(1.2, height, f.DARK_TIMBER)
        shown.ball(2.2, f.BRASS, at=(0, 0, height))
        for flag in range(rank + 1):
            shown.plate([(0, -5.5), (17, -1), (0, 5.5)], 1.4, cloth, at=(0, 0, height - 7.5 - flag * 11), turn=RIGHTWARD)
        if rank == 2:
            shown.gear(6, 2.4, glow(c.YELLOW), teeth=6, at=(0, 0, height + 5), turn=(70, 0, 0))


standard = fixture.but(clips=(Clip("rank", 3, has_facings=False),), shadow=False)


@standard
def standard_orange(model):
    _standard(model.part(turn=180), c.ORANGE_LIGHT)


@standard
def standard_teal(model):
    _standard(model, c.TEAL_LIGHT)


@fixture.but(clips=(Clip("idle", 6, has_facings=False),))
def rally_flag(model):
    model.ring(13, 1.4, c.CREAM)
    f.pennant(model, 42, c.ORANGE, 24, turn=45)
