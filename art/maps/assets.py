"""A picture, lanes and a grid for every level file that has a <scenery>; and a preview of each region."""

from functools import partial
from pathlib import Path

import palette
from maps import grid, painter
from maps.landscape import Landscape
from maps.level import SCREEN, TO_GROUND, Level
from maps.regions import REGIONS
from maps.terrain import Terrain
from models.kit import fittings, parts, shapes
from models.render import studio
from pipeline import BUILD, DATA, Job

LEVELS = DATA / "ini/maps"
SOURCES = [*Path(__file__).parent.glob("*.py"), *studio.SOURCES,
           *(Path(module.__file__) for module in (palette, fittings, parts, shapes))]


def jobs():
    levels = list(map(Level, sorted(LEVELS.glob("*.xml"))))
    for level in filter(lambda level: level.is_painted, levels):
        name = level.path.stem
        twins = twins_of(level, levels)
        recipe = level.recipe() + "".join(repr((twin.path.name, twin.layout())) for twin in twins)
        yield Job(name, SOURCES, [DATA / level.picture, level.path, *(twin.path for twin in twins)],
                  partial(_make_map, level, twins), recipe)
        yield Job(f"{name}.draft", SOURCES, [_plan_path(name)], partial(_make_draft, level, name), level.recipe())
    for region in REGIONS:
        sample = Level(LEVELS / "map0.xml")
        if region != sample.region:
            sample.features = [feature for feature in sample.features if feature.kind in _SAMPLE_LAND]
        sample.region = region
        yield Job(f"region.{region}", SOURCES, [BUILD / f"maps.{region}.jpg"], partial(_make_sample, sample),
                  sample.recipe())


# What another region's preview takes from map0: its lie of the land. map0's farm, fences and props (a sailing boat, a
# windmill, haystacks) belong to its meadow; the region's own woods and litter still grow.
_SAMPLE_LAND = {"lake", "woods", "clearing", "yard", "cliff", "river", "path", "wall"}


def _plan_path(name):
    return BUILD / f"maps.{name}.plan.jpg"


def _make_map(level, twins=()):
    _check_tower_places(level)
    check_twins(level, twins)
    landscape = Landscape(Terrain(level))
    picture = painter.paint(landscape)
    painter.save(picture, DATA / level.picture)
    painter.save(painter.plan(picture, landscape), _plan_path(level.path.stem))
    for each in (level, *twins):
        each.write_back(grid.element(landscape))


def twins_of(level, levels):
    """The levels drawn on the painted level's picture, such as a survival level on the ground of a story level."""
    return [other for other in levels if not other.is_painted and other.picture == level.picture]


def check_twins(level, twins):
    """A level drawn on another's picture walks its roads and builds on its places, or its towers stand in trees."""
    for twin in twins:
        if twin.layout() != level.layout():
            raise ValueError(f"{twin.path.name} is drawn on {level.picture}: give it the routes and tower places of "
                             f"{level.path.name}")


def _make_draft(level, name):
    landscape = Landscape(Terrain(level))
    painter.save(painter.plan(painter.paint(landscape, samples=1), landscape), _plan_path(name))


def _make_sample(level):
    painter.save(painter.paint(Landscape(Terrain(level)), samples=2), BUILD / f"maps.{level.region}.jpg")


def _check_tower_places(level):
    for x, y in (place / TO_GROUND for place in level.tower_places):
        if not painter.HAND_HEIGHT <= y <= SCREEN[1] - painter.SCORE_BAR_HEIGHT:
            raise ValueError(f"{level.path.name}: the tower place at {x:g}x{y:g} is under the interface")
