"""A model is a tree of parts. A part holds painted pieces and other parts, and motions move it from pose to pose."""

import math
from dataclasses import dataclass, replace

import numpy as np

from models.kit import shapes

LEFT_AND_RIGHT = (1, -1)
# Turns that lay a shape's own axis, z, along another.
FORWARD, BACKWARD, LEFTWARD, RIGHTWARD = (0, 90, 0), (0, -90, 0), (-90, 0, 0), (90, 0, 0)


def sideways(side):
    return LEFTWARD if side > 0 else RIGHTWARD


@dataclass(frozen=True)
class Paint:
    """Wherever a paint is wanted, a bare colour means glossy enamel."""

    colour: str
    finish: str = "enamel"


def metal(colour):
    return Paint(colour, "metal")


def matte(colour):
    return Paint(colour, "matte")


def glow(colour):
    return Paint(colour, "glow")


@dataclass(frozen=True)
class Pose:
    """A moment of a clip. `time` runs from 0 towards 1; `facing` is in degrees, clockwise from screen right."""

    clip: str = "idle"
    time: float = 0
    facing: float = 45


@dataclass(frozen=True)
class Piece:
    shape: shapes.Shape
    paint: Paint
    matrix: np.ndarray

    def moved(self, matrix):
        return replace(self, matrix=matrix @ self.matrix)

    def points(self):
        return self.shape.vertices @ self.matrix[:3, :3].T + self.matrix[:3, 3]


def place(at=(0, 0, 0), turn=(0, 0, 0), scale=1):
    """The matrix that scales, turns by degrees about x, then y, then z, and moves. A single turn is about z."""
    x, y, z = map(math.radians, (0, 0, turn) if np.isscalar(turn) else turn)
    sx, cx, sy, cy, sz, cz = math.sin(x), math.cos(x), math.sin(y), math.cos(y), math.sin(z), math.cos(z)
    matrix = np.array([[cy * cz, sx * sy * cz - cx * sz, cx * sy * cz + sx * sz, at[0]],
                       [cy * sz, sx * sy * sz + cx * cz, cx * sy * sz - sx * cz, at[1]],
                       [-sy, sx * cy, cx * cy, at[2]],
                       [0, 0, 0, 1]])
    matrix[:3, :3] *= scale
    return matrix


class Part:
    """Every method that adds something takes place()'s `at`, `turn` and `scale`."""

    def __init__(self, matrix=None, motions=()):
        self._matrix = place() if matrix is None else matrix
        self._motions = list(motions)
        self._pieces = []
        self._children = []
        self._marks = []

    def part(self, *motions, **where):
        """A new part that pivots at `at`. A motion maps a Pose to a matrix, or to None to hide the part."""
        self._children.append(Part(place(**where), motions))
        return self._children[-1]

    def around(self, count, radius=0, z=0, start=0):
        """Parts spaced round the z axis, each with its x pointing outwards."""
        return [self.part(turn=start + 360 * index / count).part(at=(radius, 0, z)) for index in range(count)]

    def mark(self, name, at=(0, 0, 0)):
        """Names a point that the game needs to know, such as a "muzzle"."""
        self._marks.append((name, np.array([*at, 1])))

    def add(self, shape, paint, **where):
        self._pieces.append(Piece(shape, Paint(paint) if isinstance(paint, str) else paint, place(**where)))

    def include(self, pieces, **where):
        """Adds another model's posed pieces."""
        self.part(**where)._pieces += pieces

    def box(self, size, paint, taper=1, bevel=None, **where):
        """Centred on `at`; its top is `taper` times as wide as its bottom."""
        self.add(shapes.box(size, taper, bevel), paint, **where)

    def cylinder(self, radius, height, paint, top=None, sides=24, **where):
        """Stands on `at`; `top` is the radius at its far end."""
        self.lathe([(radius, 0), (radius if top is None else top, height)], paint, sides, **where)

    def cone(self, radius, height, paint, sides=24, **where):
        self.cylinder(radius, height, paint, radius * 0.1, sides, **where)

    def lathe(self, profile, paint, sides=24, bevel=None, **where):
        """Spins (radius, z) points, listed from the bottom up, round the z axis."""
        self.add(shapes.lathe(tuple(profile), sides, bevel), paint, **where)

    def ball(self, radius, paint, **where):
        """`radius` may be three radii, here and for dome and rock."""
        self.add(shapes.sphere(), paint, scale=radius, **where)

    def dome(self, radius, paint, **where):
        self.add(shapes.sphere(0), paint, scale=radius, **where)

    def rock(self, radius, paint, seed=0, squareness=0.75, **where):
        self.add(shapes.rock(seed, squareness), paint, scale=radius, **where)

    def ring(self, radius, thickness, paint, **where):
        self.add(shapes.torus(radius, thickness), paint, **where)

    def gear(self, radius, thickness, paint, teeth=8, hooked=False, **where):
        self.add(shapes.gear(radius, thickness, teeth, hooked), paint, **where)

    def plate(self, outline, thickness, paint, **where):
        """An (x, y) outline cut from sheet. With turn=RIGHTWARD the outline is the side view: x ahead and y up."""
        self.add(shapes.prism(tuple(outline), thickness), paint, **where)

    def tube(self, points, radius, paint, end=None, **where):
        """A rod, pipe or horn through the points, whose radius runs from `radius` to `end`."""
        radii = np.linspace(radius, radius if end is None else end, len(points))
        self.add(shapes.tube(tuple(points), tuple(radii)), paint, **where)

    def pieces(self, pose=Pose()):
        return [piece.moved(matrix) for part, matrix in self._posed(pose, place()) for piece in part._pieces]

    def holder(self, name):
        """The smallest part that holds every mark of that name, in itself or in its parts: a face's head."""
        total = self._count(name)
        for child in self._children:
            if total and child._count(name) == total:
                return child.holder(name)
        return self

    def pieces_of(self, part, pose=Pose()):
        """The pieces of one of this part's parts, and of its own parts, posed where they sit in this one."""
        inside = {id(each) for each in part._tree()}
        return [piece.moved(matrix) for each, matrix in self._posed(pose, place()) if id(each) in inside
                for piece in each._pieces]

    def _tree(self):
        yield self
        for child in self._children:
            yield from child._tree()

    def _count(self, name):
        return sum(mark == name for part in self._tree() for mark, _ in part._marks)

    def marks(self, name, pose=Pose()):
        return [(matrix @ point)[:3] for part, matrix in self._posed(pose, place())
                for mark, point in part._marks if mark == name]

    def _posed(self, pose, parent):
        matrix = parent @ self._matrix
        for motion in self._motions:
            movement = motion(pose)
            if movement is None:
                return
            matrix = matrix @ movement
        yield self, matrix
        for child in self._children:
            yield from child._posed(pose, matrix)
