"""What our speakers share: a skeleton, a face that blinks and talks, and the animations that go with them."""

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


def eyes(puppet, at, size):
    """`at` is the left eye. The slot "eyes" is "open", "shut" or "wide"."""
    for name, grown, pupil in (("open", 1, 0.52), ("shut", 1, 0), ("wide", 1.25, 0.28)):
        part = puppet.part("eyes", "head", name)
        for side in LEFT_AND_RIGHT:
            eye = part.part(at=(at[0], side * at[1], at[2]), turn=side * 14, scale=size * grown)
            eye.ball((0.5, 1, 1.1), glow(c.WHITE) if pupil else SKIN)
            if pupil:
                eye.ball((0.25, pupil, pupil * 1.15), c.INK, at=(0.4, 0.12, 0))


def mouth(puppet, at, size):
    """The slot "mouth" is "shut" or "open"."""
    puppet.part("mouth", "head", "shut").part(at=at, scale=size).ball((0.3, 0.7, 0.12), matte(c.RUST_DARK))
    part = puppet.part("mouth", "head", "open").part(at=at, scale=size)
    part.ball((0.4, 1, 0.8), matte(c.RUST_DARK))
    part.ball((0.3, 0.6, 0.3), matte(c.RED), at=(0.2, 0, -0.4))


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
