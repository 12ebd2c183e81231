"""What our speakers share: a skeleton, a face that blinks and talks, and the animations that go with them."""

from functools import partial

import palette as c
from figures.puppet import Puppet
from models.kit.parts import LEFT_AND_RIGHT, glow, matte

PITCH = 10
FAR, NEAR = 1, -1
SIDES = (("far", FAR), ("near", NEAR))
SKIN, NOSE = matte(c.SKIN), matte(c.mix(c.SKIN, c.RED, 0.25))
SYLLABLE = 0.11
TALK = 1.54


def person(scale, hips, neck, shoulder):
    """`shoulder` is (half the width, height)."""
    puppet = Puppet(facing=52, scale=scale, pitch=PITCH)
    puppet.bone("body", (0, 0, hips))
    puppet.bone("head", (0, 0, neck), "body")
    for name, side in SIDES:
        puppet.bone(f"{name}_arm", (0, side * shoulder[0], shoulder[1]), "body")
    return puppet


def assemble(puppet, *layers):
    """Builds a speaker's pictures in the order they are drawn, back to front. A layer is (slot, bone, build): `build`
    makes the picture in the empty part it is handed, or is {picture name: build} for a slot that changes pictures.
    placed() moves a build to a point of the figure, for pieces shared with a unit model that start from an origin of
    their own."""
    for slot, bone, build in layers:
        for name, make in build.items() if isinstance(build, dict) else ((None, build),):
            make(puppet.part(slot, bone, name))


def placed(point, build):
    return lambda part: build(part.part(at=point))


def eyes(at, size):
    """The layer of a pair of eyes; `at` is the left eye. The slot "eyes" is "open", "shut" or "wide"."""
    def pair(grown, pupil, part):
        for side in LEFT_AND_RIGHT:
            eye = part.part(at=(at[0], side * at[1], at[2]), turn=side * 14, scale=size * grown)
            eye.ball((0.5, 1, 1.1), glow(c.WHITE) if pupil else SKIN)
            if pupil:
                eye.ball((0.25, pupil, pupil * 1.15), c.INK, at=(0.4, 0.12, 0))
    looks = (("open", 1, 0.52), ("shut", 1, 0), ("wide", 1.25, 0.28))
    return "eyes", "head", {name: partial(pair, grown, pupil) for name, grown, pupil in looks}


def mouth(at, size):
    """The layer of a mouth. The slot "mouth" is "shut" or "open"."""
    def shut(part):
        part.part(at=at, scale=size).ball((0.3, 0.7, 0.12), matte(c.RUST_DARK))

    def open_(part):
        part = part.part(at=at, scale=size)
        part.ball((0.4, 1, 0.8), matte(c.RUST_DARK))
        part.ball((0.3, 0.6, 0.3), matte(c.RED), at=(0.2, 0, -0.4))
    return "mouth", "head", {"shut": shut, "open": open_}


def idle(animation, seconds):
    half = seconds / 2
    animation.scale("body", {0: (1, 1), half: (1.012, 1.025), seconds: (1, 1)})
    animation.rotate("head", {0: 0, half: 2, seconds: 0})
    animation.rotate("near_arm", {0: 0, half: -3, seconds: 0})
    animation.rotate("far_arm", {0: 0, half: 3, seconds: 0})
    animation.show("eyes", {0: "open", seconds * 0.7: "shut", seconds * 0.7 + 0.12: "open"})


def talk(animation, arm, degrees):
    """Chatters and nods, and makes the point with one arm."""
    beats = range(round(TALK / SYLLABLE) + 1)
    animation.show("mouth", {beat * SYLLABLE: "open" if beat % 2 else "shut" for beat in beats})
    animation.rotate("head", {0: 0, 0.25: 6, 0.55: -2, 0.85: 5, 1.15: -1, TALK: 0})
    animation.rotate("body", {0: 0, 0.3: -2.5, 1.2: -1.5, TALK: 0})
    animation.rotate(arm, {0: 0, 0.3: degrees, 0.6: degrees * 0.7, 0.9: degrees, TALK: 0})


def stare(animation, lean, tremble):
    """Leans back from something very large, and loops."""
    animation.show("eyes", {0: "wide"})
    animation.show("mouth", {0: "open"})
    animation.rotate("body", {0: lean, 0.07: lean + tremble, 0.14: lean})
    animation.rotate("head", {0: 9})
    animation.rotate("near_arm", {0: 24})
    animation.rotate("far_arm", {0: 34})
