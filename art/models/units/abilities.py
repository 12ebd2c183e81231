"""What the ability cards put on the field, and the guards."""

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import DIE, Clip, creep, fixture, shot
from models.kit.parts import BACKWARD, FORWARD, LEFT_AND_RIGHT, RIGHTWARD, glow, matte, sideways
from models.kit.rig import X, Y, Z
from models.units.special_towers import ARC, FLAME, crystal, snowflake, zigzag

gadget = fixture.but(folder="units", clips=(Clip("idle", 6, has_facings=False),))
vehicle = creep.but(clips=(Clip("move", 4), DIE))
picture = fixture.but(clips=())


@creep.but(scale=0.92)
def guard_tin(model):
    """A wind-up soldier in a tall hat."""
    f.legs(model, 16, 4.4, 2.6, c.CREAM, c.IRON, stride=40)
    trunk = model.part(*rig.walk(), at=(0, 0, 16))
    trunk.lathe([(8.5, -1), (7.5, 4), (9, 12), (6, 16)], c.TEAL)
    f.band(trunk, 8.3, 2, 3, c.CREAM)
    for z in (7, 11):
        trunk.ball(1.3, f.BRASS, at=(8.4, 0, z))
    f.winding_key(trunk, 9, at=(-7, 0, 9), turn=BACKWARD)
    head = trunk.part(rig.swing(6, Z), at=(0, 0, 21))
    head.ball(7, c.TIN_LIGHT)
    head.cylinder(7, 14, c.ORANGE, top=8.4, at=(-0.6, 0, 3.4))
    f.band(head, 7.6, 3, 2.2, f.BRASS)
    head.ball((2.6, 2.6, 5), matte(c.WHITE), at=(6, 0, 19))
    for side in LEFT_AND_RIGHT:
        head.ball(1.3, c.INK, at=(6.2, side * 2.6, 0))
        head.ball((0.8, 1.7, 1.5), c.RED, at=(5, side * 4.4, -2.6))
        trunk.dome((4.4, 4.4, 3), f.BRASS, at=(0, side * 9, 13.5))
    sword = f.arm(trunk, -1, (0, 9, 12), 12, 2.3, c.TEAL, c.CREAM, blow=105).part(turn=(10, 25, 0))
    sword.box((8, 3, 2), f.BRASS, at=(0, 0, 3.5))
    sword.plate([(-2.2, 4), (2.2, 4), (2.2, 21), (0, 26), (-2.2, 21)], 1.8, c.TIN_LIGHT, turn=RIGHTWARD)
    shield = f.arm(trunk, 1, (0, 9, 12), 12, 2.3, c.TEAL, c.CREAM).part(at=(3, 1, 1), turn=(90, 0, 120))
    shield.plate([(-7, 8), (7, 8), (7, -3), (0, -10), (-7, -3)], 2.6, c.TEAL_LIGHT)
    shield.gear(4.2, 4, c.ORANGE)


def _militiaman(model):
    f.legs(model, 13, 5, 2.8, matte(c.TEAL_DARK), f.DARK_TIMBER, stride=38)
    trunk = model.part(*rig.walk(), at=(0, 0, 13))
    trunk.ball((10, 10.5, 10), matte(c.ORANGE), at=(0, 0, 7))
    trunk.lathe([(9, -2), (10.8, 3), (10.6, 8)], matte(c.TEAL))
    head = trunk.part(rig.swing(8, Z), at=(1, 0, 21))
    head.ball(7.4, matte(c.SKIN))
    head.ball(2, matte(c.mix(c.SKIN, c.RED, 0.3)), at=(7.4, 0, -1))
    head.ball((5, 6.4, 5), matte(c.WHITE), at=(4, 0, -5.4))
    pan = head.part(at=(-1, 0, 3.4), turn=(8, -14, 0))
    pan.cylinder(8.6, 7, f.COPPER, top=7.6)
    pan.ring(8.8, 1.2, f.COPPER)
    pan.tube([(-7, 3, 2), (-20, 8, 4)], 1.6, f.DARK_TIMBER)
    for side in LEFT_AND_RIGHT:
        head.ball(1.3, c.INK, at=(6.6, side * 2.9, 1.2))
    f.arm(trunk, 1, (0, 10, 12), 11, 2.6, matte(c.ORANGE), matte(c.SKIN))
    fork = f.arm(trunk, -1, (0, 10, 12), 12, 2.6, matte(c.ORANGE), matte(c.SKIN), blow=80).part(turn=(10, 22, 0))
    fork.cylinder(1.3, 34, f.PLANK, at=(0, 0, -9))
    fork.box((2.4, 13, 2.4), f.STEEL, at=(0, 0, 25))
    for y in (-5.4, 0, 5.4):
        fork.cone(1.5, 12, c.TIN_LIGHT, at=(0, y, 25))


@creep.but(scale=0.95)
def guard_militia(model):
    """A villager with a saucepan and a pitchfork."""
    _militiaman(model)


@picture.but(portrait=True)
def ability_militia(model):
    """Two villagers, as many as the card's first levels send."""
    for at, scale in (((-12, -14, 0), 0.92), ((10, 10, 0), 1.04)):
        _militiaman(model.part(at=at, scale=scale, turn=-15))


@gadget.but(portrait=True, shadow=False)
def ability_bomb(model):
    """A keg of powder with its fuse lit."""
    keg = model.part(rig.swing(7, X, during=None), at=(0, 0, 18), turn=(-34, 14, 0))
    keg.lathe([(12, -17), (15.5, -8), (16.3, 0), (15.5, 8), (12, 17)], c.RED, sides=12)
    keg.cylinder(10.5, 1, f.PLANK, at=(0, 0, 16.6))
    for z in (-12.5, 9.5):
        f.band(keg, 15.3, z, 3.2, c.IRON, studs=10)
    badge = keg.part(turn=-35).part(at=(15.4, 0, -1), turn=FORWARD)
    badge.gear(7, 2.4, c.YELLOW, teeth=7)
    badge.dome(3, c.INK, at=(0, 0, 0.6))
    keg.tube([(0, 0, 16), (0, 1, 23), (2, 5, 27), (4, 9, 26)], 1.3, matte(c.CREAM))
    for ray in keg.part(rig.spin(144, X), at=(4, 9, 26)).part(turn=FORWARD).around(5):
        ray.cone(2.2, 7.5, glow(c.SPARK), turn=FORWARD)
    keg.ball(3, glow(c.ORANGE), at=(5, 9, 26))


@gadget.but(portrait=True, shadow=False)
def ability_freeze(model):
    """A flask of bottled winter."""
    flask = model.part(rig.swing(8, X, during=None), at=(0, 0, 16), turn=(-10, 0, 0))
    flask.ball(16, c.mix(c.BLUE, c.ICE, 0.3))
    flask.cylinder(6, 10, c.ICE, at=(0, 0, 13))
    flask.ring(6.4, 2, f.BRASS, at=(0, 0, 22))
    flask.cylinder(4.4, 7, c.ORANGE, top=5.6, at=(0, 0, 22))
    snowflake(flask.part(turn=-38), 10, glow(c.WHITE), at=(15.4, 0, 3), turn=(0, 78, 0))
    for index, spot in enumerate(model.around(7, 12, start=-12)):
        crystal(spot, 4.4, 13 + index % 3 * 5, turn=(0, 48, 0))


@gadget.but(portrait=True)
def ability_shock(model):
    """A horseshoe magnet on a battery."""
    model.cylinder(15, 5, c.IRON, sides=8)
    model.cylinder(11, 13, c.TEAL, at=(0, 0, 5))
    f.band(model, 11.5, 12, 4, c.YELLOW, studs=8, stud_paint=c.IRON)
    magnet = model.part(rig.swing(4, X, cycles=2, during=None), at=(0, 0, 22), turn=50)
    for side in LEFT_AND_RIGHT:
        magnet.tube([(0, 0, 0), (side * 8, 0, 2), (side * 14, 0, 8), (side * 16, 0, 16), (side * 16, 0, 21)], 5.4, c.RED)
        magnet.cylinder(5.6, 7, c.TIN_LIGHT, at=(side * 16, 0, 21))
        zigzag(magnet.part(rig.spin(360, X), at=(side * 20, 0, 27), turn=(0, -90 + side * 55, 0)), 15, 1.7, ARC)
    zigzag(magnet.part(rig.spin(360, X), at=(-15, 0, 32)), 30, 2.2, glow(c.SPARK))


@gadget.but(portrait=True)
def ability_overdrive(model):
    """A pressure gauge far into the red."""
    model.cylinder(14, 6, c.TEAL_DARK, top=11)
    model.cylinder(5, 12, f.COPPER, at=(0, 0, 5))
    gauge = model.part(rig.swing(5, X, cycles=2, during=None), at=(0, 0, 31), turn=-40)
    dial = gauge.part(turn=(0, 78, 0))
    dial.part(rig.spin(36)).gear(23, 5, c.ORANGE, teeth=10, at=(0, 0, -3))
    dial.cylinder(16, 3, c.CREAM)
    dial.ring(16, 2.2, f.BRASS, at=(0, 0, 2.6))
    for index, paint in enumerate((c.GREEN, c.GREEN, c.YELLOW, c.YELLOW, c.ORANGE, c.RED, c.RED)):
        dial.part(turn=280 - index * 33).box((4.6, 5, 1), paint, at=(11, 0, 3.2))
    dial.part(rig.swing(14, Z, cycles=2, during=None), turn=108).plate([(-3, -2), (13, 0), (-3, 2)], 1.4, c.INK, at=(0, 0, 4.6))
    dial.ball(2.6, f.BRASS, at=(0, 0, 4.6))
    for side in LEFT_AND_RIGHT:
        f.chimney(model, 3, 15, f.BRASS, matte(c.WHITE), at=(side * 7, side * 8, 5), turn=(side * -52, 0, -40))


def rocket(part):
    body = part.part(turn=FORWARD)
    body.lathe([(6, -22), (10, -10), (11, 2), (9.6, 12)], c.CREAM)
    body.lathe([(9.8, 12), (7, 21), (0.6, 30)], c.RED)
    f.band(body, 10.6, -11, 4, c.TEAL, studs=10)
    body.cylinder(7, 5, c.IRON, top=5, at=(0, 0, -26))
    for fin in body.around(4, start=45):
        fin.plate([(8, -6), (19, -18), (20, -30), (6, -20)], 2.6, c.ORANGE, turn=RIGHTWARD)
    f.eye(part.part(turn=(-25, 0, 0)), 4.4, ARC, f.BRASS, at=(3, -10.4, 0), turn=-90)
    flame = part.part(rig.keyed(None, scale={0: 1, 0.5: 0.75, 1: 1}), at=(-25, 0, 0), turn=BACKWARD)
    flame.lathe(FLAME, glow(c.FIRE), bevel=0, scale=15)
    flame.lathe(FLAME, glow(c.SPARK), bevel=0, scale=9.5, at=(2, -4, 0))


@shot.but(clips=(Clip("fly", 2, has_facings=False),))
def shot_rocket(model):
    rocket(model)


@picture.but(portrait=True, heading=0)
def ability_rocket(model):
    rocket(model.part(at=(0, 0, 48), turn=(0, -42, 0)))
    for at, radius in (((-36, 6, 8), 10), ((-20, 8, 5), 7), ((-44, 6, 20), 6)):
        f.puff(model, radius, at=at)


@vehicle.but(portrait=True)
def ability_roller(model):
    drum = model.part(at=(24, 0, 15)).part(rig.spin(45, Y, during="move")).part(at=(0, 20, 0), turn=RIGHTWARD)
    drum.cylinder(15, 40, f.STEEL)
    drum.cylinder(8, 42, c.ORANGE, at=(0, 0, -1))
    for z in (6, 20, 34):
        for stud in drum.around(8, 14.5, z):
            stud.cone(2.6, 4.5, f.DARK_STEEL, turn=FORWARD)
    body = model.part(rig.bob(0.9, cycles=2), at=(0, 0, 26))
    body.cylinder(12, 34, c.TEAL, at=(-16, 0, 4), turn=FORWARD)
    for x in (-3, 12):
        body.ring(12, 1.4, f.BRASS, at=(x, 0, 4), turn=FORWARD)
    body.box((10, 46, 4), c.ORANGE, at=(24, 0, 9))
    f.eye(body, 4.4, glow(c.BRASS_LIGHT), f.BRASS, at=(26, 0, 15))
    f.chimney(body, 4, 21, c.IRON, at=(11, 0, 14))
    body.box((22, 26, 20), c.TEAL_DARK, at=(-22, 0, 2))
    f.tinkerer(body, at=(-22, 0, 16), scale=1.15)
    for side in LEFT_AND_RIGHT:
        body.box((8, 3, 22), c.ORANGE, at=(24, side * 22.5, -1))
        f.wheel(model, 17, 8, at=(-20, side * 18, 17))


@vehicle.but(portrait=True, clips=(Clip("move", 4),))
def ability_airship(model):
    ship = model.part(rig.bob(1.2, during=None), at=(0, 0, 100))
    hull = [(1, -48), (11, -40), (19, -26), (23, -9), (23, 9), (20, 25), (13, 37), (1, 44)]
    for index, stripe in enumerate(zip(hull, hull[1:])):
        ship.lathe(stripe, c.CREAM if index % 2 else c.TEAL, bevel=0, turn=FORWARD)
    ship.ball(4, f.BRASS, at=(44, 0, 0))
    for fin in ship.part(turn=FORWARD).around(4):
        fin.plate([(17, -26), (28, -42), (28, -53), (5, -45)], 2.6, c.ORANGE, turn=RIGHTWARD)
    boat = ship.part(at=(3, 0, -36))
    boat.dome((25, 12, 13), f.TIMBER, turn=(180, 0, 0))
    boat.ring(12, 1.6, c.ORANGE, scale=(2.05, 1, 1))
    f.tinkerer(boat, at=(11, 0, 0), scale=0.75)
    for side in LEFT_AND_RIGHT:
        ship.gear(9, 2.4, c.ORANGE, at=(0, side * 22.5, 2), turn=sideways(side))
        for x in (-15, 15):
            boat.tube([(x, side * 9, 0), (x * 1.2, side * 13, 20)], 0.9, f.DARK_TIMBER)
        boat.ball((7, 4.6, 4.6), c.TEAL_DARK, at=(-8, side * 18, 0))
        boat.tube([(-8, 0, -2), (-8, side * 18, 0)], 1.4, f.BRASS)
        f.rotor(boat, 12, c.CREAM, blades=2, at=(-16, side * 18, 0), turn=BACKWARD)
        boat.ball(5, c.IRON, at=(side * 7, 0, -15))
