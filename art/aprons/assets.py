"""An apron for the picture of every level that has a <scenery>: the land past the picture's edges."""

from functools import partial
from pathlib import Path

from aprons import apron
from maps import assets as maps
from maps.level import Level
from pipeline import DATA, Job

SOURCES = [*maps.SOURCES, *Path(__file__).parent.glob("*.py")]


def jobs():
    """One for each picture: levels painted alike on one picture, as a tournament on a story level's, share it."""
    pictures = set()
    for level in filter(lambda level: level.is_painted, map(Level, sorted(maps.LEVELS.glob("*.xml")))):
        if level.picture not in pictures:
            pictures.add(level.picture)
            yield Job(level.path.stem, [*SOURCES, DATA / level.picture], [path_of(level)],
                      partial(_make, level), level.recipe())


def path_of(level):
    """In the aprons' own folder, under the name of the field's picture."""
    return DATA / "images/maps/apron" / Path(level.picture).name


def _make(level):
    apron.save(apron.paint(level), path_of(level))
