"""The robot's twelve parts: three each of gun, body, legs and pack. The skeletal figure in figures/robot.py hangs them
on its bones; here each also gets its card portrait. Every builder draws in the robot's own space: it stands on
z = 0, looks along +x, and its near side is -y."""

import math

import numpy as np

import palette as c
from models.kit import fittings as f
from models.kit.catalogue import fixture
from models.kit.parts import BACKWARD, FORWARD, LEFT_AND_RIGHT, glow, matte, metal, sideways

portrait = fixture.but(clips=())

HIP = 34
SHOULDER = (0, -25, 70)
PACK = (-19, 0, 66)
LEG = 11


# Legs: one builder draws one leg, on the side given.

def legs_1(part, side):
    """Piston legs: steel pistons in orange boots."""
    part.cylinder(6, 14, f.DARK_STEEL, at=(0, side * LEG, HIP - 14))
    part.cylinder(4.2, 16, f.STEEL, at=(0, side * LEG, 8))
    part.ring(5, 1.6, f.BRASS, at=(0, side * LEG, 22))
    part.box((20, 12, 9), c.ORANGE, taper=0.8, bevel=3, at=(3, side * LEG, 4.5))
    part.box((21, 12.6, 2.4), c.IRON, at=(3, side * LEG, 1.2))


def legs_2(part, side):
    """Spring legs: a thin strut in a coil, and a teal hoof."""
    part.cylinder(2.4, HIP - 6, f.STEEL, at=(0, side * LEG, 6))
    for step in range(5):
        part.ring(5.2, 1.3, f.BRASS, at=(0, side * LEG, 10 + step * 4.2))
    part.ball(5.5, c.TEAL_DARK, at=(0, side * LEG, HIP))
    part.dome((11, 8, 7), c.TEAL, at=(3, side * LEG, 0))


def legs_3(part, side):
    """Crusher legs: armoured blocks on wide treads."""
    part.box((16, 13, 18), matte(c.IRON), bevel=3, at=(0, side * LEG, HIP - 11))
    part.box((13, 14, 6), f.BRASS, bevel=2, at=(5, side * (LEG + 0.5), HIP - 12))
    part.box((26, 16, 12), c.TEAL_DARK, taper=0.85, bevel=4, at=(2, side * LEG, 6))
    for x in (-7, 2, 11):
        part.cylinder(2.6, 1.5, f.STEEL, at=(x, side * (LEG + 8.2), 6), turn=sideways(side))


# Bodies, from the hips to the head.

def body_1(part):
    """Tin hull: a riveted box with one round eye."""
    part.box((30, 34, 36), matte(c.TIN), bevel=6, at=(0, 0, HIP + 18))
    f.rivets(part, 17, HIP + 34, count=14)
    part.box((24, 28, 16), matte(c.TIN_LIGHT), bevel=5, at=(1, 0, HIP + 44))
    f.eye(part, 6, light=glow(c.TEAL_LIGHT), at=(13, 0, HIP + 44))
    part.cylinder(1, 10, f.STEEL, at=(-4, 6, HIP + 52))
    part.ball(2.4, c.ORANGE, at=(-4, 6, HIP + 62))


def body_2(part):
    """Boiler hull: a copper boiler with bands, a gauge and a stack."""
    part.cylinder(18, 38, f.COPPER, at=(0, 0, HIP - 1))
    for z in (HIP + 4, HIP + 18, HIP + 32):
        f.band(part, 18.4, z, 3, f.DARK_STEEL, studs=12)
    part.dome((18, 18, 10), f.COPPER, at=(0, 0, HIP + 37))
    f.eye(part, 5.4, light=glow(c.FIRE), at=(15, 0, HIP + 28))
    part.cylinder(5, 2, f.BRASS, at=(16, -8, HIP + 14), turn=FORWARD)
    part.cylinder(3.6, 1, matte(c.CREAM), at=(17.6, -8, HIP + 14), turn=FORWARD)
    f.chimney(part, 4, 14, at=(-8, 5, HIP + 40))


def body_3(part):
    """Bastion hull: layered plate with brass trims, wide at the shoulders."""
    part.box((30, 36, 22), matte(c.TEAL_DARK), taper=1.2, bevel=5, at=(0, 0, HIP + 10))
    part.box((34, 44, 18), c.TEAL, taper=1.15, bevel=5, at=(0, 0, HIP + 30))
    part.box((36, 46, 3), f.BRASS, bevel=1, at=(0, 0, HIP + 20))
    part.box((22, 24, 13), matte(c.IRON), bevel=4, at=(2, 0, HIP + 45))
    part.box((4, 16, 4), glow(c.TEAL_LIGHT), bevel=1.5, at=(13, 0, HIP + 46))
    for side in LEFT_AND_RIGHT:
        part.dome((10, 10, 8), f.BRASS, at=(0, side * 22, HIP + 38))


# Guns, held in the near hand along +x.

def _forearm(part, paint):
    shoulder = part.part(at=SHOULDER)
    shoulder.ball(7, paint)
    shoulder.tube([(0, -2, -2), (4, -3, -14)], 4, f.DARK_STEEL)
    return shoulder.part(at=(6, -3, -16))


def gun_1(part):
    """Spark gun: a coil on a rod, with a glowing ball at its tip."""
    hand = _forearm(part, c.ORANGE)
    hand.cylinder(3, 30, f.DARK_STEEL, turn=FORWARD)
    for step in range(6):
        hand.ring(4.6, 1.4, f.COPPER, at=(6 + step * 3.6, 0, 0), turn=FORWARD)
    hand.ball(5.4, glow(c.SPARK), at=(33, 0, 0))
    hand.ball(3, glow(c.WHITE), at=(34, -1.5, 1.5))


def gun_2(part):
    """Flame arm: a tank and a blowtorch nozzle."""
    hand = _forearm(part, c.RUST)
    hand.cylinder(5.5, 18, c.RUST, turn=FORWARD)
    hand.cylinder(6, 3, f.BRASS, at=(2, 0, 0), turn=FORWARD)
    hand.cone(5, 14, f.DARK_STEEL, at=(18, 0, 0), turn=FORWARD)
    hand.ball(3.6, glow(c.FIRE), at=(32, 0, 0))
    hand.tube([(4, 0, 5), (-4, 4, 12)], 1.5, f.BRASS)


def gun_3(part):
    """Siege cannon: a short fat barrel on a cradle."""
    hand = _forearm(part, matte(c.IRON))
    hand.box((16, 12, 12), c.ORANGE_DARK, bevel=3, at=(2, 0, 0))
    mouth = f.barrel(hand, 7.5, 30, matte(c.IRON), at=(4, 0, 2))
    mouth.ring(8.4, 2.2, f.BRASS, at=(-6, 0, 0), turn=FORWARD)


# Packs, on the back.

def pack_1(part):
    """Tool pack: an orange toolbox strapped on the back, a spanner and a hammer standing up out of it. The box stands
    above the shoulders and wider than the hull, so that it shows beside the head; the tools lean back, away from the
    head and the eye, and apart, so that each keeps its own outline at the robot's size."""
    back = part.part(at=np.add(PACK, (0, 0, 3)))
    back.box((18, 34, 19), c.ORANGE, bevel=3, at=(-1, 0, 0))
    # The lid sits flush on the box, a little inside its edge, with a carry handle standing on it along its length.
    back.box((17.4, 33.2, 3), f.DARK_STEEL, bevel=1.2, at=(-1, 0, 10.2))
    for y in (-7, 7):
        back.box((2.4, 2.4, 4.6), f.DARK_STEEL, bevel=0.6, at=(4.6, y, 13.4))
    back.box((2.8, 17, 2.6), f.STEEL, bevel=0.9, at=(4.6, 0, 15.8))
    back.box((2, 6, 4), f.BRASS, bevel=0.8, at=(8.4, 0, 6))
    # The straps that hold it on, in a darker orange so that the front stays one plain lit face; they end on the box,
    # short of its floor.
    for y in (-12, 12):
        back.box((18.8, 3.2, 16), matte(c.ORANGE_DARK), bevel=0.8, at=(-1, y, 0.6))
    # One strap more round its side, which the robot shows.
    back.box((3.4, 1.4, 16), matte(c.ORANGE_DARK), bevel=0.5, at=(-1, -17.4, 0.6))
    # The tools stand low enough that their tips stay inside the robot's usual frame.
    spanner = back.part(at=(-1, -10, 9.5), turn=(30, -16, 0))
    spanner.box((2.8, 5.4, 20), f.STEEL, bevel=1, at=(0, 0, 9))
    spanner.plate(_open_jaw(7.6, 3, 1.2), 3.6, f.STEEL, at=(0, 0, 24), turn=FORWARD)
    # The hammer's head is one block of warm, darker forged steel, its striking face lit by its own bevel: beside the
    # spanner's bright steel the two heads stay two shapes, and it still shows against a dark panel. The handle is a
    # smooth pale wood that reads as one stroke against the grey.
    hammer = back.part(at=(-2, 5, 9.5), turn=(-14, -36, 0))
    hammer.cylinder(2.3, 17, f.PLANK)
    hammer.box((7.2, 17.6, 7.2), metal(c.mix(c.TIN_DARK, c.COPPER, 0.3)), bevel=1.8, at=(0, 4.3, 18))


def _open_jaw(radius, slot, floor):
    """A spanner's head as the flat outline that `plate` cuts, laid upright by turn=FORWARD: a disc with a slot from
    its top down to `floor` above its middle. The outline's x is down and y across."""
    rim = [(-radius * math.cos(angle), radius * math.sin(angle))
           for angle in np.linspace(math.asin(slot / radius), math.tau - math.asin(slot / radius), 28)]
    return [*rim, (-floor, -slot), (-floor, slot)]


def pack_2(part):
    """Thunder pack: twin steam tanks with a gauge between them."""
    back = part.part(at=PACK)
    for side in LEFT_AND_RIGHT:
        back.cylinder(7, 30, f.STEEL, at=(-2, side * 8, -14))
        back.dome(7, f.STEEL, at=(-2, side * 8, 16))
        back.ring(7.3, 1.5, f.BRASS, at=(-2, side * 8, -4))
    back.cylinder(4.6, 2, f.BRASS, at=(-9, 0, 4), turn=BACKWARD)
    back.ball((1, 3.6, 3.6), glow(c.SKY), at=(-10.6, 0, 4))
    back.tube([(-2, 8, 17), (-2, 0, 24), (-2, -8, 17)], 1.4, f.COPPER)


def pack_3(part):
    """Rocket pack: a rack of four red-nosed rockets."""
    back = part.part(at=PACK)
    back.box((10, 30, 30), matte(c.IRON), bevel=2.5)
    for y in (-7, 7):
        for z in (-7, 7):
            rocket = back.part(at=(-7, y, z + 6))
            rocket.cylinder(4, 22, matte(c.CREAM), at=(0, 0, -6))
            rocket.cone(4, 7, c.RED, at=(0, 0, 16))


PARTS = {
    "gun": (gun_1, gun_2, gun_3),
    "body": (body_1, body_2, body_3),
    "legs": (legs_1, legs_2, legs_3),
    "pack": (pack_1, pack_2, pack_3),
}
BACKDROPS = {"gun": "embers", "body": "day", "legs": "forest", "pack": "dusk"}
# A part that stands whole in its portrait sits higher than the card's usual drop, so that the card's details show
# its foot and the shadow under it.
WHOLE = {"hangar_pack_1": 2}


def _portrait(slot, index):
    build = PARTS[slot][index]

    def model(part):
        if slot == "legs":
            for side in LEFT_AND_RIGHT:
                build(part, side)
        else:
            build(part)

    model.__name__ = f"hangar_{slot}_{index + 1}"
    portrait.but(portrait=BACKDROPS[slot], portrait_drop=WHOLE.get(model.__name__))(model)


for _slot in PARTS:
    for _index in range(3):
        _portrait(_slot, _index)


# The portraits of the skills that the packs give.

@portrait.but(portrait="forest", heading=0)
def skill_repair(model):
    spanner = model.part(at=(0, 0, 30), turn=(0, 0, 0))
    spanner.box((6, 40, 4), f.STEEL, bevel=1.5, turn=(0, 0, 35))
    for end in (-1, 1):
        head = spanner.part(at=(end * -11, end * 16, 0))
        head.ring(6, 2.4, f.STEEL)
    model.cylinder(9, 6, f.BRASS, sides=6, at=(4, -8, 0))
    model.cylinder(4, 7, f.DARK_STEEL, at=(4, -8, 0))
    for at in ((8, 12, 44), (-6, 18, 36), (10, -4, 50)):
        model.ball(2.2, glow(c.GREEN), at=at)


@portrait.but(portrait="dusk", heading=0)
def skill_stomp(model):
    legs_3(model.part(at=(0, 0, 14)), 0)
    for index in range(8):
        spark = model.part(turn=(0, 0, index * 45))
        spark.box((10, 2.4, 2.4), glow(c.SPARK), at=(26, 0, 2))
    model.ring(24, 2, glow(c.SKY), at=(0, 0, 1))


@portrait.but(portrait="embers", heading=0)
def skill_rockets(model):
    for at, tilt in (((0, -8, 20), -40), ((-10, 10, 34), -30)):
        rocket = model.part(at=at, turn=(0, tilt, 0))
        rocket.cylinder(4, 24, matte(c.CREAM), at=(-12, 0, 0), turn=FORWARD)
        rocket.cone(4, 8, c.RED, at=(12, 0, 0), turn=FORWARD)
        f.puff(rocket, 5, at=(-12, 0, 0))
