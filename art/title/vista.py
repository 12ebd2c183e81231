"""A level's land seen from the roadside, with hills, mountains and a sky behind it."""

import random

import numpy as np
from PIL import Image, ImageChops, ImageFilter

import palette
from maps import painter
from maps.landscape import Landscape
from maps.level import Level
from maps.terrain import Terrain, ramp
from models.kit import fittings
from models.kit.parts import Part, matte
from models.render import studio

AREA = (-400, 100, 2200, 1400)
ZENITH, HORIZON = "#3ea0ea", "#d4f1f7"
HAZE = ("#b4e0f2", 800, 4200, 0.82)


def paint(stage, camera, path, samples, cast=()):
    """`stage` is a level file; `cast` are further pieces to stand on its land."""
    terrain = Terrain(Level(stage), AREA)
    scene = Part()
    scene.include(Landscape(terrain).pieces())
    scene.include(cast)
    _add_distance(scene, random.Random(4))
    picture = _sky(camera.size)
    picture.alpha_composite(studio.shrink(studio.render(scene.pieces(), camera, samples, True,
                                                        (terrain.picture(), AREA), HAZE)))
    painter.save(painter.finish(_graded(picture.convert("RGB"))), path)


def _add_distance(scene, rng):
    for x in range(-900, 2400, 330):
        rise = 60 + abs(x - 683) * 0.12
        scene.ball((rng.uniform(300, 420), 260, rise * rng.uniform(0.8, 1.2)), matte("#6fb05a"),
                   at=(x, rng.uniform(1700, 2000), -30))
    for x in range(-1500, 3000, 380):
        height = 130 + abs(x - 683) * rng.uniform(0.17, 0.27)
        at = np.array([x, rng.uniform(2900, 3400), -80])
        for shift, share in ((0, 1), (-0.6, 0.66), (0.55, 0.55)):
            _add_peak(scene.part(at=at + (shift * height, -150 * abs(shift), 0), scale=height * share), rng)
    for x, z, size in ((-420, 340, 70), (-40, 270, 45), (1620, 320, 68), (2150, 330, 80)):
        for step, share in ((-1.7, 0.55), (-0.8, 0.85), (0.2, 1), (1.4, 0.65)):
            fittings.puff(scene, size * share, at=(x + step * size, 2700, z + size * share * 0.5), scale=(1, 1, 0.75))


def _add_peak(part, rng):
    part.cylinder(1.1, 1, matte("#4f6cae"), top=0.05, sides=7, turn=rng.uniform(0, 90))
    part.cylinder(0.3, 0.24, matte(palette.WHITE), top=0.06, at=(0, 0, 0.78))
    for tongue in part.around(7, 0.27, 0.76, rng.uniform(0, 90)):
        tongue.ball((0.03, 0.11, rng.uniform(0.1, 0.2)), matte(palette.WHITE), turn=(0, -46, 0))


def _sky(size):
    y, x = np.mgrid[:size[1], :size[0]]
    paleness = np.maximum(ramp(y, -90, 380), ramp(np.hypot(x - size[0] / 2, (y - 330) * 1.5), 720, 0) * 0.8)
    rays = np.clip(np.sin(np.arctan2(y - 380, x - size[0] / 2) * 22) * 3, -1, 1)
    paleness = np.clip(paleness + rays * 0.03, 0, 1)[..., None]
    pixels = palette.rgb(ZENITH) * (1 - paleness) + palette.rgb(HORIZON) * paleness
    return Image.fromarray(pixels.astype(np.uint8)).convert("RGBA")


def _graded(picture):
    """Deeper shadows, and a bloom round what is brightest."""
    picture = picture.point(lambda level: round(255 * (level / 255) ** 1.2))
    highlights = picture.point(lambda level: max(0, level - 225) * 2)
    return ImageChops.screen(picture, highlights.filter(ImageFilter.GaussianBlur(14)))
