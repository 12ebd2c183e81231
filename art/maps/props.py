"""The list of props. A prop is a function of (part, region, rng) that looks along +x, marked with the room it takes."""

from dataclasses import dataclass
from typing import Callable

PROPS = {}


@dataclass(frozen=True)
class Prop:
    """Nothing walks or grows within `radius`; `height` tells how much of the land behind it is hidden."""

    build: Callable
    radius: float
    height: float


def prop(radius, height=0):
    def register(build):
        PROPS[build.__name__] = Prop(build, radius, height)
        return build
    return register
