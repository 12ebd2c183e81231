"""The skeletal figures. Each is a module whose build() returns a Puppet, with the other modules that it draws from."""

from pathlib import Path

import palette
from figures import loader, puppet, robot
from models.kit import fittings, parts, shapes
from models.render import sprites, studio
from models.units import robot as robot_parts
from pipeline import DATA, Job, skeletons

FIGURES = {"loader": (loader,), "robot": (robot, robot_parts)}


def jobs():
    for name, (figure, *sources) in FIGURES.items():
        modules = (figure, *sources, puppet, skeletons, sprites, fittings, parts, shapes, palette)
        path = DATA / "animations" / f"{name}.json"
        yield Job(name, [*studio.SOURCES, *(Path(module.__file__) for module in modules)],
                  skeletons.skeleton_files(path), lambda figure=figure, path=path: figure.build().write(path))
