"""Shots, drawn flying to the right, and what is seen where they land."""

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import Clip, effect, shot
from models.kit.parts import BACKWARD, FORWARD, glow, matte
from models.units import towers

FLAMES = (glow(c.FIRE), glow(c.ORANGE_LIGHT))
QUICK = (Clip("play", 6, has_facings=False),)


def _trail(model, radius, length, colour):
    model.cone(radius, length, glow(colour), turn=BACKWARD)


@shot
def shot_bullet(model):
    model.lathe([(2.8, 0), (2.8, 4), (2, 6.5), (0.4, 8.5)], glow(c.SPARK), turn=FORWARD)
    _trail(model, 2.6, 13, c.ORANGE)


@shot
def shot_bolt(model):
    towers.bolt(model)


@shot
def shot_shell(model):
    model.ball(7, c.IRON)
    model.ring(6.6, 1.3, c.ORANGE, turn=FORWARD)
    model.cylinder(2.2, 9, f.BRASS, turn=BACKWARD)
    model.rock(3, glow(c.SPARK), at=(-11, 0, 0))


@shot
def shot_slug(model):
    """What the raiders fire."""
    model.ball((4.5, 3.2, 3.2), f.RAIDER_LIGHT)
    _trail(model, 3, 14, c.VIOLET)


def _flash(model, radius, colour, end):
    star = model.part(rig.keyed(None, scale={0: 0.8, end * 0.35: 1, end: 0}), turn=(60, 0, 0))
    for ray in star.around(7):
        ray.plate([(0, -radius * 0.3), (radius, 0), (0, radius * 0.3)], 0.5, glow(colour))
    star.ball(radius * 0.38, glow(c.WHITE))


@effect.but(clips=QUICK)
def hit_sparks(model):
    _flash(model, 13, c.SPARK, 0.5)
    f.burst(model, 7, 22, 2.2, FLAMES, stretch=2.6)


@effect.but(clips=QUICK)
def hit_splinters(model):
    _flash(model, 10, c.CREAM, 0.45)
    f.burst(model, 6, 20, 2, (f.PLANK, c.TEAL_LIGHT), rise=-5, stretch=2.8, seed=3)


@effect.but(clips=(Clip("play", 10, has_facings=False),))
def hit_blast(model):
    """Centred on the ground."""
    model.part(rig.keyed(None, scale={0: 0.3, 0.2: 0.8, 0.4: 1, 0.41: 0})).ring(46, 1.8, glow(c.CREAM))
    heart = model.part(at=(0, 0, 14))
    _flash(heart.part(at=(0, -26, 15)), 32, c.SPARK, 0.28)
    f.burst(heart.part(at=(0, -14, 8)), 5, 11, 12, (glow(c.SPARK), glow(c.ORANGE_LIGHT)), end=0.5, rise=8)
    f.burst(heart, 9, 25, 14, (glow(c.FIRE), glow(c.ORANGE)), end=0.62, rise=12, seed=1)
    f.burst(heart.part(at=(0, 12, -6)), 12, 24, 17, (matte(c.STONE_LIGHT), matte(c.STONE)), start=0.2, rise=26, seed=2)
    f.burst(heart, 8, 52, 2, (c.IRON, glow(c.SPARK)), end=0.8, stretch=2, seed=4)


@effect
def dust_puff(model):
    """For a tower that is built or sold, or anything that lands."""
    for index, spot in enumerate(model.around(10)):
        rolling = rig.keyed(None, at={0: (22, 0, 4), 0.35: (36, 0, 7), 1: (44, 0, 14)}, scale={0: 0.6, 0.25: 1, 1: 0})
        f.puff(spot.part(rolling), 7 + index % 3, matte(c.CREAM))
