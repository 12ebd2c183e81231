"""The raiders and their scrap machines."""

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import creep
from models.kit.parts import BACKWARD, FORWARD, LEFT_AND_RIGHT, RIGHTWARD, glow, matte
from models.kit.rig import X, Z


@creep
def creep_raider(model):
    """A foot soldier with a bucket for a helmet and a pot lid for a shield."""
    f.legs(model, 16, 5, 2.7, c.IRON, matte(c.RUST_DARK), stride=36)
    trunk = model.part(*rig.walk(), at=(0, 0, 16))
    trunk.lathe([(9.5, -2), (8, 4), (9.5, 11), (7, 17)], matte(c.VIOLET))
    f.band(trunk, 9, 2, 3.4, f.DARK_TIMBER)
    trunk.box((2, 5, 4.6), f.BRASS, at=(9, 0, 3.7))
    trunk.ring(7.5, 2.8, matte(c.VIOLET_LIGHT), at=(0, 0, 17))
    scarf = trunk.part(rig.swing(18, Z, cycles=2), at=(-8, 0, 17))
    scarf.plate([(0, 1), (0, -3), (-12, -6), (-9, -1.5), (-13, 2)], 2, matte(c.VIOLET_LIGHT), turn=RIGHTWARD)

    head = trunk.part(rig.swing(7, Z), at=(1, 0, 18))
    head.lathe([(10.5, 0), (10, 8), (9, 13), (6, 16.5), (1, 18)], c.RUST)
    f.band(head, 10.9, 0, 2.6, c.RUST_LIGHT, studs=10, stud_paint=f.STEEL)
    head.box((6, 14, 5.6), f.HOLLOW, at=(7.2, 0, 7.5))
    f.horns(head, 7.5, 9, at=(0, 0, 11))
    for side in LEFT_AND_RIGHT:
        head.ball((1.2, 2.5, 1.6), glow(c.SPARK), at=(10.2, side * 3.4, 7.5), turn=(side * 18, 0, 0))
        head.box((2.4, 7.6, 2), c.RUST_DARK, at=(10, side * 3.6, 9.7), turn=(side * 20, 0, side * 10))
        trunk.dome(5, f.DARK_STEEL, at=(0, side * 10, 12), turn=(side * -30, 0, 0))

    cleaver = f.arm(trunk, -1, (0, 10, 13), 13, 2.4, matte(c.VIOLET), c.IRON, blow=100).part(turn=(12, 28, 0))
    cleaver.cylinder(1.4, 14, f.DARK_TIMBER, at=(0, 0, -5))
    cleaver.plate([(-2, 6), (7, 6), (8, 12), (5.5, 13.5), (8.5, 15), (9, 23), (-2, 21)], 2, c.TIN_LIGHT, turn=RIGHTWARD)
    shield = f.arm(trunk, 1, (0, 10, 13), 13, 2.4, matte(c.VIOLET), c.IRON).part(at=(2, 2, 1), turn=(0, 90, 40))
    shield.dome((8, 8, 3), c.RUST_LIGHT)
    shield.ring(8, 1.2, f.DARK_STEEL)
    shield.cone(2.6, 7, f.STEEL)


@creep
def creep_scuttler(model):
    """A quick clockwork crab."""
    f.insect_legs(model, (62, 100, 140), 11, 15, 17, 2.3, c.VIOLET, c.RUST_LIGHT)
    shell = model.part(*rig.walk(1, 3), at=(0, 0, 17))
    shell.ball((15, 14, 7), c.IRON)
    shell.dome((17, 15.5, 15), c.RUST, at=(0, 0, 1))
    shell.ring(15.5, 1.9, c.RUST_LIGHT, at=(0, 0, 1), scale=(1.1, 1, 1))
    shell.ring(14.2, 1.5, f.DARK_STEEL, at=(-3, 0, 2), turn=FORWARD, scale=(1, 1.04, 1))
    f.eye(shell, 5.6, at=(14.5, 0, 8), turn=(0, -22, 0))
    f.winding_key(shell, 12, at=(-6, 0, 13), turn=(0, -18, 0))
    for side in LEFT_AND_RIGHT:
        shell.cone(3, 8, c.CREAM, at=(3, side * 9, 11), turn=(side * -38, 10, 0))
        claw = shell.part(rig.swing(10 * side, Z, cycles=2), rig.strike(45), at=(12, side * 8, -2), turn=side * 14)
        claw.tube([(0, 0, 0), (8, 0, 0)], 2, f.DARK_STEEL)
        claw.ball(4.2, c.RUST_LIGHT, at=(9, 0, 0))
        for jaw in LEFT_AND_RIGHT:
            pincer = claw.part(rig.swing(12 * jaw, Z, cycles=2, during=None), at=(9, 0, 0))
            pincer.tube([(0, jaw * 2, 0), (5, jaw * 4.4, 0), (11, jaw * 1.6, 0)], 2.8, c.TIN_LIGHT, end=0.5)


@creep
def creep_boiler(model):
    """A slow, armoured furnace on legs."""
    f.legs(model, 17, 9.5, 4.2, f.DARK_STEEL, c.VIOLET_DARK, stride=24)
    trunk = model.part(*rig.walk(1.5, 6), at=(0, 0, 15))
    trunk.lathe([(10, 0), (16, 4), (19, 13), (19.5, 22), (17, 30), (10, 35)], c.RUST)
    f.band(trunk, 17.6, 3, 4, c.IRON, studs=14, stud_paint=f.STEEL)
    f.band(trunk, 19.7, 24, 3, c.RUST_LIGHT, studs=14, stud_paint=f.STEEL)
    trunk.box((7, 20, 14), c.IRON, at=(16.6, 0, 15))
    trunk.box((2, 16, 10), glow(c.FIRE), at=(19.5, 0, 15))
    trunk.box((2, 13, 5), glow(c.SPARK), at=(19.8, 0, 13))
    for y in (-4.6, 0, 4.6):
        trunk.box((2, 1.9, 13), c.IRON, at=(20.8, y, 15))
    f.chimney(trunk, 3.8, 22, at=(-12, 7, 26), turn=(-8, -10, 0))
    f.chimney(trunk, 3, 15, smoke=None, at=(-12, -7, 26), turn=(8, -10, 0))

    head = trunk.part(rig.swing(10, Z), at=(6, 0, 32))
    head.dome((10, 10, 12), f.DARK_STEEL)
    head.box((9, 17, 4.5), c.VIOLET, at=(6, 0, 1), taper=1.08)
    for side in LEFT_AND_RIGHT:
        head.ball((1.6, 2.8, 1.8), glow(c.SPARK), at=(8, side * 3.6, 6), turn=(side * 22, 0, side * 20))
        head.box((3.4, 7.4, 2), c.IRON, at=(7.8, side * 3.7, 7.7), turn=(side * 24, 0, side * 20))
        head.cone(1.5, 4, c.CREAM, at=(10, side * 6.4, 2.5))
        shoulder = trunk.part(at=(0, side * 19, 25), turn=(side * -35, 0, 0))
        shoulder.dome(9.5, c.VIOLET)
        shoulder.ring(9.2, 1.3, f.STEEL)
        shoulder.cone(3, 9, c.CREAM, at=(0, 0, 8))
        fist = f.arm(trunk, side, (0, 21, 23), 21, 3.8, f.DARK_STEEL, c.IRON, blow=95)
        fist.box((12, 11, 12), c.VIOLET, bevel=3, at=(2, 0, 0))
        for y in (-3.4, 0, 3.4):
            fist.ball((2.2, 1.9, 4), f.STEEL, at=(8, y, 1))


@creep
def creep_gyro(model):
    """A flying bomb with a shark's grin."""
    hull = model.part(rig.bob(2.2, during=None), rig.swing(5, X, 0.25, during=None), rig.kick(10), at=(0, 0, 42))
    hull.lathe([(1.5, -27), (4, -17), (9.5, -6), (11.5, 2), (11, 9), (8, 15), (1, 19)], c.VIOLET, turn=FORWARD)
    f.band(hull.part(turn=FORWARD), 11.8, -1, 4, c.RUST_LIGHT, studs=10, stud_paint=f.STEEL)
    hull.ball((9, 9.6, 3.6), f.HOLLOW, at=(10, 0, -3))
    for bearing in range(-60, 61, 30):
        hull.part(at=(9.5, 0, -0.5), turn=bearing).cone(2, 4.6, c.WHITE, at=(9.2, 0, 0), turn=(180, 0, 0))
    hull.plate([(-17, 0), (-25, 13), (-31, 13), (-27, 0), (-29, -6), (-24, -6)], 2, c.RUST, turn=RIGHTWARD)
    hull.cylinder(3.4, 10, f.DARK_STEEL, top=1.8, at=(0, 0, 9))
    f.rotor(hull, 27, c.RUST_LIGHT, tip=c.CREAM, at=(0, 0, 20))
    for side in LEFT_AND_RIGHT:
        f.eye(hull, 3.4, glow(c.SPARK), c.IRON, at=(12, side * 6.2, 5), turn=(0, -25, side * 38))
        hull.plate([(5, 0), (0, side * 21), (-7, side * 22), (-8, 0)], 2.4, c.RUST, at=(0, 0, -3))
        pod = hull.part(rig.recoil(3), at=(-7, side * 19, -6))
        pod.cone(3.2, 4, c.IRON, turn=BACKWARD)
        f.muzzle(f.barrel(pod, 3.2, 13, c.IRON, f.STEEL), 5)
