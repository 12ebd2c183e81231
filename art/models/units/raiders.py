"""The raiders' specialists: those who go on foot, or nearly."""

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import creep, runner
from models.kit.parts import FORWARD, LEFT_AND_RIGHT, RIGHTWARD, glow, matte, metal
from models.kit.rig import X, Z


def glare(part, x, spread, z, size=1, brow=c.RUST_DARK):
    """Two lit eyes under a frown."""
    for side in LEFT_AND_RIGHT:
        part.ball((1.3 * size, 2.5 * size, 1.7 * size), glow(c.SPARK), at=(x, side * spread, z), turn=(side * 18, 0, 0))
        part.box((2.4 * size, 7 * size, 1.9 * size), brow, at=(x, side * spread, z + 2.2 * size),
                 turn=(side * 20, 0, side * 10))


def masked_head(part, radius, paint, **where):
    head = part.part(rig.swing(7, Z), **where)
    head.ball(radius, paint)
    head.ball((radius * 0.5, radius * 0.8, radius * 0.42), f.HOLLOW, at=(radius * 0.56, 0, 0))
    glare(head, radius, radius * 0.36, 0, radius / 10)
    return head


@runner
def creep_skater(model):
    """A lanky rider who weaves about on one tall wheel."""
    rider = model.part(rig.swing(13, X))
    f.wheel(rider, 14, 4.5, c.RUST_LIGHT, at=(0, 0, 14))
    trunk = rider.part(at=(-1, 0, 31), turn=(0, 16, 0))
    trunk.lathe([(5.5, 0), (4.5, 6), (7, 14), (4, 18)], matte(c.VIOLET))
    trunk.ring(5, 2.2, matte(c.YELLOW), at=(0, 0, 17))
    scarf = trunk.part(rig.swing(24, Z, cycles=2), at=(-5, 0, 17))
    scarf.plate([(0, 2), (0, -2), (-12, -1), (-25, -4), (-20, 1), (-26, 5), (-12, 4)], 2, matte(c.YELLOW),
                turn=RIGHTWARD)
    head = masked_head(trunk, 8, c.RUST, at=(1, 0, 24))
    head.plate([(6, 5), (2, 15), (-2, 10), (-7, 15), (-8, 8), (-14, 9), (-6, 0)], 2.4, c.VIOLET_LIGHT, turn=RIGHTWARD)
    for side in LEFT_AND_RIGHT:
        leg = rider.part(rig.swing(16, phase=0.25 * side, cycles=2), at=(-1, side * 5, 32))
        leg.tube([(0, 0, 0), (8, side, -7), (2, side, -17)], 2.2, c.IRON)
        leg.ball((4.5, 2.6, 2.4), matte(c.RUST_DARK), at=(3, side, -18))
        arm = trunk.part(rig.swing(-22, X), at=(0, side * 6, 13))
        arm.tube([(0, 0, 0), (0, side * 15, 2)], 2, matte(c.VIOLET))
        arm.ball(3.3, c.CREAM, at=(0, side * 17, 2))


@creep
def creep_mirror(model):
    """Hides behind a looking-glass as tall as itself."""
    f.legs(model, 16, 5.5, 3, c.IRON, f.DARK_STEEL, stride=28)
    trunk = model.part(*rig.walk(), at=(-3, 0, 16))
    trunk.lathe([(10, -2), (9, 5), (11, 13), (7, 19)], c.VIOLET_DARK)
    f.band(trunk, 10, 2, 3, f.BRASS)
    head = masked_head(trunk, 9, f.STEEL, at=(0, 0, 31))
    head.cone(7, 14, f.STEEL, at=(0, 0, 5))
    head.tube([(0, 0, 17), (-5, 0, 21), (-12, 0, 17), (-14, 0, 9)], 3.6, matte(c.VIOLET_LIGHT), end=1)
    trunk.cylinder(5, 8, c.IRON, at=(0, 0, 17))
    for side in LEFT_AND_RIGHT:
        trunk.dome(6, c.RUST, at=(0, side * 11, 14), turn=(side * -30, 0, 0))
        trunk.tube([(0, side * 11, 13), (7, side * 13, 7), (14, side * 8, 9)], 2.8, c.IRON)
    glass = trunk.part(rig.keyed("fire", at={0: X * 0, 0.33: X * -3, 0.5: X * 8, 1: X * 0}), at=(16, 0, 7),
                       turn=(0, 80, 0))
    glass.gear(21, 3, f.BRASS, teeth=14)
    glass.dome((16, 16, 4), glow(c.SKY), at=(0, 0, 1.4))
    glass.dome((15, 15, 4), c.RUST, at=(0, 0, -1.4), turn=(180, 0, 0))
    for offset, length, width in ((-3, 24, 4), (4, 19, 1.8)):
        glass.part(turn=35).box((length, width, 1), glow(c.WHITE), at=(0, offset, 5.2))


@runner
def creep_mender(model):
    """Carries a great flask of tonic and an oil can."""
    f.legs(model, 12, 4.5, 2.4, c.IRON, matte(c.RUST_DARK))
    trunk = model.part(*rig.walk(), at=(2, 0, 12))
    trunk.lathe([(11, -3), (8, 8), (6, 17)], matte(c.CREAM))
    f.band(trunk, 9.4, 3, 3, c.VIOLET)
    head = masked_head(trunk, 8, matte(c.VIOLET), at=(3, 0, 21))
    head.tube([(6, 0, -3), (13, 0, -4), (19, 0, -8)], 3.6, c.CREAM, end=0.5)
    head.cylinder(11.5, 1.5, c.VIOLET_DARK, at=(0, 0, 4.5))
    head.cylinder(6.5, 6, c.VIOLET_DARK, at=(0, 0, 5))
    flask = trunk.part(rig.swing(6, X), at=(-15, 0, 24))
    flask.ball(13, c.POISON)
    flask.ring(13, 1.5, f.COPPER)
    flask.cylinder(4.5, 9, c.POISON, at=(0, 0, 11))
    flask.ring(5, 1.5, f.COPPER, at=(0, 0, 19))
    flask.cylinder(3.6, 5, f.PLANK, at=(0, 0, 19))
    for spot in flask.around(4, 11.6, 5):
        spot.box((2, 8, 2.6), glow(c.WHITE), turn=(0, -24, 0))
        spot.box((2, 2.6, 8), glow(c.WHITE), turn=(0, -24, 0))
    f.arm(trunk, 1, (0, 7, 13), 11, 2.2, matte(c.CREAM), c.IRON)
    can = f.arm(trunk, -1, (0, 7, 13), 11, 2.2, matte(c.CREAM), c.IRON).part(at=(4, 0, -2))
    can.cylinder(5, 7, f.BRASS, top=3)
    can.tube([(0, 0, 6), (6, 0, 12), (12, 0, 12)], 1.5, f.BRASS, end=0.7)


@runner
def creep_drummer(model):
    """Beats a war drum under a banner."""
    f.legs(model, 15, 6, 3, c.IRON, matte(c.RUST_DARK))
    trunk = model.part(*rig.walk(2.2), at=(-4, 0, 15))
    trunk.ball((11, 12, 12), matte(c.VIOLET), at=(0, 0, 9))
    head = masked_head(trunk, 8.5, c.RUST, at=(1, 0, 26))
    f.horns(head, 6, 11, at=(0, 0, 3))
    drum = trunk.part(at=(16, 0, -3), turn=(0, 14, 0))
    drum.lathe([(11, 0), (14, 7), (13.5, 14)], c.RED)
    drum.cylinder(12.6, 1, matte(c.CREAM), at=(0, 0, 14))
    for z, radius in ((0.5, 11.4), (14, 13.4)):
        drum.ring(radius, 1.5, f.BRASS, at=(0, 0, z))
    for index, cord in enumerate(drum.around(10, 13.8, 7)):
        cord.box((1.2, 1.3, 14), c.CREAM, turn=(24 * (-1) ** index, 0, 0))
    for side in LEFT_AND_RIGHT:
        arm = trunk.part(rig.swing(34, cycles=2, phase=0.25 * side), at=(0, side * 12, 16))
        arm.tube([(0, 0, 0), (4, side * 5, 1), (9, side * 3, 6)], 2.8, matte(c.VIOLET))
        arm.tube([(8, side * 3, 5), (17, -side, 14)], 1.2, f.PLANK)
        arm.ball(4, matte(c.CREAM), at=(17, -side, 14))
    f.pennant(trunk, 48, c.RED, 24, at=(-10, 0, 6), turn=180)


@creep
def creep_welder(model):
    """A hulk in a welding mask, with gas bottles and a torch."""
    f.legs(model, 14, 7, 3.4, c.IRON, matte(c.RUST_DARK), stride=26)
    trunk = model.part(*rig.walk(), at=(0, 0, 14))
    trunk.ball((12, 14, 14), matte(c.VIOLET_DARK), at=(0, 0, 11))
    trunk.box((4, 17, 19), f.TIMBER, taper=0.75, at=(11, 0, 6))
    head = trunk.part(rig.swing(7, Z), at=(6, 0, 29))
    head.box((14, 17, 19), f.DARK_STEEL, taper=0.82, bevel=3)
    head.box((2, 12, 4.5), glow(c.ICE), at=(6.4, 0, 2))
    for side, paint in ((1, c.RUST_LIGHT), (-1, c.YELLOW)):
        bottle = trunk.part(at=(-14, side * 7, 4), turn=(side * -9, -8, 0))
        bottle.lathe([(6, 0), (6.5, 3), (6.5, 33), (2, 39), (2, 43)], paint)
        f.band(bottle, 6.9, 22, 3, c.IRON)
        bottle.ring(3.6, 1.1, c.RED, at=(0, 0, 43))
    torch = f.arm(trunk, -1, (0, 14, 18), 17, 3.4, matte(c.VIOLET), f.TIMBER, blow=70).part(turn=(0, -35, 0))
    flame = f.barrel(torch, 2.4, 15, f.BRASS).part(rig.swing(7, cycles=4, during=None))
    flame.lathe([(1, 0), (4, 4), (0.2, 15)], glow(c.ICE), bevel=0, turn=FORWARD)
    plate = f.arm(trunk, 1, (0, 14, 18), 17, 3.4, matte(c.VIOLET), f.TIMBER)
    plate.gear(9, 2.5, metal(c.BRASS), at=(3, 3, 0), turn=RIGHTWARD)
