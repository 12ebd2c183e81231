"""The kinds of model, and the list of all models. A function marked with a kind becomes a sheet of its name."""

import importlib
import pkgutil
from dataclasses import dataclass, replace
from functools import cached_property
from typing import Callable

from models.kit import rig
from models.kit.parts import Part, Pose, place

FACINGS = (45, 135, 225, 315)

_models = {}


@dataclass(frozen=True)
class Clip:
    name: str
    frames: int
    has_facings: bool = True

    def poses(self):
        """{frame name: pose}, with names such as "move045_00.png" or "die_00.png"."""
        stems = {f"{self.name}{f:03}": f for f in FACINGS} if self.has_facings else {self.name: rig.REST_FACING}
        return {f"{stem}_{index:02}.png": Pose(self.name, index / self.frames, facing)
                for stem, facing in stems.items() for index in range(self.frames)}


@dataclass(frozen=True)
class Kind:
    """Use as `@creep`, or with changes: `@creep.but(portrait=True)`."""

    folder: str
    clips: tuple
    # The way the whole model is turned, whatever the facing; None turns it to the facing.
    heading: float = None
    # Whether it casts a shadow; a height caps the shadow of whatever stands higher (see sprites.render_frames).
    shadow: bool | float = True
    outline: bool = True
    # Whether it has a card portrait. Its backdrop follows the card's rarity (see portraits.BACKDROPS).
    portrait: bool = False
    # The pose in which its card portrait shows it, when another than the usual (see portraits.POSE).
    portrait_pose: Pose = None
    # How far below the middle of its portrait it stands, when lower than usual (see portraits.DROP).
    portrait_drop: float = None
    # A height above which nothing casts a shadow on its card, so that a wide beast leaves a patch under its feet
    # where its whole body would darken the ground round it.
    portrait_shadow: float = None
    scale: float = 1

    def but(self, **changes):
        return replace(self, **changes)

    def __call__(self, build):
        _models[build.__name__] = Model(build.__name__, self, build)
        return build


@dataclass(frozen=True)
class Model:
    name: str
    kind: Kind
    build: Callable[[Part], None]

    @cached_property
    def root(self):
        def face(pose):
            return place(turn=-(pose.facing if self.kind.heading is None else self.kind.heading), scale=self.kind.scale)
        root = Part(motions=[face])
        self.build(root)
        return root

    def poses(self):
        return {name: pose for clip in self.kind.clips for name, pose in clip.poses().items()}

    def pieces(self, pose=Pose()):
        pieces = self.root.pieces(pose)
        return rig.break_up(pieces, pose.time) if pose.clip == "die" else pieces


DIE = Clip("die", 8, has_facings=False)

tower = Kind("units", (Clip("idle", 6), Clip("fire", 6), DIE), heading=rig.REST_FACING, portrait=True,
             scale=0.94)
creep = Kind("units", (Clip("move", 8), Clip("idle", 4), Clip("fire", 6), DIE))
# A creep that never stops to fight.
runner = Kind("units", (Clip("move", 8), DIE))
shot = Kind("shots", (Clip("fly", 1, has_facings=False),), heading=0, shadow=False)
effect = Kind("effects", (Clip("play", 8, has_facings=False),), heading=0, shadow=False, outline=False)
fixture = Kind("fixtures", (Clip("idle", 1, has_facings=False),), heading=rig.REST_FACING)


def models():
    """{name: Model} for everything under models/units."""
    package = importlib.import_module("models.units")
    for module in pkgutil.walk_packages(package.__path__, "models.units."):
        importlib.import_module(module.name)
    return _models
