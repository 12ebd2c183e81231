"""Assemblies that many models share. Each adds itself to the part it is given."""

import math
import random

import numpy as np

import palette as c
from models.kit import rig
from models.kit.parts import FORWARD, LEFT_AND_RIGHT, RIGHTWARD, glow, matte, metal, sideways
from models.kit.rig import X, Y, Z

BRASS, STEEL, DARK_STEEL, COPPER = metal(c.BRASS), metal(c.TIN), metal(c.TIN_DARK), metal(c.COPPER)
PLANK, TIMBER, DARK_TIMBER = matte(c.WOOD_LIGHT), matte(c.WOOD), matte(c.WOOD_DARK)
HOLLOW = matte(c.INK)
RAIDER_LIGHT = glow("#e070ff")
PLINTH_HEIGHT = 9


def rivets(part, radius, z, count=12, paint=BRASS, size=1.3):
    for spot in part.around(count, radius, z, start=180 / count):
        spot.ball(size, paint)


def band(part, radius, z, height, paint, studs=0, stud_paint=BRASS):
    part.cylinder(radius, height, paint, at=(0, 0, z))
    if studs:
        rivets(part, radius, z + height / 2, studs, stud_paint, min(1.4, height * 0.3))


def plinth(part, radius=31):
    """The stone footing on which every tower stands."""
    part.cylinder(radius - 3, PLINTH_HEIGHT, matte(c.STONE_DARK), sides=12)
    for index, spot in enumerate(part.around(12, radius - 4.5, PLINTH_HEIGHT / 2 + 0.3)):
        spot.box((10, radius * 0.49, PLINTH_HEIGHT), matte(c.mix(c.STONE, c.STONE_LIGHT, index * 7 % 5 / 5)), taper=0.9)


def eye(part, radius, light=RAIDER_LIGHT, rim=DARK_STEEL, **where):
    """A round lamp, lens or porthole that looks along +x."""
    socket = part.part(**where)
    socket.ring(radius, radius * 0.3, rim, turn=FORWARD)
    socket.ball((radius * 0.5, radius, radius), light)
    socket.ball(radius * 0.3, glow(c.WHITE), at=(radius * 0.36, -radius * 0.2, radius * 0.25))


def barrel(part, radius, length, paint, lip=BRASS, **where):
    """A gun barrel along +x, with a bore. Returns the part at its mouth."""
    gun = part.part(**where)
    gun.cylinder(radius, length, paint, turn=FORWARD)
    gun.ring(radius * 0.92, radius * 0.3, lip, at=(length, 0, 0), turn=FORWARD)
    gun.cylinder(radius * 0.75, 0.4, HOLLOW, at=(length, 0, 0), turn=FORWARD)
    return gun.part(at=(length, 0, 0))


def muzzle(part, size=8, **where):
    """Marks where shots start, and flashes and smokes there when the model fires."""
    mouth = part.part(**where)
    mouth.mark("muzzle")
    flash = mouth.part(rig.only("fire"), rig.keyed("fire", scale={0: 1, 0.17: 0.7, 0.3: 0}))
    flame = [(0.1, 0), (0.42, 0.35), (0.5, 0.7), (0.36, 1.2), (0.02, 2.3)]
    flash.lathe(flame, glow(c.SPARK), bevel=0, turn=FORWARD, scale=size)
    for petal in flash.part(turn=FORWARD).around(5):
        petal.lathe(flame, glow(c.ORANGE_LIGHT), bevel=0, turn=(0, 58, 0), scale=size * 0.55)
    smoke = mouth.part(rig.only("fire"), rig.keyed("fire", at={0.2: X * size * 0.7, 1: (X * 1.3 + Z) * size},
                                                   scale={0.2: 0, 0.34: 1, 0.8: 0}))
    puff(smoke, size * 0.45)


def puff(part, radius, paint=matte(c.WHITE), **where):
    cloud = part.part(**where)
    for at, share in (((0, 0, 0), 1), ((0.8, 0.3, -0.2), 0.7), ((-0.6, -0.6, -0.2), 0.72), ((0, 0.5, 0.6), 0.6)):
        cloud.ball(radius * share, paint, at=np.array(at) * radius)


def chimney(part, radius, height, paint=DARK_STEEL, smoke=matte(c.STONE_LIGHT), **where):
    stack = part.part(**where)
    stack.lathe([(radius, 0), (radius, height * 0.65), (radius * 1.5, height * 0.85), (radius * 1.5, height)], paint)
    stack.cylinder(radius * 1.1, 0.3, HOLLOW, at=(0, 0, height))
    if smoke:
        rising = rig.keyed(None, at={0: Z * 0, 1: (Z * 3.6 - X) * radius}, scale={0: 0.5, 0.45: 1, 1: 0.1})
        puff(stack.part(rising, at=(0, 0, height + 1)), radius * 1.15, smoke)


def pennant(part, height, paint, length=16, **where):
    pole = part.part(**where)
    pole.cylinder(1, height, DARK_TIMBER)
    pole.ball(2, BRASS, at=(0, 0, height))
    cloth, step = pole.part(at=(0, 0, height - 2 - length * 0.3)), length / 3
    for index in range(3):
        near, far = (length * 0.3 * (1 - i / 3.2) for i in (index, index + 1))
        cloth = cloth.part(rig.swing(20, Z, phase=-0.25 * index, during=None), at=(step * bool(index), 0, 0))
        cloth.plate([(0, -near), (step + 0.4, -far), (step + 0.4, far), (0, near)], 1, paint, turn=RIGHTWARD)


def winding_key(part, size, paint=BRASS, **where):
    """Stands along z and turns."""
    key = part.part(**where).part(rig.spin(180))
    key.cylinder(size * 0.17, size * 1.2, paint)
    for side in LEFT_AND_RIGHT:
        key.ring(size * 0.4, size * 0.17, paint, at=(side * size * 0.5, 0, size * 1.2), turn=RIGHTWARD)


def legs(part, hip_height, spread, thickness, paint, boot, stride=32, round_feet=False):
    """Two legs with knees, walking, on boots or, for a beast, on round feet."""
    half = hip_height / 2
    for side in LEFT_AND_RIGHT:
        phase = 0.25 * (1 - side)
        thigh = part.part(rig.swing(stride, phase=phase), rig.lift(-22, phase=phase), at=(0, side * spread, hip_height))
        thigh.tube([(0, 0, 0), (0, 0, -half)], thickness, paint)
        shin = thigh.part(rig.lift(55, phase=phase), at=(0, 0, -half))
        shin.ball(thickness * 1.2, paint)
        shin.cylinder(thickness * 1.3, half, boot, top=thickness * 1.1, at=(0, 0, -half))
        foot = (thickness * 0.7, 0, thickness * 0.85 - half)
        if round_feet:
            shin.ball((thickness * 2.1, thickness * 1.5, thickness * 1), boot, at=foot)
        else:
            shin.box((thickness * 4, thickness * 2.8, thickness * 1.7), boot, taper=0.8, at=foot)


def arm(part, side, shoulder, length, thickness, paint, glove, blow=0, fist=1.45, cuff=False):
    """An arm that swings against the leg of its side, and strikes by `blow` degrees. Returns the hand. A `cuff`
    widens the sleeve's end round the wrist, so that a bare fist seen end on still reads as a hand in a sleeve."""
    x, y, z = shoulder
    upper = part.part(rig.swing(24, phase=0.25 * (1 + side)), rig.strike(blow), at=(x, side * y, z))
    elbow = (0, side * length * 0.25, -length * 0.5)
    wrist = (length * 0.5, side * length * 0.3, -length * 0.62)
    upper.tube([(0, 0, 0), elbow], thickness, paint)
    upper.ball(thickness * 1.1, paint, at=elbow)
    upper.tube([elbow, wrist], thickness, paint, end=thickness * 1.15)
    if cuff:
        upper.tube([tuple(np.add(elbow, np.subtract(wrist, elbow) * 0.55)), wrist], thickness * 1.2, paint,
                   end=thickness * 1.5)
    hand = upper.part(at=wrist)
    hand.ball(thickness * fist, glove)
    return hand


def insect_legs(part, bearings, radius, height, reach, thickness, paint, knee_paint):
    """A pair of legs for each bearing, in degrees from straight ahead; neighbours step in turn. Each knee stands out
    round the shin that comes out of it: one as thick as the shin meets it in a ragged seam."""
    for index, bearing in enumerate(bearings):
        for side in LEFT_AND_RIGHT:
            phase = 0.5 * (index + (side > 0))
            leg = part.part(turn=side * bearing).part(rig.swing(20 * side, Z, phase), rig.lift(-24, phase=phase),
                                                      at=(radius, 0, height))
            knee = (reach * 0.62, 0, height * 0.35)
            leg.tube([(0, 0, 0), knee], thickness * 0.7, DARK_STEEL)
            leg.ball(thickness * 1.6, knee_paint, at=knee)
            leg.tube([knee, (reach * 0.92, 0, -height * 0.3), (reach, 0, -height)], thickness * 1.25, paint, end=0.6)


def wheel(part, radius, width, hub=c.ORANGE, tyre=c.IRON, **where):
    """Rolls while the model moves; `at` is the middle of its axle."""
    rolling = part.part(**where).part(rig.spin(120, Y, during="move"))
    rolling.gear(radius, width, tyre, teeth=12, turn=RIGHTWARD)
    for side in LEFT_AND_RIGHT:
        face = rolling.part(turn=sideways(side))
        face.cylinder(radius * 0.6, width * 0.62, hub)
        rivets(face, radius * 0.35, width * 0.62, 3, STEEL, radius * 0.13)


def rotor(part, radius, paint, blades=3, tip=None, **where):
    hub = part.part(**where).part(rig.spin(720 / blades))
    hub.ball(radius * 0.12, BRASS)
    for blade in hub.around(blades):
        blade.ball((radius * 0.5, radius * 0.14, 0.9), paint, at=(radius * 0.5, 0, 0), turn=(10, 0, 0))
        if tip:
            blade.ball((radius * 0.2, radius * 0.125, 1.2), tip, at=(radius * 0.82, 0, 0), turn=(10, 0, 0))


def horns(part, spread, size, paint=c.CREAM, **where):
    pair = part.part(**where)
    for side in LEFT_AND_RIGHT:
        curve = [(0, side * (spread + size * 0.75 * math.sin(a)), size * (1 - math.cos(a)))
                 for a in np.linspace(0, 1.7, 6)]
        pair.tube(curve, size * 0.3, paint, end=0.3)


def tinkerer(part, hat=c.ORANGE, coat=c.TEAL_DARK, hair=c.ORANGE_DARK, beard=False, **where):
    """One of our crew, from the waist up, hands forward. Returns the head. Most wear their goggles and a moustache;
    one with a `beard` has pushed the goggles up onto the hat, so that a crew of two is told apart by face."""
    body = part.part(**where)
    body.ball((6, 7, 7.5), coat, at=(0, 0, 3))
    for side in LEFT_AND_RIGHT:
        body.tube([(0, side * 6, 6), (4, side * 7.5, 3), (8, side * 5, 4)], 2.2, coat)
        body.ball(2.6, PLANK, at=(9, side * 5, 4))
    head = body.part(rig.swing(16, Z, during="idle"), rig.kick(12), at=(0, 0, 14))
    head.ball(7, matte(c.SKIN))
    head.ball(1.7, matte(c.mix(c.SKIN, c.RED, 0.25)), at=(7, 0, -1.6))
    head.ball(6.6, matte(hair), at=(-1.6, 0, 0.6))
    head.dome((7.8, 7.8, 7), hat, at=(-0.5, 0, 2.4), turn=(0, -12, 0))
    head.cylinder(9, 1.3, hat, at=(0, 0, 2.2), turn=(0, -12, 0))
    for side in LEFT_AND_RIGHT:
        if beard:
            goggle = head.part(at=(4.6, side * 2.9, 6.4), turn=(0, -40, side * 18))
        else:
            goggle = head.part(at=(6.2, side * 2.9, 0.8), turn=side * 18)
        goggle.ring(2.4, 0.6, DARK_TIMBER, turn=FORWARD)
        goggle.ball((1, 2.3, 2.3), glow(c.TIN_LIGHT))
        if not beard:
            goggle.ball((0.6, 1.15, 1.3), c.INK, at=(0.8, side * -0.4, 0))
        head.ball(1.7, matte(c.SKIN), at=(0, side * 7, -0.6))
        if beard:
            head.ball((0.7, 1, 1.2), matte(c.INK), at=(6.6, side * 2.5, 0.6))
            head.ball((1.2, 1.6, 0.5), matte(hair), at=(6.2, side * 2.6, 2.4), turn=(side * 12, 0, 0))
        else:
            head.ball((1.6, 3.2, 1.4), matte(hair), at=(5.9, side * 2.6, -3.3), turn=(side * -18, 0, side * 20))
    if beard:
        head.ball((4.2, 6.2, 4.4), matte(hair), at=(4, 0, -4.6))
    return head


def burst(part, count, reach, size, paints, start=0, end=1, rise=0, stretch=1, seed=0):
    """Blobs that fly out from a point, swell and vanish between two moments of a clip; stretched, they are sparks."""
    rng = random.Random(seed)
    for index in range(count):
        heading = (0, rng.uniform(-25, 25), 360 * (index + rng.uniform(-0.3, 0.3)) / count)
        far, span = reach * rng.uniform(0.6, 1), end - start
        flight = rig.keyed(None, at={start: X * far * 0.25, start + span * 0.35: X * far * 0.75, end: X * far},
                           scale={start - 0.01: 0, start: 0.7, start + span * 0.25: 1, end: 0})
        # Tipped towards the camera, so that the burst is round on the screen.
        fan = part.part(rig.keyed(None, at={start: Z * 0, end: Z * rise})).part(turn=(50, 0, 0))
        radius = size * rng.uniform(0.7, 1)
        fan.part(turn=heading).part(flight).ball((radius * stretch, radius, radius), paints[index % len(paints)])
