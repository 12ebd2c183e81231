"""What the special towers and the abilities throw, and what is seen where it lands."""

import palette as c
from models.kit import fittings as f
from models.kit import rig
from models.kit.catalogue import Clip, effect, shot
from models.kit.parts import BACKWARD, FORWARD, glow, matte
from models.units import towers
from models.units.special_towers import ARC, crystal, saw_blade, zigzag

SLOW = (Clip("play", 10, has_facings=False),)


def _wave(model, radius, colour, end):
    """A ring that runs out over the ground, and thins as it goes."""
    for step in range(round(end * 10)):
        shown = rig.keyed(None, scale={step / 10 - 0.05: 0, step / 10: 1, step / 10 + 0.05: 0})
        share = (step + 1) / (end * 10)
        model.part(shown).ring(radius * share ** 0.6, 4.2 - 3.2 * share, glow(colour))


@shot.but(clips=(Clip("fly", 3, has_facings=False),))
def shot_saw(model):
    saw_blade(model.part(turn=(25, 0, 0)).part(rig.spin(72)), 15)


@shot
def shot_slug_long(model):
    model.lathe([(2.6, 0), (2.6, 7), (0.3, 13)], glow(c.WHITE), turn=FORWARD)
    model.cone(2.6, 44, ARC, turn=BACKWARD)


@shot
def shot_bolt_venom(model):
    towers.bolt(model)
    for x, radius in ((14, 4.2), (4, 2.4), (-20, 2)):
        model.ball((radius * 1.4, radius, radius), glow(c.POISON), at=(x, -2, 0))


@effect
def hit_flak(model):
    f.burst(model.part(at=(0, -14, 8)), 5, 9, 9, (glow(c.SPARK), glow(c.ORANGE)), end=0.45)
    f.burst(model, 9, 24, 12, (matte(c.TIN_DARK), matte(c.TIN)), start=0.1, rise=6, seed=1)
    f.burst(model, 9, 46, 1.8, (glow(c.SPARK),), end=0.7, stretch=3, seed=2)


@effect.but(clips=SLOW)
def blast_big(model):
    _wave(model, 92, c.CREAM, 0.5)
    heart = model.part(at=(0, 0, 24))
    f.burst(heart.part(at=(0, -30, 18)), 6, 20, 22, (glow(c.WHITE), glow(c.SPARK)), end=0.42, rise=14)
    f.burst(heart.part(at=(0, -14, 8)), 9, 36, 23, (glow(c.ORANGE_LIGHT), glow(c.ORANGE)), end=0.6, rise=26, seed=5)
    f.burst(heart, 11, 52, 21, (glow(c.FIRE), glow(c.RED)), end=0.7, rise=30, seed=1)
    f.burst(heart.part(at=(0, 24, -10)), 13, 46, 29, (matte(c.STONE_LIGHT), matte(c.STONE)), start=0.2, rise=54, seed=2)
    f.burst(heart, 12, 96, 3, (f.TIMBER, glow(c.SPARK)), end=0.8, stretch=2.4, seed=4)


@effect.but(clips=SLOW)
def blast_frost(model):
    _wave(model, 104, c.WHITE, 0.5)
    for ring, (count, radius) in enumerate(((4, 16), (8, 50), (12, 84))):
        start = ring * 0.1
        growth = rig.keyed(None, scale={start - 0.1: 0, start + 0.1: 1, start + 0.45: 0.9, start + 0.75: 0})
        for index, spot in enumerate(model.around(count, radius, start=ring * 17)):
            crystal(spot.part(growth), 9 - ring * 1.5, 46 - ring * 11 + index % 3 * 4, turn=(0, 14 + ring * 10, 0))


@effect.but(clips=SLOW)
def blast_shock(model):
    _wave(model, 112, "#8ff3ff", 0.8)
    for index, spoke in enumerate(model.part(rig.spin(200), at=(0, 0, 8)).around(7, 8)):
        reach = rig.keyed(None, scale={0: 0.45, 0.3: 1, 0.6: 1, 0.7: 0})
        zigzag(spoke.part(reach), 84 + index % 2 * 16, 2.8, glow(c.SPARK if index % 2 else c.WHITE), turn=(60, 0, 0))


@effect.but(clips=SLOW)
def pulse_ring(model):
    _wave(model, 100, c.BRASS_LIGHT, 1)


@effect
def haste_mark(model):
    """Chevrons that rise beside a tower that is being hurried."""
    for index in range(2):
        rising = rig.keyed(None, at={0: (0, 0, index * 11), 1: (0, 0, 26 + index * 11)}, scale={0: 0.4, 0.25: 1, 0.7: 1, 1: 0.3})
        chevron = [(-10, -7), (0, 0), (10, -7), (10, -1), (0, 6), (-10, -1)]
        model.part(rising).plate(chevron, 1, glow(c.SPARK if index else c.ORANGE), turn=(60, 0, 0))
