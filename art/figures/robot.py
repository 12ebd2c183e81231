"""The player's robot on bones. Each slot holds one attachment per part, named after its card ("hangar_gun_2"); the
unit's "wear_" lists choose them. Animations: idle, walk, fire, skill, die."""

import palette as c
from figures.puppet import Puppet
from models.kit import fittings as f
from models.kit.parts import LEFT_AND_RIGHT, glow
from models.units import robot as parts

STRIDE = 0.9
FAR, NEAR = 1, -1


def build():
    robot = Puppet(facing=40, scale=1.0, pitch=12)
    robot.bone("body", (0, 0, parts.HIP))
    robot.bone("gun", parts.SHOULDER, "body")
    robot.bone("pack", parts.PACK, "body")
    for name, side in (("far", FAR), ("near", NEAR)):
        robot.bone(f"{name}_leg", (0, side * parts.LEG, parts.HIP), "body")

    for index in range(3):
        parts.PARTS["legs"][index](robot.part("far_leg", "far_leg", _card("legs", index)), FAR)
    for index in range(3):
        parts.PARTS["pack"][index](robot.part("pack", "pack", _card("pack", index)))
    _far_arm(robot.part("far_arm", "body"))
    for index in range(3):
        parts.PARTS["body"][index](robot.part("body", "body", _card("body", index)))
    for index in range(3):
        parts.PARTS["legs"][index](robot.part("near_leg", "near_leg", _card("legs", index)), NEAR)
    for index in range(3):
        parts.PARTS["gun"][index](robot.part("gun", "gun", _card("gun", index)))
    _flash(robot.part("flash", "gun"))

    _idle(robot.skeleton.animation("idle"))
    _walk(robot.skeleton.animation("walk"))
    _fire(robot.skeleton.animation("fire"))
    _skill(robot.skeleton.animation("skill"))
    _die(robot.skeleton.animation("die"))
    return robot


def _card(slot, index):
    return f"hangar_{slot}_{index + 1}"


def _far_arm(part):
    shoulder = part.part(at=(0, FAR * 24, 70))
    shoulder.ball(6, c.ORANGE)
    shoulder.tube([(0, 1, -2), (3, 2, -16)], 3.6, f.DARK_STEEL)
    shoulder.ball(4.6, f.STEEL, at=(4, 2, -19))


def _flash(part):
    for at, size in (((48, -28, 54), 7), ((52, -28, 54), 4)):
        part.ball(size, glow(c.SPARK if size > 5 else c.WHITE), at=at)


def _idle(animation):
    animation.translate("body", {0: (0, 0), 0.9: (0, -1.5), 1.8: (0, 0)})
    animation.rotate("gun", {0: 0, 0.9: 3, 1.8: 0})
    animation.show("flash", {0: None})


def _walk(animation):
    for bone, degrees in (("near_leg", 24), ("far_leg", -24)):
        animation.rotate(bone, {0: degrees, STRIDE / 2: -degrees, STRIDE: degrees})
    beats = [STRIDE * beat / 4 for beat in range(5)]
    animation.translate("body", {time: (0, 2.5 if beat % 2 else -1) for beat, time in enumerate(beats)})
    animation.rotate("gun", {0: -4, STRIDE / 2: 4, STRIDE: -4})
    animation.show("flash", {0: None})


def _fire(animation):
    animation.rotate("gun", {0: 0, 0.06: 9, 0.35: 0})
    animation.translate("body", {0: (0, 0), 0.06: (-2, 0), 0.35: (0, 0)})
    animation.show("flash", {0: "flash", 0.12: None})
    animation.event(0.06, "shot")


def _skill(animation):
    animation.translate("body", {0: (0, 0), 0.2: (0, 8), 0.4: (0, -3), 0.6: (0, 0)})
    animation.rotate("gun", {0: 0, 0.2: 30, 0.6: 0})
    animation.rotate("near_leg", {0: 0, 0.2: -10, 0.4: 8, 0.6: 0})
    animation.rotate("far_leg", {0: 0, 0.2: 10, 0.4: -8, 0.6: 0})
    animation.show("flash", {0: None})


def _die(animation):
    animation.rotate("body", {0: 0, 0.5: -70})
    animation.translate("body", {0: (0, 0), 0.5: (-12, -18)})
    animation.rotate("gun", {0: 0, 0.5: 40})
    animation.tint("body", {0: "ffffffff", 0.5: "ffffff00"})
    for slot in ("gun", "pack", "near_leg", "far_leg", "far_arm", "flash"):
        animation.tint(slot, {0: "ffffffff", 0.5: "ffffff00"})
