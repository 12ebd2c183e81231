"""The raiders at the gate, seen from the roadside. The logo goes in the sky, and the loading bar on the near grass.

The same land, before the first battle, is the story's backdrop: all is still quiet at the gate, and the raiders are a
far-off band on the hills across the meadow."""

from dataclasses import replace
from functools import partial
from pathlib import Path

import palette as c
from maps import assets as map_assets
from maps.level import SCREEN
from models import assets as model_assets
from models.kit import catalogue, fittings
from models.kit.parts import Part, Pose, matte
from models.render import studio
from pipeline import BUILD, DATA, Job
from title import vista

STAGE = Path(__file__).with_name("stage.xml")
CAMERA = studio.Camera(SCREEN, target=(683, 450, 72), pitch=10.5, zoom=2.15, lens=35, aperture=3.2)
# The story's picture is as wide as the widest screen, 21:9, and shows the same land as the title's in its middle: the
# shorter lens widens the view at the same height and distance. A narrower screen shows less of its sides.
STORY_WIDTH = 1792
STORY_CAMERA = replace(CAMERA, size=(STORY_WIDTH, SCREEN[1]), lens=CAMERA.lens * SCREEN[0] / STORY_WIDTH)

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

# The story's towers stand ready, and the raiders come down a hill of their own beyond the village, high enough in the
# picture to keep out of the speakers' bubbles.
STORY_CAST = (
    ("tower_gunman", Pose("idle", 0, 215), (846, 384, 0), 0, 1.5),
    ("archer", Pose("idle", 0, 262), (1066, 680, 0), 0, 1.3),
    ("tower_mortar", Pose("idle", 0, 160), (818, 800, 0), 0, 1.15),
    ("creep_boiler", Pose("move", 0.2, 110), (880, 2010, 118), 0, 2.6),
    ("creep_raider", Pose("move", 0.78, 100), (770, 1990, 112), 0, 1.9),
    ("creep_raider", Pose("move", 0.25, 120), (975, 1980, 112), 0, 1.9),
    ("creep_raider", Pose("move", 0.5, 95), (1040, 2030, 104), 0, 1.8),
    ("creep_gyro", Pose("move", 0.1, 110), (1000, 1950, 250), (0, 8, 0), 1.6),
)
# Radii and centre of the raiders' hill, one of the far hills.
STORY_HILL = ((520, 260, 150), (880, 2030, -30))


def _second_gunner(part, **where):
    """The turret's crew in the story, where the speaking gunner stands just in front of the tower."""
    return fittings.tinkerer(part, hat=c.CREAM, hair=c.WOOD_DARK, beard=True, **where)


def _story_model(name, models):
    if name == "tower_gunman":
        return replace(models[name], build=partial(models[name].build, crew=_second_gunner))
    return models[name]


def jobs():
    models = catalogue.models()
    inputs = [Path(__file__), Path(vista.__file__), STAGE, *map_assets.SOURCES]
    recipe = "".join(model_assets.fingerprint(models[name], [pose]) for name, pose, *_ in CAST)
    for name, path, samples in (("background", DATA / "images/title/background.jpg", 24),
                                ("title.draft", BUILD / "title.draft.jpg", 2)):
        yield Job(name, inputs, [path], partial(_make, path, samples), recipe)
    story = {name: _story_model(name, models) for name, *_ in STORY_CAST}
    recipe = "".join(model_assets.fingerprint(story[name], [pose]) for name, pose, *_ in STORY_CAST)
    for name, path, samples in (("story", DATA / "images/title/story.jpg", 24),
                                ("story.draft", BUILD / "story.draft.jpg", 2)):
        yield Job(name, inputs, [path], partial(_make_story, path, samples, story), recipe)


def _make(path, samples):
    cast = Part()
    for name, pose, at, turn, scale in CAST:
        cast.include(catalogue.models()[name].pieces(pose), at=at, turn=turn, scale=scale)
    vista.paint(STAGE, CAMERA, path, samples, cast.pieces())


def _make_story(path, samples, models):
    cast = Part()
    for name, pose, at, turn, scale in STORY_CAST:
        cast.include(models[name].pieces(pose), at=at, turn=turn, scale=scale)
    radii, centre = STORY_HILL
    cast.ball(radii, matte("#6fb05a"), at=centre)
    vista.paint(STAGE, STORY_CAMERA, path, samples, cast.pieces())
