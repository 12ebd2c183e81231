"""The third boss from close by: a walking dynamo with one enormous fist, whose grille flickers as it speaks.
Animations: idle, talk, charge, leap."""

import palette as c
from cutscenes import acting
from cutscenes.acting import placed
from figures.puppet import Puppet
from models.kit import fittings as f
from models.kit.parts import FORWARD, LEFT_AND_RIGHT, glow
from models.units import bosses

# It looks to the left, so its own left is nearer: the fist is on that side.
SIDES = (("far", -1), ("near", 1))
FLICKER = 0.09


def build():
    brute = Puppet(facing=118, scale=4.6, pitch=acting.PITCH)
    brute.bone("body", (0, 0, 26))
    brute.bone("head", (3, 0, 55), "body")
    for name, side in SIDES:
        brute.bone(f"{name}_arm", (0, side * 19, 47), "body")

    acting.assemble(brute,
                    ("legs", "root", _legs),
                    ("far_arm", "far_arm", lambda part: bosses.dynamo_claw(part, -1, (0, 19, 47))),
                    ("body", "body", placed((0, 0, 26), _trunk)),
                    ("head", "head", placed((3, 0, 55), lambda part: bosses.dynamo_head(part, grille=None))),
                    ("grille", "head", {"dim": placed((3, 0, 55), lambda part: bosses.dynamo_grille(part, c.VIOLET)),
                                        "lit": placed((3, 0, 55), lambda part: bosses.dynamo_grille(part, glow(c.ICE)))}),
                    ("near_arm", "near_arm", placed((0, 19, 47), lambda part: bosses.dynamo_gauntlet(part, 1))),
                    ("arc", "body", {"a": placed((-12, 0, 76), _arc(0)), "b": placed((-12, 0, 76), _arc(90))}),
                    ("crackle", "near_arm", {"a": placed((0, 19, 47), _crackle(0)),
                                             "b": placed((0, 19, 47), _crackle(36))}))
    brute.hide("crackle")
    _animate(brute.skeleton)
    return brute


def _legs(part):
    for side in LEFT_AND_RIGHT:
        part.cylinder(4.2, 22, f.DARK_STEEL, top=3.6, at=(0, side * 8, 4))
        part.ball(4.6, f.BRASS, at=(0, side * 8, 24))
        part.box((15, 9, 6), c.VIOLET, taper=0.8, bevel=2, at=(2, side * 8, 3))


def _trunk(part):
    bosses.dynamo_trunk(part)
    bosses.dynamo_coils(part)


def _arc(turn):
    """The spark between its two coils, in two shapes to flicker between."""
    return lambda part: bosses.dynamo_arc(part.part(turn=(turn, 0, 0)))


def _crackle(start):
    """Sparks that jump off the fist while it charges, in two shapes to flicker between."""
    def build(arm):
        fist = arm.part(at=(-2, 7, -13), turn=(0, 22, 0)).part(at=(24, 0, 0), turn=FORWARD)
        for index, bolt in enumerate(fist.around(5, 12, start=start)):
            kink = 2 if index % 2 else -2
            bolt.tube([(0, 0, 0), (3, kink, 0), (5, -kink, 0), (8, kink, 0), (10, 0, 0)], 0.8, glow(c.WHITE))
    return build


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
    idle.show("crackle", {0: None})
    _flicker(idle, "arc", "ab", 2)

    talk = skeleton.animation("talk")
    talk.show("crackle", {0: None})
    _flicker(talk, "grille", ("lit", "dim"), acting.TALK)
    _flicker(talk, "arc", "ab", acting.TALK)
    talk.rotate("head", {0: 0, 0.3: -6, 0.9: -3, acting.TALK: 0})
    talk.rotate("body", {0: 0, 0.3: -3, 1.2: -1.5, acting.TALK: 0})
    talk.rotate("near_arm", {0: 0, 0.3: 38, 0.6: 26, 0.9: 40, acting.TALK: 0})

    # Winding up: it rocks back on its heels with the fist high over its head, sparks jumping round it.
    charge = skeleton.animation("charge")
    charge.show("grille", {0: "lit"})
    _flicker(charge, "arc", "ab", 1)
    _flicker(charge, "crackle", "ab", 1)
    charge.rotate("near_arm", {0: 168, 0.25: 176, 0.5: 168, 0.75: 176, 1: 168})
    charge.rotate("far_arm", {0: -30})
    charge.rotate("body", {0: -8})
    charge.rotate("head", {0: 12})
    charge.translate("body", {0: (0, -8), 0.5: (0, -11), 1: (0, -8)})

    # Down into a crouch, then up and away off the top of the picture.
    leap = skeleton.animation("leap")
    leap.show("crackle", {0: None})
    leap.translate("body", {0: (0, 0), 0.2: (0, -18), 0.45: (0, 0)})
    leap.translate("root", {0: (0, 0), 0.2: (0, 0), 0.45: (0, 90), 0.8: (0, 900)})
    leap.rotate("near_arm", {0: 0, 0.2: -20, 0.45: 100})
    leap.rotate("far_arm", {0: 0, 0.2: 20, 0.45: -60})
