"""The first boss from close by, with a jaw that opens. Animations: idle, talk, leap, land, roar."""

from functools import partial

import palette as c
from cutscenes import acting
from cutscenes.acting import placed
from figures.puppet import Puppet
from models.kit import fittings as f
from models.kit.parts import LEFT_AND_RIGHT, RIGHTWARD, glow

# He looks to the left, so his own left is nearer.
SIDES = (("far", -1), ("near", 1))
BEAT = 0.24


def build():
    ape = Puppet(facing=118, scale=7, pitch=acting.PITCH)
    ape.bone("body", (0, 0, 16))
    ape.bone("head", (10, 0, 46), "body")
    ape.bone("jaw", (14, 0, 46), "head")
    for name, side in SIDES:
        ape.bone(f"{name}_arm", (1, side * 22, 42), "body")
        ape.bone(f"{name}_forearm", (3, side * 28, 26), f"{name}_arm")

    acting.assemble(ape,
                    ("legs", "root", _legs),
                    ("far_arm", "far_arm", lambda part: _upper_arm(part, -1)),
                    ("body", "body", placed((0, 0, 16), _trunk)),
                    ("near_arm", "near_arm", lambda part: _upper_arm(part, 1)),
                    ("head", "head", placed((10, 0, 53), _head)),
                    ("jaw", "jaw", placed((10, 0, 53), _jaw)),
                    *((f"{name}_forearm", f"{name}_forearm", partial(_forearm, side=side)) for name, side in SIDES))
    _animate(ape.skeleton)
    return ape


def _legs(part):
    for side in LEFT_AND_RIGHT:
        part.tube([(-4, side * 8, 16), (3, side * 13, 10), (-2, side * 13, 3)], 5, c.VIOLET_DARK)
        part.ball(3, f.BRASS, at=(6, side * 13.5, 10))
        part.box((15, 10, 5), f.DARK_STEEL, taper=0.8, at=(1, side * 13, 2.5))


def _trunk(part):
    part.ball((12, 13, 11), c.IRON, at=(-4, 0, 3))
    part.ball((16, 20, 17), c.VIOLET_DARK, at=(0, 0, 20))
    part.box((4, 12, 8), glow(c.FIRE), at=(8.5, 0, 5))
    for y in (-3.4, 0, 3.4):
        part.box((2, 1.4, 9), c.IRON, at=(10.6, y, 5))
    for side in LEFT_AND_RIGHT:
        part.ball((6, 9, 8), c.RUST, at=(11, side * 8, 20))
        part.ball(1.5, f.BRASS, at=(16.6, side * 9, 20))
        stack = part.part(at=(-12, side * 10, 28), turn=(side * -16, -18, 0))
        stack.cylinder(2.8, 17, f.DARK_STEEL)
        stack.ring(3, 1, f.BRASS, at=(0, 0, 17))


def _upper_arm(part, side):
    part.tube([(1, side * 22, 42), (3, side * 28, 26)], 5.4, f.DARK_STEEL)
    shoulder = part.part(at=(1, side * 20, 43), turn=(side * -35, 0, 0))
    shoulder.dome(11, c.RUST)
    f.band(shoulder, 11.2, -1, 2.4, c.RUST_LIGHT, studs=10, stud_paint=f.STEEL)
    for spike in shoulder.around(3, 5, 8):
        spike.cone(2.4, 8, c.CREAM, turn=(0, 25, 0))


def _forearm(part, side):
    forearm = part.part(at=(3, side * 28, 26), turn=(0, -22, 0))
    forearm.ball(6, f.BRASS)
    forearm.cylinder(8.5, 12, c.VIOLET, top=6, at=(0, 0, -14))
    forearm.box((14, 14, 13), c.RUST, bevel=3, at=(0, 0, -18))
    for y in (-4.2, 0, 4.2):
        forearm.ball((2.8, 2.2, 4.5), f.STEEL, at=(6.7, y, -19))


def _head(part):
    part.ball((9.5, 9.5, 11), c.VIOLET_DARK)
    part.ball((5, 7.5, 5), f.DARK_STEEL, at=(5, 0, 2))
    part.ball((5, 6.6, 5), glow(c.FIRE), at=(7, 0, -7))
    part.ball((7, 8, 3.2), f.STEEL, at=(7, 0, -2.6))
    part.plate([(4, 9), (0, 17), (-3, 13), (-7, 16), (-9, 4)], 2.4, c.RUST_LIGHT, turn=RIGHTWARD)
    for side in LEFT_AND_RIGHT:
        part.ball((1.3, 2.4, 1.7), glow(c.SPARK), at=(9.4, side * 3.3, 2.4), turn=(side * 18, 0, 0))
        part.box((2.3, 6.6, 1.8), c.RUST, at=(9.4, side * 3.3, 4.5), turn=(side * 20, 0, side * 10))
        part.ball(0.9, f.HOLLOW, at=(13.2, side * 1.6, -1.6))
        part.ring(2.6, 1.1, f.BRASS, at=(0, side * 9.8, 0), turn=RIGHTWARD)


def _jaw(part):
    part.dome((8, 8.6, 6), f.STEEL, at=(7, 0, -6.4), turn=(180, 0, 0))
    for side in LEFT_AND_RIGHT:
        part.cone(1.6, 5.5, c.CREAM, at=(12.4, side * 4.6, -6.8))
        part.cone(1.1, 2.2, c.CREAM, at=(13.8, side * 1.4, -6.8))


def _animate(skeleton):
    idle = skeleton.animation("idle")
    idle.translate("body", {0: (0, 0), 0.9: (0, -7), 1.8: (0, 0)})
    idle.rotate("head", {0: 0, 0.9: 3, 1.8: 0})

    talk = skeleton.animation("talk")
    talk.translate("jaw", {beat * 0.16: (0, -24 * (beat % 2)) for beat in range(9)})
    talk.rotate("head", {0: 0, 0.3: -7, 0.9: -4, 1.28: 0})
    _spread_arms(talk, {0: 0, 0.3: 40, 0.9: 34, 1.28: 0}, {0: 0, 0.3: 70, 0.9: 60, 1.28: 0})

    leap = skeleton.animation("leap")
    leap.translate("body", {0: (0, 12), 0.5: (0, 12)})
    _spread_arms(leap, {0: 80}, {0: 70})

    land = skeleton.animation("land")
    land.translate("body", {0: (0, 0), 0.08: (0, -38), 0.5: (0, 0)})
    land.scale("root", {0: (1, 1), 0.08: (1.1, 0.86), 0.3: (0.98, 1.03), 0.5: (1, 1)})
    _spread_arms(land, {0: 60, 0.08: 18, 0.5: 0}, {0: 40, 0.08: 0})

    roar = skeleton.animation("roar")
    roar.translate("jaw", {0: (0, -28), BEAT: (0, -36), 2 * BEAT: (0, -28)})
    roar.rotate("head", {0: -5, BEAT: -10, 2 * BEAT: -5})
    roar.translate("body", {step * BEAT / 2: (0, 8 * (step % 2)) for step in range(5)})
    for (name, side), swing in zip(SIDES, ((118, 55, 118), (55, 118, 55))):
        roar.rotate(f"{name}_arm", {0: side * 12})
        roar.rotate(f"{name}_forearm", {step * BEAT: -side * angle for step, angle in enumerate(swing)})


def _spread_arms(animation, upper, lower):
    for name, side in SIDES:
        animation.rotate(f"{name}_arm", {time: side * angle for time, angle in upper.items()})
        animation.rotate(f"{name}_forearm", {time: side * angle for time, angle in lower.items()})
