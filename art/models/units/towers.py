"""Our towers, and the place on which they are built."""

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import Clip, fixture, tower
from models.kit.parts import FORWARD, LEFT_AND_RIGHT, RIGHTWARD, glow, matte, sideways
from models.kit.rig import X, Z


@tower.but(portrait=True)
def tower_gunman(model, crew=f.tinkerer):
    f.plinth(model)
    model.cylinder(22, 28, c.TEAL, top=18, at=(0, 0, 9))
    f.band(model, 23, 9, 5, c.TEAL_DARK, studs=14)
    model.box((5, 13, 18), f.BRASS, at=(20, 0, 18), turn=(0, -7, 0))
    model.box((5, 9.5, 15), c.ORANGE, at=(21, 0, 17.5), turn=(0, -7, 0))
    for bearing in (-85, 180, 85):
        f.eye(model.part(turn=bearing), 4, glow(c.BRASS_LIGHT), f.BRASS, at=(20, 0, 24))
    model.lathe([(18, 33), (24, 38), (24, 41)], c.CREAM)

    turret = model.part(rig.aim, rig.kick(3), at=(0, 0, 41))
    turret.gear(22, 3, f.BRASS, teeth=16, at=(0, 0, 1.5))
    turret.lathe([(17, 2), (19, 8), (18.5, 14), (15.5, 20), (11, 23)], c.TEAL)
    turret.ring(10.5, 2, f.BRASS, at=(-2, 0, 23))
    crew(turret, at=(-3, 0, 22), scale=1.15)
    for side in LEFT_AND_RIGHT:
        drum = turret.part(at=(-2, side * 16, 12), turn=sideways(side))
        drum.cylinder(8, 7, c.ORANGE)
        drum.cylinder(3.5, 8.5, f.BRASS)

    gun = turret.part(rig.recoil(6), at=(13, 0, 12))
    gun.cylinder(9, 11, c.ORANGE, top=8, turn=FORWARD)
    cluster = gun.part(rig.spin(90, X, during="fire"))
    for spot in cluster.part(turn=FORWARD).around(4, 4):
        f.barrel(spot, 2.6, 29, c.IRON, f.STEEL, turn=(0, -90, 0))
    gun.cylinder(7.6, 3, f.BRASS, at=(21, 0, 0), turn=FORWARD)
    f.muzzle(gun, 9, at=(30, 0, 0))


@tower.but(portrait=True)
def archer(model):
    f.plinth(model)
    for corner in model.around(4, start=45):
        corner.tube([(23, 0, 8), (17, 0, 46)], 3.4, f.TIMBER)
        corner.cylinder(4.6, 6, c.TEAL_DARK, at=(22.6, 0, 8))
    for face in model.around(4):
        for side in LEFT_AND_RIGHT:
            face.tube([(15.5, side * 15, 14), (13, side * -12, 39)], 1.8, f.PLANK)
    model.box((36, 36, 4), f.TIMBER, at=(0, 0, 43))
    for face in model.around(4, 17.5, 48):
        for index in range(5):
            face.box((3, 7.2, 13), c.CREAM if index % 2 else c.TEAL, at=(0, (index - 2) * 7.2, 0), turn=(0, 8, 0))

    mount = model.part(rig.aim, at=(0, 0, 45))
    mount.cylinder(5, 16, f.BRASS, top=3.5, at=(4, 0, 0))
    mount.cylinder(6, 14, c.TEAL_DARK, at=(-11, 0, 0))
    head = f.tinkerer(mount, hat=c.TEAL, coat=c.ORANGE, at=(-11, 0, 16), scale=1.15)
    feather = [(1, 0), (2, 6), (-2, 12), (-10, 15), (-8, 11), (-9, 9), (-6, 7), (-6.5, 4.5), (-2, 2)]
    head.plate(feather, 1.6, c.ORANGE, at=(0, 0, 8), turn=RIGHTWARD, scale=0.8)
    _crossbow(mount.part(rig.recoil(4), rig.kick(7), at=(2, 0, 19), turn=(0, -12, 0), scale=1.12))


def _crossbow(bow):
    bow.box((32, 6, 5), f.DARK_TIMBER, at=(10, 0, 0))
    bow.box((6, 10, 7.5), f.BRASS, at=(22, 0, 0))
    bow.mark("muzzle", (28, 0, 4))
    for side in LEFT_AND_RIGHT:
        twang = rig.keyed("fire", turn={0: -14 * side, 0.17: -5 * side, 0.34: -11 * side, 0.85: 0})
        limb = bow.part(twang, at=(22, 0, 0))
        tip = (-10, side * 27, 1)
        limb.tube([(0, 0, 0), (0, side * 9, 0), (-3.5, side * 19, 0), tip], 3.6, c.ORANGE, end=2)
        limb.ball(2.8, f.BRASS, at=tip)
        limb.tube([tip, (-21, 0, 3)], 0.7, c.CREAM)
    bolt(bow.part(rig.keyed("fire", scale={0.55: 0, 0.66: 1}), at=(17, 0, 4.5)))


def bolt(part):
    part.tube([(-14, 0, 0), (10, 0, 0)], 1.3, f.PLANK)
    part.cone(3.6, 9, c.TIN_LIGHT, sides=4, at=(9, 0, 0), turn=FORWARD)
    for roll in (35, 125):
        part.plate([(-16, -4), (-10, -4), (-6, 0), (-10, 4), (-16, 4), (-13, 0)], 0.9, c.TEAL_LIGHT, turn=(roll, 0, 0))


@tower.but(portrait=True)
def tower_mortar(model):
    f.plinth(model, 33)
    model.cylinder(28, 14, c.TEAL, top=25, sides=8, at=(0, 0, 9))
    for face in model.around(8, 25, 16):
        face.box((3, 7, 13), c.CREAM, turn=(0, -11, 0))
        face.ball(1.6, f.BRASS, at=(1.6, 0, 1))
    model.gear(25, 4, f.BRASS, teeth=18, at=(0, 0, 24))

    carriage = model.part(rig.aim, at=(0, 0, 26))
    carriage.cylinder(20, 3, c.TEAL_DARK)
    for side in LEFT_AND_RIGHT:
        carriage.plate([(-15, 0), (15, 0), (6, 22), (-6, 22)], 5, c.TEAL, at=(0, side * 17, 0), turn=RIGHTWARD)
        trunnion = carriage.part(rig.kick(40), at=(0, side * 19.5, 16)).part(turn=sideways(side))
        trunnion.gear(8.5, 3, f.BRASS, at=(0, 0, 1))
        trunnion.dome(3.6, c.IRON, at=(0, 0, 2))
    for at in ((-20, 5, 6), (-20, -5, 6), (-19, 0, 13.5)):
        carriage.ball(5, c.IRON, at=at)

    squash = rig.keyed("fire", scale={0: (0.94, 0.94, 1.08), 0.17: (1.1, 1.1, 0.84), 0.6: (1, 1, 1)})
    pot = carriage.part(rig.recoil(5, Z), squash, rig.swing(2, during="idle"), at=(0, 0, 17), turn=(0, 33, 0))
    pot.ball(15.5, c.ORANGE)
    pot.lathe([(15, 0), (13.5, 18), (13, 30), (15.5, 35), (11, 35), (10, 22)], c.ORANGE)
    pot.cylinder(10.6, 8, f.HOLLOW, at=(0, 0, 22))
    pot.ring(13.6, 3, f.BRASS, at=(0, 0, 35))
    f.band(pot, 15, 13, 6, c.CREAM, studs=10, stud_paint=f.DARK_STEEL)
    f.muzzle(pot, 15, at=(0, 0, 35), turn=(0, -90, 0))


@fixture.but(clips=(Clip("idle", 1, has_facings=False), Clip("ready", 8, has_facings=False)), outline=False)
def tower_place(model):
    """A turntable set in stone. In "ready" it lights up and turns, to ask for the card being dragged."""
    model.cylinder(35, 3, matte(c.WOOD_DARK))
    for index, spot in enumerate(model.around(12, 31.5, 2.6)):
        spot.box((10, 16.6, 5.5), matte(c.mix(c.STONE, c.STONE_LIGHT, 0.3 + index * 7 % 5 / 7)), taper=0.88)
    model.cylinder(25.5, 4.6, matte(c.TEAL_DARK))
    f.rivets(model, 22, 4.8, 8)
    wheel = model.part(rig.spin(45, during="ready"), at=(0, 0, 5.2))
    wheel.gear(17.5, 2.6, c.TEAL)
    wheel.cylinder(6, 1.6, matte(c.TEAL_DARK))
    lit = wheel.part(rig.only("ready"))
    lit.gear(18, 3, glow(c.ORANGE_LIGHT))
    lit.cylinder(6.2, 1.9, glow(c.ORANGE))
    model.part(rig.only("ready"), rig.keyed("ready", scale={0: 1, 0.5: 1.1, 1: 1})).ring(39, 1.8, glow(c.SPARK))
