"""Ironhand the smith, as his hero card shows him: a red beard, an apron, and a great iron gauntlet for a right hand,
the steam fist. Animations: idle, talk, stare, ready."""

import palette as c
from cutscenes import acting
from cutscenes.acting import FAR, NEAR, NOSE, SKIN
from models.kit import fittings as f
from models.kit.parts import FORWARD, LEFT_AND_RIGHT, matte, sideways

BEARD = matte(c.ORANGE_DARK)


def build():
    smith = acting.person(4.3, hips=18, neck=50, shoulder=(17, 44))
    acting.assemble(smith,
                    ("far_arm", "far_arm", lambda part: _gauntlet_arm(part, FAR)),
                    ("legs", "root", _legs),
                    ("body", "body", _body),
                    ("near_arm", "near_arm", lambda part: _bare_arm(part, NEAR)),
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
        part.cylinder(5.6, 16, matte(c.IRON), top=7, at=(0, side * 8.5, 6))
        part.box((18, 11.5, 8), f.DARK_TIMBER, taper=0.8, bevel=2.6, at=(3, side * 9, 4))
        part.dome((5, 5.4, 6), f.STEEL, at=(8, side * 9, 1))


def _body(part):
    part.ball((14, 18, 19), matte(c.TEAL), at=(0, 0, 33))
    part.ball((11, 13, 17), f.TIMBER, at=(5.2, 0, 29))
    part.part(scale=(0.95, 1, 1)).ring(15, 2.2, f.DARK_TIMBER, at=(1.6, 0, 23))
    part.gear(4.4, 2, f.BRASS, at=(17.6, 0, 23), turn=FORWARD)
    for side in LEFT_AND_RIGHT:
        part.tube([(13.4, side * 7.5, 37), (9.5, side * 10, 45), (2, side * 11, 48.4)], 1.5, f.DARK_TIMBER)
        part.ball(1.6, f.BRASS, at=(14.4, side * 7.5, 36))


def _bare_arm(part, side):
    part.ball(7, matte(c.TEAL), at=(0, side * 18, 43))
    part.tube([(0, side * 19, 42), (-2, side * 23, 32), (3, side * 22, 25)], 4.8, SKIN)
    part.ring(5, 1.7, matte(c.CREAM), at=(-1, side * 21, 37), turn=(side * 20, 0, 0))
    part.ball(5.8, f.DARK_TIMBER, at=(4.6, side * 22, 22))


def _gauntlet_arm(part, side):
    part.dome(8.4, c.ORANGE, at=(0, side * 17, 42), turn=(side * -35, 0, 0))
    part.tube([(0, side * 19, 42), (2, side * 25, 32)], 4.4, c.IRON)
    part.ball(5.4, f.BRASS, at=(2, side * 25, 31))
    part.cylinder(6, 10, f.DARK_STEEL, top=7.6, at=(3, side * 25, 30), turn=FORWARD)
    f.chimney(part, 1.8, 8, smoke=None, at=(6, side * 31, 33), turn=(side * 30, 0, 0))
    fist = part.part(at=(19, side * 25, 30))
    fist.box((15, 15, 15), c.IRON, bevel=3.4)
    for z in (-4.4, 0, 4.4):
        fist.box((3, 15.6, 2.6), f.BRASS, bevel=0.8, at=(7, 0, z))
    fist.box((6, 5, 9), c.IRON, bevel=2, at=(2, side * -8.5, 1), turn=(0, 0, side * 20))
    for y in (-5, 5):
        fist.ball(1.2, f.BRASS, at=(-2, y, 7.6))


def _head(part):
    part.ball(11.5, SKIN, at=(1, 0, 60))
    part.dome((12, 12, 9), matte(c.ORANGE), at=(0.4, 0, 65), turn=(0, -14, 0))
    part.ring(11, 1.3, f.DARK_TIMBER, at=(0.6, 0, 66), turn=(0, -14, 0))
    part.ball((9, 10.5, 11), BEARD, at=(6, 0, 47))
    part.cone(5, 9, BEARD, at=(9, 0, 40), turn=(0, 165, 0))
    part.ring(3.4, 1.1, f.BRASS, at=(9.8, 0, 36.5), turn=(0, -15, 0))
    for side in LEFT_AND_RIGHT:
        part.ball((5.6, 4, 7.5), BEARD, at=(4, side * 8.6, 53))
        part.ball(2.7, SKIN, at=(-0.5, side * 11.6, 59.5), turn=sideways(side))
        f.eye(part, 3, c.SKY, f.BRASS, at=(9.6, side * 4, 70), turn=(0, -35, side * 16))


def _face(part):
    part.ball(3, NOSE, at=(13.6, 0, 57.6))
    for side in LEFT_AND_RIGHT:
        part.ball((2.4, 5.4, 2.2), BEARD, at=(13, side * 4.6, 54.6), turn=(side * -16, 0, side * 22))
        part.ball((1.6, 3.6, 1.3), BEARD, at=(11.6, side * 4.4, 64), turn=(side * 12, 0, side * 16))
