"""The heroes of the hero cards: taller than our guards, each known by what it carries."""

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import creep
from models.kit.parts import BACKWARD, LEFT_AND_RIGHT, RIGHTWARD, glow, matte
from models.kit.rig import X, Z

hero = creep.but(scale=1.12, portrait="day")


def _face(head, radius, skin=c.SKIN):
    head.ball(radius, matte(skin))
    for side in LEFT_AND_RIGHT:
        head.ball(radius * 0.17, c.INK, at=(radius * 0.88, side * radius * 0.38, radius * 0.12))


@hero
def hero_ironhand(model):
    """A broad smith whose right hand is a great iron gauntlet."""
    f.legs(model, 17, 6, 3.4, matte(c.TEAL_DARK), f.DARK_TIMBER, stride=30)
    trunk = model.part(*rig.walk(), at=(0, 0, 17))
    trunk.lathe([(10, -2), (12.5, 6), (13, 14), (9, 20)], matte(c.TEAL))
    trunk.box((6, 20, 12), matte(c.WOOD_LIGHT), at=(9, 0, 7), taper=0.8)
    f.band(trunk, 11.4, 1, 3, f.BRASS)
    head = trunk.part(rig.swing(6, Z), at=(1, 0, 26))
    _face(head, 7.6)
    head.ball((5, 7, 4), matte(c.ORANGE_DARK), at=(4.5, 0, -4.5))
    head.dome((7.8, 7.8, 5), matte(c.ORANGE_DARK), at=(-0.8, 0, 2.6))
    f.arm(trunk, -1, (0, 12, 16), 13, 3, matte(c.TEAL), matte(c.SKIN))
    fist = f.arm(trunk, 1, (0, 12, 16), 14, 4.4, c.IRON, c.IRON, blow=110, fist=2.6)
    fist.box((12, 11, 9), f.DARK_STEEL, at=(3, 0, 0), taper=0.85)
    for z in (-3, 0, 3):
        fist.box((2.4, 11.6, 2), f.BRASS, at=(9, 0, z))
    f.rivets(fist.part(turn=RIGHTWARD), 5, 5.6, 6, f.BRASS, 1.1)
    trunk.ball(6.6, c.IRON, at=(0, 12.5, 17))
    f.chimney(trunk, 2.4, 10, at=(-9, -5, 14))


@hero.but(portrait="embers")
def hero_firehair(model):
    """A quick girl with a blazing mane who throws a saw blade like a boomerang."""
    f.legs(model, 16, 4.4, 2.5, matte(c.ORANGE_DARK), f.DARK_TIMBER, stride=40)
    trunk = model.part(*rig.walk(2.4), at=(0, 0, 16))
    trunk.lathe([(7, -1), (6, 6), (8, 13), (5, 17)], matte(c.ORANGE))
    f.band(trunk, 6.8, 4, 2, matte(c.TEAL_DARK))
    head = trunk.part(rig.swing(8, Z), at=(1, 0, 23))
    _face(head, 7)
    mane = head.part(rig.swing(18, Z, cycles=2, during=None), at=(-3, 0, 2))
    for index, (x, z, size) in enumerate(((-3, 5, 6), (-8, 2, 5.4), (-12, -1, 4.4), (-2, 8, 4.6), (-15, -4, 3))):
        paint = glow(c.FIRE) if index % 2 else glow(c.ORANGE_LIGHT)
        mane.cone(size, size * 2.2, paint, at=(x, 0, z), turn=(0, -60 - index * 8, 0))
    head.ball(6.8, glow(c.FIRE), at=(-1.8, 0, 1.4))
    f.arm(trunk, -1, (0, 8, 12), 11, 2, matte(c.ORANGE), matte(c.SKIN))
    blade = f.arm(trunk, 1, (0, 8, 12), 11, 2, matte(c.ORANGE), matte(c.SKIN), blow=120).part(turn=(90, 0, 0))
    blade.part(rig.spin(360, during="fire")).gear(9, 1.6, f.STEEL, teeth=12, at=(4, 0, 0))
    blade.ball(2.4, c.ORANGE, at=(4, 0, 0))


@hero.but(portrait="dusk")
def hero_incognito(model):
    """A hooded stranger in a long coat, a green-dripping knife in each hand."""
    f.legs(model, 15, 4.6, 2.6, matte(c.IRON), matte(c.INK), stride=34)
    trunk = model.part(*rig.walk(1.2), at=(0, 0, 15))
    trunk.lathe([(12, -9), (9, 0), (8, 10), (6, 17)], matte(c.TEAL_DARK))
    f.band(trunk, 8.6, 3, 2, f.BRASS, studs=1)
    hood = trunk.part(rig.swing(6, Z), at=(0, 0, 23))
    hood.ball((8.6, 8, 9), matte(c.TEAL_DARK))
    hood.ball((4, 6, 6), f.HOLLOW, at=(5.4, 0, -0.6))
    for side in LEFT_AND_RIGHT:
        hood.ball(1.1, glow(c.POISON), at=(8, side * 2.2, 0))
        knife = f.arm(trunk, side, (0, 8, 12), 11, 2.1, matte(c.TEAL_DARK), matte(c.INK), blow=90)
        knife = knife.part(turn=(0, 30, 0))
        knife.plate([(-1.6, 2), (1.6, 2), (0, 14)], 1, f.STEEL, turn=RIGHTWARD)
        knife.ball(1.2, glow(c.POISON), at=(0, 0, 12))
    trunk.tube([(-6, 0, 14), (-11, 0, 4), (-10, 0, -8)], 2.4, matte(c.TEAL))


@hero.but(portrait="dawn")
def hero_valkiriya(model):
    """A winged warrior in a horned helm, with a spear and a round shield."""
    f.legs(model, 17, 5, 2.8, matte(c.TEAL), f.BRASS, stride=34)
    trunk = model.part(*rig.walk(), at=(0, 0, 17))
    trunk.lathe([(8, -1), (7, 6), (10, 13), (6, 18)], f.STEEL)
    f.band(trunk, 7.6, 2, 3, f.BRASS)
    head = trunk.part(rig.swing(6, Z), at=(1, 0, 25))
    _face(head, 7)
    head.dome((7.6, 7.6, 6.4), f.BRASS, at=(-0.4, 0, 1.6))
    f.horns(head, 6, 7, at=(0, 0, 3))
    head.tube([(-4, 0, 0), (-9, 0, -8), (-8, 0, -16)], 3, matte(c.YELLOW), end=1)
    for side in LEFT_AND_RIGHT:
        wing = trunk.part(rig.swing(14, X * side, cycles=2, during=None), at=(-7, side * 4, 14),
                          turn=(side * 20, -20, 0))
        wing.plate([(0, 0), (-6, side * 22), (-14, side * 26), (-10, side * 10)], 1.4, matte(c.WHITE))
    spear = f.arm(trunk, 1, (0, 9, 13), 12, 2.3, f.STEEL, matte(c.SKIN), blow=100).part(turn=(0, 70, 0))
    spear.cylinder(1.1, 40, f.PLANK, at=(0, 0, -12))
    spear.cone(2.6, 8, f.STEEL, at=(0, 0, 28))
    shield = f.arm(trunk, -1, (0, 9, 13), 12, 2.3, f.STEEL, matte(c.SKIN)).part(at=(2, -1, 1), turn=(90, 0, 60))
    shield.cylinder(9, 2, c.ORANGE)
    shield.ring(9, 1.2, f.BRASS, at=(0, 0, 2))
    shield.dome(3, f.BRASS, at=(0, 0, 2))
