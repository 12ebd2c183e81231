"""The third boss from close by: a walking dynamo with one enormous fist, whose grille flickers as it speaks.
Animations: idle, talk, charge, leap."""

import palette as c
from cutscenes import acting
from figures.puppet import Puppet
from models.kit import fittings as f
from models.kit.parts import FORWARD, LEFT_AND_RIGHT, glow
from models.units.bosses import SPARK
from models.units.bosses import _fist as fist
from models.units.raiders import glare

# It looks to the left, so its own left is nearer: the fist is on that side.
SIDES = (("far", -1), ("near", 1))
FLICKER = 0.09


def build():
    brute = Puppet(facing=118, scale=4.6, pitch=acting.PITCH)
    brute.bone("body", (0, 0, 26))
    brute.bone("head", (3, 0, 55), "body")
    for name, side in SIDES:
        brute.bone(f"{name}_arm", (0, side * 19, 47), "body")

    _legs(brute.part("legs", "root"))
    _claw(brute.part("far_arm", "far_arm"))
    _trunk(brute.part("body", "body").part(at=(0, 0, 26)))
    _head(brute.part("head", "head").part(at=(3, 0, 55)))
    for name, lit in (("dim", False), ("lit", True)):
        _grille(brute.part("grille", "head", name).part(at=(3, 0, 55)), lit)
    _gauntlet(brute.part("near_arm", "near_arm").part(at=(0, 19, 47)))
    for name, turn in (("a", 0), ("b", 90)):
        _arc(brute.part("arc", "body", name).part(at=(-12, 0, 76)), turn)
    _animate(brute.skeleton)
    return brute


def _legs(part):
    for side in LEFT_AND_RIGHT:
        part.cylinder(4.2, 22, f.DARK_STEEL, top=3.6, at=(0, side * 8, 4))
        part.ball(4.6, f.BRASS, at=(0, side * 8, 24))
        part.box((15, 9, 6), c.VIOLET, taper=0.8, bevel=2, at=(2, side * 8, 3))


def _trunk(part):
    part.lathe([(9, -2), (7.5, 5), (14, 15), (16, 25), (9, 30)], c.RUST)
    f.band(part, 9.6, 1, 4, c.IRON, studs=10)
    f.eye(part, 6, SPARK, f.BRASS, at=(13.6, 0, 19))
    for side in LEFT_AND_RIGHT:
        coil = part.part(at=(-8, side * 11, 26), turn=(side * -16, -10, 0))
        coil.cylinder(2, 22, c.CREAM)
        for z in range(4):
            coil.ring(5 - z * 0.6, 1.4, f.COPPER, at=(0, 0, 6 + z * 4))
        coil.ball(4.6, SPARK, at=(0, 0, 25))
        part.dome(7.5, c.VIOLET, at=(0, side * 17, 22), turn=(side * -40, 0, 0))


def _head(part):
    part.lathe([(7, 0), (7.5, 8), (4, 13), (1, 14)], f.DARK_STEEL)
    glare(part, 7, 2.8, 6.4, 0.8, c.IRON)


def _grille(part, lit):
    part.box((6, 12, 3.6), glow(c.ICE) if lit else c.VIOLET, at=(5, 0, 1.5))


def _claw(part):
    claw = f.arm(part, -1, (0, 19, 47), 20, 2.8, f.DARK_STEEL, c.IRON)
    for finger in claw.part(turn=FORWARD).around(3, 2.5):
        finger.tube([(0, 0, 0), (3, 0, 5), (0, 0, 10)], 1.6, f.STEEL, end=0.4)


def _gauntlet(part):
    part.tube([(0, 0, 0), (-2, 7, -13)], 4.4, f.DARK_STEEL)
    gauntlet = part.part(at=(-2, 7, -13), turn=(0, 22, 0))
    gauntlet.cylinder(5.5, 17, c.IRON, top=8, turn=FORWARD)
    for index in range(3):
        gauntlet.ring(7 + index, 1.6, SPARK if index == 1 else f.COPPER, at=(4 + index * 4.6, 0, 0), turn=FORWARD)
    fist(gauntlet.part(at=(24, 0, 0)), 19, c.VIOLET)


def _arc(part, turn):
    """The spark that jumps between its two coils, in two shapes to flicker between."""
    bolt = part.part(turn=(turn, 0, 0))
    bolt.tube([(0, y, z) for y, z in ((-16, 0), (-9, 3), (-4, -2), (2, 3), (8, -3), (16, 0))], 0.8, glow(c.WHITE))


def _flicker(animation, slot, shapes, seconds):
    steps = round(seconds / FLICKER)
    animation.show(slot, {step * FLICKER: shapes[step % len(shapes)] for step in range(steps + 1)})


def _animate(skeleton):
    idle = skeleton.animation("idle")
    idle.translate("body", {0: (0, 0), 1: (0, -5), 2: (0, 0)})
    idle.rotate("head", {0: 0, 1: 3, 2: 0})
    for name, side in SIDES:
        idle.rotate(f"{name}_arm", {0: 0, 1: side * 5, 2: 0})
    idle.show("grille", {0: "dim"})
    _flicker(idle, "arc", "ab", 2)

    talk = skeleton.animation("talk")
    _flicker(talk, "grille", ("lit", "dim"), acting.TALK)
    _flicker(talk, "arc", "ab", acting.TALK)
    talk.rotate("head", {0: 0, 0.3: -6, 0.9: -3, acting.TALK: 0})
    talk.rotate("body", {0: 0, 0.3: -3, 1.2: -1.5, acting.TALK: 0})
    talk.rotate("near_arm", {0: 0, 0.3: 38, 0.6: 26, 0.9: 40, acting.TALK: 0})

    # The fist raised high and crackling, ready to come down.
    charge = skeleton.animation("charge")
    charge.show("grille", {0: "lit"})
    _flicker(charge, "arc", "ab", 1)
    charge.rotate("near_arm", {0: 70, 0.5: 76, 1: 70})
    charge.translate("body", {0: (0, 0), 0.5: (0, -4), 1: (0, 0)})

    # Down into a crouch, then up and away off the top of the picture.
    leap = skeleton.animation("leap")
    leap.translate("body", {0: (0, 0), 0.2: (0, -18), 0.45: (0, 0)})
    leap.translate("root", {0: (0, 0), 0.2: (0, 0), 0.45: (0, 90), 0.8: (0, 900)})
    leap.rotate("near_arm", {0: 0, 0.2: -20, 0.45: 100})
    leap.rotate("far_arm", {0: 0, 0.2: 20, 0.45: -60})
