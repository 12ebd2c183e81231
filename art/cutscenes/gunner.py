"""A gunner down from his tower, with a spyglass. Animations: idle, talk, stare."""

import palette as c
from cutscenes import acting
from cutscenes.acting import FAR, NEAR, NOSE, SKIN
from models.kit import fittings as f
from models.kit.parts import FORWARD, LEFT_AND_RIGHT, matte

COAT, HAIR = matte(c.TEAL_DARK), matte(c.ORANGE_DARK)


def build():
    gunner = acting.person(4.1, hips=17, neck=38, shoulder=(10, 34))
    acting.assemble(gunner,
                    ("far_arm", "far_arm", lambda part: _spyglass(_arm(part, FAR))),
                    ("legs", "root", _legs),
                    ("body", "body", _body),
                    ("near_arm", "near_arm", lambda part: _arm(part, NEAR)),
                    ("head", "head", _head),
                    acting.eyes((10, 4.2, 49.5), 3.1),
                    acting.mouth((9.4, 0, 41), 2.8),
                    ("face", "head", _face))

    acting.idle(gunner.skeleton.animation("idle"), 2.3)
    acting.talk(gunner.skeleton.animation("talk"), "far_arm", 42)
    acting.stare(gunner.skeleton.animation("stare"), 8, 2)
    return gunner


def _legs(part):
    for side in LEFT_AND_RIGHT:
        part.cylinder(3.2, 15, f.TIMBER, top=4.4, at=(0, side * 5, 5))
        part.box((14, 8, 6.4), f.DARK_TIMBER, taper=0.8, bevel=2.2, at=(2.6, side * 5.6, 3.2))


def _body(part):
    part.lathe([(10.6, 15), (10.4, 22), (10, 31), (7.5, 37), (4, 39)], COAT)
    f.band(part, 10.9, 19.5, 3.2, f.DARK_TIMBER)
    part.box((2, 5, 4.4), f.BRASS, at=(10.8, 0, 21))
    part.ring(6, 2.2, matte(c.CREAM), at=(0.6, 0, 37))
    for z in (26.5, 31):
        part.ball(1.3, f.BRASS, at=(10.2, 0, z))


def _arm(part, side):
    """Returns the hand."""
    part.ball(4, COAT, at=(0, side * 10.5, 33.5))
    part.tube([(0, side * 11, 33), (0, side * 14, 26), (5, side * 14, 22)], 3.1, COAT)
    hand = part.part(at=(7.4, side * 14, 21))
    hand.ball(3.9, f.PLANK)
    return hand


def _spyglass(hand):
    glass = hand.part(turn=(0, -18, 0))
    for start, radius, paint in ((-6, 1.7, f.BRASS), (1, 2.4, c.ORANGE), (8, 3.1, f.BRASS)):
        glass.cylinder(radius, 7, paint, at=(start, 0, 1.5), turn=FORWARD)
    f.eye(glass, 2.8, c.SKY, f.BRASS, at=(15, 0, 1.5))


def _head(part):
    part.ball(11, SKIN, at=(0, 0, 48))
    part.ball(10.4, HAIR, at=(-2.6, 0, 49))
    hat = part.part(at=(-1, 0, 53), turn=(0, -16, 0))
    hat.dome((12, 12, 11), c.ORANGE)
    hat.cylinder(14, 1.8, c.ORANGE)
    hat.gear(3.4, 1.6, f.BRASS, at=(10, 0, 6), turn=(0, 60, 0))
    for side in LEFT_AND_RIGHT:
        part.ball(2.7, SKIN, at=(0, side * 11, 47))


def _face(part):
    part.ball(2.7, NOSE, at=(12, 0, 46))
    for side in LEFT_AND_RIGHT:
        part.ball((2.2, 4.8, 1.9), HAIR, at=(10.4, side * 4.2, 43.6), turn=(side * -18, 0, side * 20))
