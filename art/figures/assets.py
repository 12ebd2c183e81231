"""The skeletal figures. Each is a module whose build() returns a Puppet."""

from pathlib import Path

import palette
from figures import loader, puppet
from models.kit import fittings, parts, shapes
from models.render import sprites, studio
from pipeline import DATA, Job, skeletons

FIGURES = {"loader": loader}


def jobs():
    for name, figure in FIGURES.items():
        modules = (figure, puppet, skeletons, sprites, fittings, parts, shapes, palette)
        path = DATA / "animations" / f"{name}.json"
        yield Job(name, [*studio.SOURCES, *(Path(module.__file__) for module in modules)],
                  skeletons.skeleton_files(path), lambda figure=figure, path=path: figure.build().write(path))
