"""The raiders' clockwork: what crawls, rolls and hops."""

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import DIE, Clip, creep, runner
from models.kit.parts import FORWARD, LEFT_AND_RIGHT, glow, matte
from models.kit.rig import X, Y, Z
from models.units.raiders import glare


@runner
def creep_mite(model):
    """A wind-up mouse."""
    body = model.part(rig.bob(1.2, cycles=2), rig.swing(9, Z), at=(0, 0, 10))
    body.lathe([(1, -11), (7, -8), (8.5, -2), (6.5, 6), (1.5, 15)], c.RUST_LIGHT, turn=FORWARD)
    body.ball(2.4, c.INK, at=(15, 0, 0))
    body.part(rig.swing(25, Z, cycles=2), at=(-10, 0, 0)).tube([(0, 0, 0), (-7, 0, 1), (-11, 0, 7), (-9, 0, 12)], 1.4,
                                                              f.DARK_STEEL, end=0.7)
    f.winding_key(body, 8, at=(-4, 0, 7))
    for side in LEFT_AND_RIGHT:
        body.ball((1.6, 5, 5), c.VIOLET, at=(4, side * 6.5, 8))
        body.ball(1.9, glow(c.SPARK), at=(9, side * 3.2, 3.4))
        f.wheel(model, 5, 2.4, c.VIOLET, at=(-3, side * 8.5, 5))


@runner
def creep_keg(model):
    """A barrel on legs, full of mice."""
    f.legs(model, 13, 8, 3, f.DARK_STEEL, c.VIOLET_DARK, stride=28)
    keg = model.part(*rig.walk(1.8, 9), at=(0, 0, 12))
    keg.lathe([(13, 0), (17.5, 9), (18.5, 17), (17.5, 25), (14, 33)], f.TIMBER, sides=12)
    for radius, z in ((16.6, 4), (17.2, 26)):
        f.band(keg, radius, z, 3.4, c.VIOLET, studs=12, stud_paint=f.STEEL)
    keg.cylinder(12.5, 0.5, f.HOLLOW, at=(0, 0, 33))
    keg.ball((4, 11, 5), f.HOLLOW, at=(15.4, 0, 17))
    glare(keg, 19, 4.4, 17, 1.15)
    lid = keg.part(rig.swing(9, cycles=2), at=(-14, 0, 34), turn=(0, -32, 0))
    lid.cylinder(14.5, 2.6, f.PLANK, sides=12, at=(14, 0, 0))
    lid.ball(3, f.BRASS, at=(14, 0, 4))
    for side in LEFT_AND_RIGHT:
        mouse = keg.part(rig.bob(1.6, phase=0.25 * side, cycles=2), at=(7, side * 6, 36), turn=side * 25)
        mouse.ball((6, 4.4, 4.4), c.RUST_LIGHT)
        for ear in LEFT_AND_RIGHT:
            mouse.ball((1, 2.8, 2.8), c.VIOLET, at=(-1, ear * 3.6, 4.4))
            mouse.ball(1.2, glow(c.SPARK), at=(4, ear * 2, 2))


@runner
def creep_turtle(model):
    """A plated shell with a slow beast inside."""
    for index, (x, y) in enumerate(((13, 15), (13, -15), (-13, -15), (-13, 15))):
        leg = model.part(rig.swing(24, phase=index / 2), rig.lift(-14, phase=index / 2), at=(x, y, 13))
        leg.cylinder(6, 13, f.DARK_STEEL, top=4.5, at=(0, 0, -13))
        leg.ball((4, 5, 2.4), c.CREAM, at=(4, 0, -11))
    shell = model.part(*rig.walk(0.8, 4), at=(0, 0, 12))
    shell.lathe([(23, 0), (23, 5), (19, 15), (11, 22), (1, 24)], c.VIOLET, sides=8, turn=22.5)
    shell.ring(23, 2.6, c.RUST_LIGHT, at=(0, 0, 1))
    for plate in shell.around(8, 19, 11):
        plate.cylinder(6, 2.4, c.VIOLET_LIGHT, top=5, sides=6, turn=(0, 66, 0))
    for spike in shell.around(4, 11, 19, start=45):
        spike.cone(3.4, 10, f.STEEL, turn=(0, 30, 0))
    shell.ball(5.5, glow(c.ICE), at=(0, 0, 25))
    shell.ring(5.6, 1.5, f.BRASS, at=(0, 0, 24))
    head = shell.part(rig.bob(2.5, X), at=(30, 0, 5))
    head.tube([(-12, 0, -2), (0, 0, 0)], 4.6, c.IRON)
    head.ball((9, 7.5, 6.5), c.RUST)
    head.box((9, 11, 3), c.RUST_DARK, at=(4, 0, -4))
    glare(head, 7, 3.6, 2.6, 0.9)
    shell.tube([(-22, 0, 1), (-33, 0, 4)], 3.4, c.RUST, end=0.5)


@creep.but(clips=(Clip("move", 8), Clip("idle", 1), Clip("fire", 6), Clip("jump", 4), DIE))
def creep_hopper(model):
    """A tin grasshopper."""
    body = model.part(rig.bob(3.5, cycles=2), rig.swing(6, cycles=2, phase=0.2),
                      rig.keyed("fire", turn={0: Y * 16, 0.3: Y * 0, 0.8: Y * -22, 1: Y * 16}),
                      rig.keyed("jump", turn={0: Y * -30, 0.75: Y * 20}), at=(0, 0, 20))
    body.ball((19, 7.5, 8), c.RUST, at=(-4, 0, 0), turn=(0, -14, 0))
    head = body.part(at=(15, 0, 8))
    head.ball((7.5, 7.5, 9.5), c.VIOLET)
    for side in LEFT_AND_RIGHT:
        f.eye(head, 3.6, glow(c.SPARK), c.IRON, at=(4.5, side * 5, 3), turn=side * 42)
        head.tube([(2, side * 2, 8), (6, side * 5, 18), (15, side * 8, 22)], 1, c.IRON)
        head.ball(2, f.RAIDER_LIGHT, at=(15, side * 8, 22))
        body.ball((15, 4, 2), c.VIOLET_LIGHT, at=(-8, side * 3.5, 6), turn=(side * -25, -6, 0))
        blade = body.part(rig.strike(80), at=(9, side * 6, -2))
        blade.tube([(0, 0, 0), (7, side * 2, -6)], 1.8, f.DARK_STEEL)
        blade.tube([(7, side * 2, -6), (13, side * 2, -9), (12, side * 2, -18)], 2.8, c.TIN_LIGHT, end=0.5)
        leg = body.part(rig.swing(10, cycles=2), rig.keyed("jump", turn={0: Y * 10, 0.3: Y * -40, 0.75: Y * -10}),
                        at=(-2, side * 8, 0))
        knee = (-14, side * 6, 21)
        leg.tube([(0, 0, 0), knee], 5.2, c.RUST_LIGHT, end=2.4)
        leg.ball(3.4, f.BRASS, at=knee)
        leg.tube([knee, (-20, side * 7, -18)], 1.9, c.IRON)
        leg.box((11, 5, 2.6), c.VIOLET, at=(-17, side * 7, -18))


@runner.but(clips=(Clip("move", 4), DIE))
def creep_plough(model):
    """A little locomotive behind a great snow blade."""
    for side in LEFT_AND_RIGHT:
        f.wheel(model, 12, 6, c.RUST_LIGHT, at=(-14, side * 15, 12))
        f.wheel(model, 7.5, 5, c.RUST_LIGHT, at=(8, side * 14, 7.5))
        blade = model.part(at=(27, side * 10.5, 12), turn=(0, -16, side * 30))
        blade.box((3.4, 27, 22), c.TIN_LIGHT)
        blade.box((4.4, 27.5, 4), c.VIOLET, at=(0, 0, 10))
        blade.ball((4, 12, 4.5), matte(c.WHITE), at=(4, 0, -9))
    body = model.part(rig.bob(0.8))
    body.box((44, 22, 7), c.IRON, at=(-2, 0, 12))
    body.cylinder(11, 28, c.RUST, at=(-8, 0, 25), turn=FORWARD)
    for x in (2, 18):
        body.ring(11, 1.4, f.BRASS, at=(x, 0, 25), turn=FORWARD)
    f.eye(body, 5, glow(c.SPARK), at=(21, 0, 31))
    body.box((18, 24, 28), c.VIOLET, at=(-16, 0, 29))
    body.box((11, 24.6, 8), glow(c.ORANGE_LIGHT), at=(-16, 0, 35))
    body.box((18.6, 16, 6), glow(c.ORANGE_LIGHT), at=(-16, 0, 38))
    body.box((23, 28, 3), c.IRON, at=(-16, 0, 44))
    body.ball((10.5, 13, 3.6), matte(c.WHITE), at=(-16, 0, 46))
    f.chimney(body, 4, 15, at=(9, 0, 34))


@runner
def creep_brood(model):
    """A long-legged mother spider with her eggs on her back."""
    f.insect_legs(model, (35, 72, 108, 145), 9, 25, 29, 2.5, c.IRON, c.VIOLET_LIGHT)
    body = model.part(*rig.walk(1.2, 3), at=(0, 0, 27))
    body.ball((12, 11, 8), c.RUST, at=(5, 0, 0))
    belly = body.part(rig.swing(5, Z), at=(-15, 0, 12))
    belly.ball((18, 16, 16), c.VIOLET_DARK)
    belly.ring(16, 1.6, f.BRASS, turn=FORWARD)
    belly.ball(4.6, f.RAIDER_LIGHT, at=(0, 0, 16))
    for egg in belly.around(6, 12, 10, start=30):
        egg.ball(4.8, f.RAIDER_LIGHT)
    f.eye(body, 3.8, glow(c.SPARK), at=(16, 0, 3))
    for side in LEFT_AND_RIGHT:
        f.eye(body, 2.5, glow(c.SPARK), at=(13, side * 6.5, 4), turn=side * 35)
        body.tube([(14, side * 4, -3), (20, side * 5, -6), (20, side * 2, -13)], 2.4, c.CREAM, end=0.4)


@runner
def creep_spider(model):
    """A spark plug on legs."""
    f.insect_legs(model, (40, 90, 140), 4, 10, 13, 1.4, c.IRON, c.RUST_LIGHT)
    body = model.part(*rig.walk(1, 5), at=(0, 0, 12))
    body.ball(7, c.VIOLET_DARK)
    f.eye(body, 3.2, glow(c.SPARK), at=(6, 0, 1))
    for z, radius in ((7, 4), (10, 3.2)):
        body.ring(radius, 1.2, c.CREAM, at=(0, 0, z))
    body.ball(4.6, f.RAIDER_LIGHT, at=(0, 0, 15))
