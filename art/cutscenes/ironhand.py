"""Ironhand the smith, as his hero card shows him: bare red hair, a short round beard, a leather apron over a navy
shirt, his forge's stack on his back, and a great iron gauntlet for a right hand, the steam fist. Animations: idle,
talk, stare, ready."""

import palette as c
from cutscenes import acting
from cutscenes.acting import FAR, NEAR, NOSE, SKIN
from models.kit import fittings as f
from models.kit.parts import LEFT_AND_RIGHT, matte, sideways
from models.units.heroes import NAVY, NAVY_DARK, gauntlet

BEARD = HAIR = matte(c.ORANGE_DARK)
APRON, APRON_HEM, APRON_POCKET = matte(c.WOOD), matte(c.WOOD_DARK), matte(c.mix(c.WOOD, c.WOOD_DARK, 0.35))


def build():
    smith = acting.person(4.3, hips=18, neck=50, shoulder=(17, 44))
    acting.assemble(smith,
                    ("far_arm", "far_arm", lambda part: _gauntlet_arm(part, FAR)),
                    ("legs", "root", _legs),
                    ("body", "body", _body),
                    ("near_arm", "near_arm", lambda part: _sleeved_arm(part, NEAR)),
                    ("head", "head", _head),
                    acting.eyes((11, 4, 61), 2.5),
                    acting.mouth((14, 0, 51.5), 3.4),
                    ("face", "head", _face))

    acting.idle(smith.skeleton.animation("idle"), 3.2)
    acting.talk(smith.skeleton.animation("talk"), "near_arm", 48)
    acting.stare(smith.skeleton.animation("stare"), 5, 0)
    ready = smith.skeleton.animation("ready")
    ready.rotate("body", {0: -5, 0.4: -7, 0.8: -5})
    ready.rotate("head", {0: 9})
    ready.rotate("far_arm", {0: 20, 0.4: 30, 0.8: 20})
    ready.rotate("near_arm", {0: 40, 0.4: 50, 0.8: 40})
    return smith


def _legs(part):
    for side in LEFT_AND_RIGHT:
        part.cylinder(5.6, 16, matte(NAVY_DARK), top=7, at=(0, side * 8.5, 6))
        part.box((18, 11.5, 8), f.DARK_TIMBER, taper=0.8, bevel=2.6, at=(3, side * 9, 4))
        part.dome((5, 5.4, 6), f.STEEL, at=(8, side * 9, 1))


def _body(part):
    # As in battle: his forge's dark stack on his back, its top behind his head, and a steel guard over the shoulder
    # of the fist's arm.
    f.chimney(part, 3.4, 22, smoke=None, at=(-14, FAR * 3, 34), turn=(0, -10, 0))
    part.ball((14, 18, 19), matte(NAVY), at=(0, 0, 33))
    guard = part.part(at=(0, FAR * 18, 45.5), turn=(FAR * -24, 0, 0))
    for index in range(2):
        guard.ball((8 - index * 1.4, 7.4 - index * 1.4, 3.7), c.TIN_DARK, at=(0, FAR * index * 2.3, -index * 3.7))
    # As in battle: a smooth leather apron over his belly inside a darker hem, hung from straps that run from its top
    # corners over his shoulders and down his back, a brass stud where each meets it, a pocket whose shaded top
    # edge runs across its front, and a thin brass belt that hugs his waist below it.
    part.ball((3.6, 12.2, 13.7), APRON_HEM, at=(11.2, 0, 28.8))
    part.ball((5, 11, 12.5), APRON, at=(10.6, 0, 29))
    for side in LEFT_AND_RIGHT:
        part.tube([(12.6, side * 6, 38.6), (8.8, side * 7.6, 46.2), (2, side * 8.2, 50.6), (-6, side * 8.2, 48.9),
                   (-11.8, side * 7.5, 41.6)], 1.3, APRON_HEM)
        part.ball(1.3, f.BRASS, at=(13, side * 6, 38.4))
    part.box((1.2, 9, 5), APRON_POCKET, at=(15.2, 0, 26.2))
    part.tube([(15.3, -4.6, 28.8), (15.9, 0, 28.9), (15.3, 4.6, 28.8)], 0.5, APRON_HEM)
    part.part(scale=(0.8, 1, 1)).ring(13.2, 1.3, f.BRASS, at=(0, 0, 20))


def _sleeved_arm(part, side):
    """His left arm, in a navy sleeve down to the wrist, as in battle."""
    part.ball(7, matte(NAVY), at=(0, side * 18, 43))
    part.tube([(0, side * 19, 42), (-2, side * 23, 32), (3, side * 22, 25)], 4.8, matte(NAVY), end=5.2)
    part.ball(6, SKIN, at=(4.6, side * 22, 22))


def _gauntlet_arm(part, side):
    """The steam fist: the great iron gauntlet of his hero card, as big as his chest, on a navy forearm that goes into
    its cuff, its knuckles turned out before him so that the cuff, the back of the hand and the thumb all show."""
    sleeve = matte(NAVY)
    elbow, wrist = (2, side * 25, 32), (11.5, side * 28, 25.5)
    part.ball(7.6, sleeve, at=(0, side * 17, 42))
    part.tube([(0, side * 19, 42), elbow], 4.6, sleeve)
    part.ball(4.8, sleeve, at=elbow)
    part.tube([elbow, wrist], 4.6, sleeve, end=4.2)
    gauntlet(part.part(at=(26, side * 40, 22), turn=side * 40).part(turn=(0, 10, 0), scale=2.4))


def _head(part):
    part.ball(11.5, SKIN, at=(1, 0, 60))
    part.dome((12.2, 12.2, 9.5), HAIR, at=(0, 0, 63), turn=(0, -18, 0))
    part.ball((9, 10.5, 8.6), BEARD, at=(6.4, 0, 50))
    for side in LEFT_AND_RIGHT:
        part.ball((5.6, 4, 7), BEARD, at=(4, side * 8.6, 54))
        part.ball(2.7, SKIN, at=(-0.5, side * 11.6, 59.5), turn=sideways(side))


def _face(part):
    part.ball(3, NOSE, at=(13.6, 0, 57.6))
    for side in LEFT_AND_RIGHT:
        part.ball((2.4, 5.4, 2.2), BEARD, at=(13, side * 4.6, 54.6), turn=(side * -16, 0, side * 22))
        part.ball((1.6, 3.6, 1.3), BEARD, at=(11.6, side * 4.4, 64), turn=(side * 12, 0, side * 16))
