"""The raiders at the gate, seen from the roadside. The logo goes in the sky, and the loading bar on the near grass."""

import random
from functools import partial
from pathlib import Path

import numpy as np
from PIL import Image, ImageChops, ImageFilter

import palette
from maps import assets as map_assets
from maps import painter
from maps.landscape import Landscape
from maps.level import SCREEN, Level
from maps.terrain import Terrain, ramp
from models import assets as model_assets
from models.kit import catalogue, fittings
from models.kit.parts import Part, Pose, matte
from models.render import studio
from pipeline import BUILD, DATA, Job

STAGE = Path(__file__).with_name("stage.xml")
AREA = (-400, 100, 2200, 1400)
CAMERA = studio.Camera(SCREEN, target=(683, 450, 72), pitch=10.5, zoom=2.15, lens=35, aperture=3.2)
ZENITH, HORIZON = "#3ea0ea", "#d4f1f7"
HAZE = ("#b4e0f2", 800, 4200, 0.82)

# Model, pose, position, turn and scale.
CAST = (
    ("tower_gunman", Pose("fire", 0, 162), (846, 384, 0), 0, 1.5),
    ("archer", Pose("idle", 0, 142), (978, 530, 0), 0, 1.6),
    ("tower_mortar", Pose("idle", 0, 160), (818, 800, 0), 0, 1.15),
    ("creep_boiler", Pose("move", 0.2, 48), (425, 560, 0), 0, 3.1),
    ("creep_raider", Pose("move", 0.78, 42), (604, 362, 0), 0, 1.45),
    ("creep_raider", Pose("move", 0.25, 45), (440, 372, 0), 0, 1.35),
    ("creep_raider", Pose("move", 0.75, 35), (522, 450, 0), 0, 1.25),
    ("creep_scuttler", Pose("move", 0.2, 48), (527, 308, 0), 0, 1.1),
    ("creep_gyro", Pose("move", 0.1, 45), (484, 640, 128), (0, 12, 0), 1.25),
    ("creep_gyro", Pose("move", 0.3, 40), (255, 760, 165), (0, 8, 0), 1.2),
    ("shot_bullet", Pose("fly"), (737, 366, 66), (0, 12, 183), 1.1),
    ("shot_bullet", Pose("fly"), (692, 364, 55), (0, 12, 183), 1.1),
    ("hit_sparks", Pose("play", 0.2), (640, 345, 40), 0, 0.95),
)


def jobs():
    models = catalogue.models()
    recipe = "".join(model_assets.fingerprint(models[name], [pose]) for name, pose, *_ in CAST)
    inputs = [Path(__file__), STAGE, *map_assets.SOURCES]
    for name, path, samples in (("background", DATA / "images/title/background.jpg", 24),
                                ("title.draft", BUILD / "title.draft.jpg", 2)):
        yield Job(name, inputs, [path], partial(_make, path, samples), recipe)


def _make(path, samples):
    terrain = Terrain(Level(STAGE), AREA)
    scene = Part()
    scene.include(Landscape(terrain).pieces())
    for name, pose, at, turn, scale in CAST:
        scene.include(catalogue.models()[name].pieces(pose), at=at, turn=turn, scale=scale)
    _add_distance(scene, random.Random(4))
    picture = _sky()
    picture.alpha_composite(studio.shrink(studio.render(scene.pieces(), CAMERA, samples, True,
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


def _sky():
    y, x = np.mgrid[:SCREEN[1], :SCREEN[0]]
    paleness = np.maximum(ramp(y, -90, 380), ramp(np.hypot(x - SCREEN[0] / 2, (y - 330) * 1.5), 720, 0) * 0.8)
    rays = np.clip(np.sin(np.arctan2(y - 380, x - SCREEN[0] / 2) * 22) * 3, -1, 1)
    paleness = np.clip(paleness + rays * 0.03, 0, 1)[..., None]
    pixels = palette.rgb(ZENITH) * (1 - paleness) + palette.rgb(HORIZON) * paleness
    return Image.fromarray(pixels.astype(np.uint8)).convert("RGBA")


def _graded(picture):
    """Deeper shadows, and a bloom round what is brightest."""
    picture = picture.point(lambda level: round(255 * (level / 255) ** 1.2))
    highlights = picture.point(lambda level: max(0, level - 225) * 2)
    return ImageChops.screen(picture, highlights.filter(ImageFilter.GaussianBlur(14)))
