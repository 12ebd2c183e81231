"""The three great machines."""

import math

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import DIE, Clip, creep, fixture
from models.kit.parts import FORWARD, LEFT_AND_RIGHT, RIGHTWARD, glow, matte
from models.kit.rig import X, Y, Z
from models.units.raiders import glare

SPARK = glow(c.ICE)
EARTH = (matte(c.WOOD_DARK), matte(c.WOOD), matte(c.mix(c.WOOD, c.WOOD_DARK, 0.5)))


def fist(part, size, paint):
    part.box((size, size, size), paint, bevel=size * 0.22)
    for y in (-0.3, 0, 0.3):
        part.ball((size * 0.2, size * 0.16, size * 0.32), f.STEEL, at=(size * 0.48, y * size, -size * 0.1))


# The Teslafist's pieces, which its cut-scene figure shares. Each is built from the origin of the part it is given.

def dynamo_trunk(trunk):
    """The dynamo's barrel with its belt and its glowing eye, without the coils that stand on it."""
    trunk.lathe([(9, -2), (7.5, 5), (14, 15), (16, 25), (9, 30)], c.RUST)
    f.band(trunk, 9.6, 1, 4, c.IRON, studs=10)
    f.eye(trunk, 6, SPARK, f.BRASS, at=(13.6, 0, 19))


def dynamo_coils(trunk):
    """The two coils on its back, and the shoulder plates."""
    for side in LEFT_AND_RIGHT:
        coil = trunk.part(at=(-8, side * 11, 26), turn=(side * -16, -10, 0))
        coil.cylinder(2, 22, c.CREAM)
        for z in range(4):
            coil.ring(5 - z * 0.6, 1.4, f.COPPER, at=(0, 0, 6 + z * 4))
        coil.ball(4.6, SPARK, at=(0, 0, 25))
        trunk.dome(7.5, c.VIOLET, at=(0, side * 17, 22), turn=(side * -40, 0, 0))


def dynamo_head(head, grille=c.VIOLET):
    """With no `grille`, the head leaves the grille to dynamo_grille(), for a figure that lights it up."""
    head.lathe([(7, 0), (7.5, 8), (4, 13), (1, 14)], f.DARK_STEEL)
    if grille:
        dynamo_grille(head, grille)
    glare(head, 7, 2.8, 6.4, 0.8, c.IRON)


def dynamo_grille(head, paint):
    head.box((6, 12, 3.6), paint, at=(5, 0, 1.5))


def dynamo_arc(part):
    """The spark that jumps between its two coils."""
    part.tube([(0, y, z) for y, z in ((-16, 0), (-9, 3), (-4, -2), (2, 3), (8, -3), (16, 0))], 0.8, glow(c.WHITE))


def dynamo_claw(part, side, shoulder):
    claw = f.arm(part, side, shoulder, 20, 2.8, f.DARK_STEEL, c.IRON)
    for finger in claw.part(turn=FORWARD).around(3, 2.5):
        finger.tube([(0, 0, 0), (3, 0, 5), (0, 0, 10)], 1.6, f.STEEL, end=0.4)


def dynamo_gauntlet(arm, side):
    """The great fist, hanging from a shoulder at the arm's origin."""
    arm.tube([(0, 0, 0), (-2, side * 7, -13)], 4.4, f.DARK_STEEL)
    gauntlet = arm.part(at=(-2, side * 7, -13), turn=(0, 22, 0))
    gauntlet.cylinder(5.5, 17, c.IRON, top=8, turn=FORWARD)
    for index in range(3):
        gauntlet.ring(7 + index, 1.6, SPARK if index == 1 else f.COPPER, at=(4 + index * 4.6, 0, 0), turn=FORWARD)
    fist(gauntlet.part(at=(24, 0, 0)), 19, c.VIOLET)


@creep.but(clips=(Clip("idle", 6), Clip("jump", 5), DIE), scale=2.05)
def boss_gorilla(model):
    """Beats its chest between leaps."""
    crouch = rig.keyed("jump", at={0: Z * -5, 0.2: Z * 2, 0.6: Z * 2, 0.8: Z * -5},
                       turn={0: Y * 18, 0.2: Y * -12, 0.6: Y * 6, 0.8: Y * 22})
    trunk = model.part(rig.bob(0.9, cycles=2, during="idle"), crouch, at=(0, 0, 16))
    trunk.ball((12, 13, 11), c.IRON, at=(-4, 0, 3))
    trunk.ball((16, 20, 17), c.VIOLET_DARK, at=(0, 0, 20))
    trunk.box((4, 12, 8), glow(c.FIRE), at=(8.5, 0, 5))
    for y in (-3.4, 0, 3.4):
        trunk.box((2, 1.4, 9), c.IRON, at=(10.6, y, 5))
    head = trunk.part(rig.swing(9, Z, during="idle"), at=(10, 0, 37))
    head.ball((9.5, 9.5, 11), c.VIOLET_DARK)
    head.ball((5, 7.5, 5), f.DARK_STEEL, at=(5, 0, 2))
    head.ball((7, 8, 5.4), f.STEEL, at=(7, 0, -4.5))
    head.box((4, 11, 2.2), f.HOLLOW, at=(12, 0, -5.4))
    head.plate([(4, 9), (0, 17), (-3, 13), (-7, 16), (-9, 4)], 2.4, c.RUST_LIGHT, turn=RIGHTWARD)
    glare(head, 9.4, 3.3, 2.4, 0.95, c.RUST)
    for side in LEFT_AND_RIGHT:
        head.cone(1.6, 5.5, c.CREAM, at=(13, side * 4.4, -6.5))
        head.ring(2.6, 1.1, f.BRASS, at=(0, side * 9.8, 0), turn=RIGHTWARD)
        trunk.ball((6, 9, 8), c.RUST, at=(11, side * 8, 20))
        trunk.ball(1.5, f.BRASS, at=(16.6, side * 9, 20))
        f.chimney(trunk, 2.8, 17, at=(-12, side * 8, 28), turn=(side * -12, -18, 0))
        model.tube([(-4, side * 8, 16), (3, side * 13, 10), (-2, side * 13, 3)], 5, c.VIOLET_DARK)
        model.box((15, 10, 5), f.DARK_STEEL, taper=0.8, at=(1, side * 13, 2.5))
        shoulder = trunk.part(at=(1, side * 20, 28), turn=(side * -35, 0, 0))
        shoulder.dome(11, c.RUST)
        f.band(shoulder, 11.2, -1, 2.4, c.RUST_LIGHT, studs=10, stud_paint=f.STEEL)
        for spike in shoulder.around(3, 5, 8):
            spike.cone(2.4, 8, c.CREAM, turn=(0, 25, 0))
        raised = rig.keyed("jump", turn={0: Y * 20, 0.2: Y * -120, 0.6: Y * -140, 0.8: Y * -20})
        arm = trunk.part(raised, at=(1, side * 22, 26))
        arm.tube([(0, 0, 0), (2, side * 6, -16)], 5.4, f.DARK_STEEL)
        beat = rig.swing(42, phase=0.25 * side, during="idle")
        forearm = arm.part(at=(2, side * 6, -16), turn=(0, -52, side * -24)).part(beat)
        forearm.ball(6, f.BRASS)
        forearm.cylinder(8.5, 14, c.VIOLET, top=6, at=(0, 0, -16))
        fist(forearm.part(at=(0, 0, -20)), 14, c.RUST)


@creep.but(clips=(Clip("move", 8), Clip("fire", 4), Clip("jump", 1), DIE), scale=1.85)
def boss_teslafist(model):
    """A walking dynamo with one enormous fist."""
    f.legs(model.part(rig.keyed("jump", turn={0: Y * 18})), 27, 8, 3.8, f.DARK_STEEL, c.VIOLET, stride=24)
    trunk = model.part(*rig.walk(1.2, 3), at=(0, 0, 26))
    dynamo_trunk(trunk)
    dynamo_head(trunk.part(rig.swing(8, Z), at=(3, 0, 29)))
    dynamo_coils(trunk)
    dynamo_arc(trunk.part(rig.swing(180, Y, cycles=3, during=None), at=(-12, 0, 50)))
    dynamo_claw(trunk, 1, (0, 18, 21))
    punch = rig.keyed("fire", turn={0: Y * -45, 0.3: Y * -30, 0.75: Y * 15}, at={0: X * 6, 0.75: X * -3})
    dynamo_gauntlet(trunk.part(rig.swing(10), punch, rig.keyed("jump", turn={0: Y * -105}), at=(0, -19, 21)), -1)


@creep.but(clips=(Clip("dig", 6, has_facings=False), Clip("rise", 5), Clip("idle", 4), DIE), scale=1.9)
def boss_digger(model):
    """A drilling mole that rears out of its own molehill."""
    for index, spot in enumerate(model.around(11, 23)):
        clod = spot.part(rig.bob(1.6, phase=index * 0.37, during="dig rise"),
                         rig.keyed("dig", at={0: X * -9}))
        clod.rock((8, 8, 5 + index % 3), EARTH[index % 3], seed=index, at=(0, 0, 2))
    heap = model.part(rig.only("dig"), rig.bob(1.2, during="dig"))
    heap.rock((14, 14, 10), EARTH[1], at=(0, 0, 4))
    _drill(heap.part(at=(0, 0, 10)), 6, 13)

    rising = rig.keyed("rise", scale={0: (0.6, 0.6, 0.25), 0.4: (0.9, 0.9, 0.75), 0.8: (1, 1, 1.06)})
    hull = model.part(rig.only("idle rise die"), rising, rig.swing(2, X, during="idle")).part(turn=(0, 7, 0))
    hull.lathe([(19, 0), (21, 12), (21, 30), (17, 42)], c.RUST)
    f.band(hull, 21.6, 26, 4, c.VIOLET, studs=16, stud_paint=f.STEEL)
    hull.gear(20, 4, f.BRASS, teeth=14, at=(0, 0, 43))
    _drill(hull.part(at=(0, 0, 44)), 14, 46)
    hull.box((5, 20, 16), c.IRON, at=(19, 0, 15))
    hull.box((2, 16, 12), f.RAIDER_LIGHT, at=(21, 0, 15))
    for y in (-6, -2, 2, 6):
        hull.cone(2, 5, c.CREAM, at=(22.4, y, 22), turn=(180, 0, 0))
    glare(hull, 19.6, 6.4, 34.5, 1.6, c.IRON)
    for side in LEFT_AND_RIGHT:
        f.chimney(hull, 3, 20, at=(-19, side * 9, 20), turn=(side * -12, -30, 0))
        paw = hull.part(rig.swing(14, phase=0.25 * side, during="idle rise"), at=(2, side * 21, 24))
        paw.ball(7, c.VIOLET)
        paw.tube([(0, 0, 0), (6, side * 10, 3), (15, side * 12, -2)], 3.8, f.DARK_STEEL)
        paw.ball((7, 8, 5), c.VIOLET_DARK, at=(17, side * 12, -3))
        for y in (-5, 0, 5):
            paw.tube([(20, side * 12 + y, -2), (28, side * 12 + y * 1.4, -3), (31, side * 12 + y * 1.4, -10)], 2.4,
                     c.TIN_LIGHT, end=0.4)


def _drill(part, radius, length):
    bit = part.part(rig.spin(120))
    bit.cone(radius, length, c.TIN_LIGHT)
    for flute in bit.around(3):
        steps = [index / 24 for index in range(24)]
        flute.tube([(radius * (1 - s * 0.9) * math.cos(s * 8.4), radius * (1 - s * 0.9) * math.sin(s * 8.4), length * s)
                    for s in steps], radius * 0.09, c.IRON, end=0.6)


@fixture.but(folder="units", clips=(Clip("idle", 4, has_facings=False), DIE))
def storm_pylon(model):
    """What Teslafist plants in the field."""
    for leg in model.around(3, start=20):
        leg.tube([(3, 0, 24), (15, 0, 15), (20, 0, 0)], 3, c.RUST)
        leg.ball(4, c.VIOLET, at=(15, 0, 15))
    model.lathe([(3, 8), (10, 16), (10, 27), (4, 32)], c.VIOLET)
    f.eye(model, 4.4, glow(c.SPARK), at=(9.6, 0, 22))
    model.cylinder(2.6, 36, c.CREAM, at=(0, 0, 28))
    for z in range(5):
        model.ring(9 - z * 1.1, 2, f.COPPER, at=(0, 0, 36 + z * 5.4))
    model.ball(8, SPARK, at=(0, 0, 68))
    for spark in model.part(rig.spin(120)).around(3, 8, 68):
        spark.tube([(0, 0, 0), (4, 0, 4), (6, 0, -2), (11, 0, 3)], 1.1, glow(c.WHITE), end=0.4)
