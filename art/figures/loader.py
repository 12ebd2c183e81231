"""The clockwork toy that marches on the spot while the game loads. Its one animation is "idle"."""

import palette as c
from figures.puppet import Puppet
from models.kit import fittings as f
from models.kit.parts import BACKWARD, FORWARD, LEFT_AND_RIGHT, glow, sideways

STRIDE = 0.8
KEY_FRAMES = 8
FAR, NEAR = 1, -1


def build():
    toy = Puppet(facing=42, scale=1.7, pitch=12)
    toy.bone("body", (0, 0, 20))
    toy.bone("head", (0, 0, 43), "body")
    for name, side in (("far", FAR), ("near", NEAR)):
        toy.bone(f"{name}_leg", (0, side * 6, 20), "body")
        toy.bone(f"{name}_arm", (0, side * 15, 37), "body")

    _arm(toy.part("far_arm", "far_arm"), FAR)
    for frame in range(KEY_FRAMES):
        key = toy.part("key", "body", f"key{frame}").part(at=(-11, 0, 32), turn=BACKWARD)
        f.winding_key(key, 13, turn=180 * frame / KEY_FRAMES)
    _leg(toy.part("far_leg", "far_leg"), FAR)
    _leg(toy.part("near_leg", "near_leg"), NEAR)
    _body(toy.part("body", "body"))
    _head(toy.part("head", "head"))
    _arm(toy.part("near_arm", "near_arm"), NEAR)
    _march(toy.skeleton.animation("idle"))
    return toy


def _leg(part, side):
    part.cylinder(3.2, 16, f.STEEL, at=(0, side * 6, 5))
    part.ring(3.4, 1.2, f.BRASS, at=(0, side * 6, 11))
    part.box((16, 10, 7), c.ORANGE, taper=0.8, bevel=2.5, at=(2.5, side * 6, 4.5))
    part.box((17, 10.6, 2), c.IRON, at=(2.5, side * 6, 1))


def _arm(part, side):
    part.tube([(0, side * 16, 37), (0, side * 17, 29), (5, side * 17, 24)], 2.5, f.STEEL)
    part.dome(5, c.ORANGE, at=(0, side * 13.5, 37), turn=sideways(side))
    part.ball(4.4, c.CREAM, at=(6.5, side * 17, 23))


def _body(part):
    part.lathe([(10, 17), (13.5, 21), (14, 32), (12, 40), (6, 43)], c.TEAL)
    f.band(part, 14.2, 20, 3.6, c.TEAL_DARK, studs=14)
    part.gear(6, 3, f.BRASS, at=(13.6, 0, 32), turn=FORWARD)
    part.ball(2.4, c.ORANGE, at=(15, 0, 32))


def _head(part):
    part.cylinder(5, 4, f.DARK_STEEL, at=(0, 0, 42))
    part.box((23, 26, 19), c.CREAM, bevel=5, at=(1, 0, 54))
    part.box((4, 20, 11), c.INK, bevel=1.8, at=(11.4, 0, 54))
    part.dome((12, 13, 7), c.ORANGE, at=(1, 0, 62))
    part.tube([(0, 0, 67), (-1, 0, 75)], 0.9, f.STEEL)
    part.ball(2.6, c.TEAL_LIGHT, at=(-1, 0, 76))
    for side in LEFT_AND_RIGHT:
        part.ball((1, 2.2, 3.2), glow(c.TEAL_LIGHT), at=(13.4, side * 4.6, 54))
        part.cylinder(4.4, 2.6, f.BRASS, at=(0, side * 13, 54), turn=sideways(side))


def _march(animation):
    for bone, degrees in (("near_leg", 30), ("far_leg", -30), ("near_arm", -38), ("far_arm", 38)):
        animation.rotate(bone, {0: degrees, STRIDE / 2: -degrees, STRIDE: degrees})
    beats = [STRIDE * beat / 4 for beat in range(5)]
    animation.translate("body", {time: (0, 2 if beat % 2 else -3) for beat, time in enumerate(beats)})
    animation.rotate("head", {time: 3 if beat % 2 else -3 for beat, time in enumerate(beats)})
    animation.show("key", {STRIDE * step / (2 * KEY_FRAMES): f"key{step % KEY_FRAMES}"
                           for step in range(2 * KEY_FRAMES)})
