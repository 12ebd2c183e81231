"""The second boss from close by: a drilling mole half out of its molehill, with a grille that chatters.
Animations: idle, talk, rise, dive."""

import math
from functools import partial

import palette as c
from cutscenes import acting
from figures.puppet import Puppet
from models.kit import fittings as f
from models.kit.parts import LEFT_AND_RIGHT, matte
from models.units.raiders import glare

# It looks to the left, so its own left is nearer.
SIDES = (("far", -1), ("near", 1))
EARTH = (matte(c.WOOD_DARK), matte(c.WOOD), matte(c.mix(c.WOOD, c.WOOD_DARK, 0.5)))
SPIN = 0.07


def build():
    mole = Puppet(facing=118, scale=5.2, pitch=acting.PITCH)
    mole.bone("body", (0, 0, 4))
    mole.bone("head", (0, 0, 44), "body")
    mole.bone("jaw", (21, 0, 17), "body")
    for name, side in SIDES:
        mole.bone(f"{name}_arm", (2, side * 21, 24), "body")

    acting.assemble(mole,
                    ("heap_back", "root", partial(_heap, back=True)),
                    ("far_arm", "far_arm", partial(_paw, side=-1)),
                    ("body", "body", _hull),
                    ("drill", "head", {name: partial(_drill, radius=14, length=46, turn=turn)
                                       for name, turn in (("a", 0), ("b", 60))}),
                    ("jaw", "jaw", _jaw),
                    ("heap_front", "root", partial(_heap, back=False)),
                    ("near_arm", "near_arm", partial(_paw, side=1)))
    _animate(mole.skeleton)
    return mole


def _heap(part, back):
    """The molehill it stands in: the back half behind the hull, the front half over its foot."""
    for index, spot in enumerate(part.around(11, 24)):
        x = math.cos(index / 11 * math.tau)
        if (x < 0.2) == back:
            spot.rock((9, 9, 6 + index % 3), EARTH[index % 3], seed=index, at=(0, 0, 2))


def _hull(part):
    hull = part.part(turn=(0, 7, 0))
    hull.lathe([(19, 0), (21, 12), (21, 30), (17, 42)], c.RUST)
    f.band(hull, 21.6, 26, 4, c.VIOLET, studs=16, stud_paint=f.STEEL)
    hull.gear(20, 4, f.BRASS, teeth=14, at=(0, 0, 43))
    hull.box((5, 20, 16), c.IRON, at=(19, 0, 15))
    glare(hull, 19.6, 6.4, 34.5, 1.6, c.IRON)
    for side in LEFT_AND_RIGHT:
        f.chimney(hull, 3, 20, at=(-19, side * 9, 20), turn=(side * -12, -30, 0))


def _jaw(part):
    grille = part.part(turn=(0, 7, 0)).part(at=(21, 0, 15))
    grille.box((2, 16, 12), f.RAIDER_LIGHT)
    for y in (-6, -2, 2, 6):
        grille.cone(2, 5, c.CREAM, at=(1.4, y, 7), turn=(180, 0, 0))


def _drill(part, radius, length, turn):
    bit = part.part(at=(0, 0, 44), turn=(0, 7, turn))
    bit.cone(radius, length, c.TIN_LIGHT)
    for flute in bit.around(3):
        steps = [index / 24 for index in range(24)]
        flute.tube([(radius * (1 - s * 0.9) * math.cos(s * 8.4), radius * (1 - s * 0.9) * math.sin(s * 8.4), length * s)
                    for s in steps], radius * 0.09, c.IRON, end=0.6)


def _paw(part, side):
    paw = part.part(at=(2, side * 21, 24))
    paw.ball(7, c.VIOLET)
    paw.tube([(0, 0, 0), (6, side * 10, 3), (15, side * 12, -2)], 3.8, f.DARK_STEEL)
    paw.ball((7, 8, 5), c.VIOLET_DARK, at=(17, side * 12, -3))
    for y in (-5, 0, 5):
        paw.tube([(20, side * 12 + y, -2), (28, side * 12 + y * 1.4, -3), (31, side * 12 + y * 1.4, -10)], 2.4,
                 c.TIN_LIGHT, end=0.4)


def _spin(animation, seconds):
    animation.show("drill", {step * SPIN: "ab"[step % 2] for step in range(round(seconds / SPIN) + 1)})


def _animate(skeleton):
    idle = skeleton.animation("idle")
    idle.translate("body", {0: (0, 0), 1: (0, -6), 2: (0, 0)})
    idle.rotate("head", {0: 0, 1: 2, 2: 0})
    for name, side in SIDES:
        idle.rotate(f"{name}_arm", {0: 0, 1: side * 6, 2: 0})
    _spin(idle, 2)

    talk = skeleton.animation("talk")
    talk.translate("jaw", {beat * 0.16: (0, -14 * (beat % 2)) for beat in range(9)})
    talk.rotate("body", {0: 0, 0.3: -4, 0.9: -2, 1.28: 0})
    for name, side in SIDES:
        talk.rotate(f"{name}_arm", {0: 0, 0.3: side * 30, 0.6: side * 18, 0.9: side * 34, 1.28: 0})
    _spin(talk, 1.28)

    # Out of the ground and up on its tail, paws thrown wide: it grows from its molehill, which hides its foot.
    rise = skeleton.animation("rise")
    rise.scale("body", {0: (0.7, 0.05), 0.35: (0.95, 1.14), 0.6: (1, 1)})
    for name, side in SIDES:
        rise.rotate(f"{name}_arm", {0: 0, 0.35: side * 50, 0.6: side * 40})
    _spin(rise, 0.6)

    dive = skeleton.animation("dive")
    dive.translate("body", {0: (0, 0), 0.15: (0, 12), 0.5: (0, 0)})
    dive.scale("body", {0: (1, 1), 0.15: (1.05, 1.08), 0.5: (0.7, 0.05)})
    _spin(dive, 0.5)
