"""Flat shapes to draw with. They are shapely geometries, so `|`, `&` and `-` join, clip and cut them.

The y axis points down and angles are in degrees, clockwise from straight up.
"""

import math

from fontTools.pens.basePen import BasePen
from fontTools.svgLib.path import parse_path
from shapely import affinity
from shapely.geometry import LineString, Point, Polygon, box
from shapely.ops import unary_union

CURVE_STEPS = 12


class FlatteningPen(BasePen):
    """Collects an outline as lists of points."""

    def __init__(self, glyphs=None):
        super().__init__(glyphs)
        self.contours = []

    def _moveTo(self, point):
        self.contours.append([point])

    def _lineTo(self, point):
        self.contours[-1].append(point)

    def _curveToOne(self, first, second, end):
        controls = list(zip(self.contours[-1][-1], first, second, end))
        for step in range(1, CURVE_STEPS + 1):
            t = step / CURVE_STEPS
            weights = ((1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3)
            self._lineTo(tuple(sum(w * c for w, c in zip(weights, axis)) for axis in controls))


def _contours(svg_path):
    pen = FlatteningPen()
    parse_path(svg_path, pen)
    return pen.contours


def union(shapes):
    return unary_union(list(shapes))


def polygons(shape):
    return [part for part in getattr(shape, "geoms", [shape]) if isinstance(part, Polygon) and not part.is_empty]


def soften(shape, radius):
    """Rounds the outer corners."""
    return shape.buffer(-radius).buffer(radius) if radius else shape


def path(svg_path, radius=0):
    return soften(union(Polygon(points).buffer(0) for points in _contours(svg_path)), radius)


def stroke(svg_path, width):
    return union(LineString(points).buffer(width / 2) for points in _contours(svg_path))


def rect(left, top, right, bottom, radius=0):
    radius = min(radius, (right - left) / 2 - 0.01, (bottom - top) / 2 - 0.01)
    return box(left + radius, top + radius, right - radius, bottom - radius).buffer(radius)


def disc(x, y, radius):
    return Point(x, y).buffer(radius, 32)


def oval(x, y, across, down):
    return affinity.scale(disc(x, y, 1), across, down)


def ring(x, y, outer, inner):
    return disc(x, y, outer) - disc(x, y, inner)


def polar(x, y, distance, angle):
    return x + distance * math.sin(math.radians(angle)), y - distance * math.cos(math.radians(angle))


def arc(x, y, radius, start, end, width):
    return LineString([polar(x, y, radius, start + (end - start) * i / 48) for i in range(49)]).buffer(width / 2)


def star(x, y, outer, inner, points=5, radius=0):
    corners = [polar(x, y, inner if i % 2 else outer, i * 180 / points) for i in range(2 * points)]
    return soften(Polygon(corners), radius)


def cog(x, y, radius, teeth=8):
    half = 180 / teeth
    tooth = Polygon([polar(x, y, radius * r, half * a) for r, a in ((.7, -.68), (1, -.38), (1, .38), (.7, .68))])
    return soften(disc(x, y, radius * .76) | around(tooth, teeth, x, y), radius * .055)


def move(shape, x, y):
    return affinity.translate(shape, x, y)


def turn(shape, angle, x=50, y=50):
    return affinity.rotate(shape, angle, origin=(x, y))


def grow(shape, factor, x=50, y=50):
    return affinity.scale(shape, factor, factor, origin=(x, y))


def mirror(shape, x=50):
    return affinity.scale(shape, -1, 1, origin=(x, 0))


def both_sides(shape, x=50):
    return shape | mirror(shape, x)


def around(shape, count, x=50, y=50):
    return union(turn(shape, i * 360 / count, x, y) for i in range(count))


def glyph_shape(glyphs, name):
    """A TrueType glyph's outline, in font units with y up."""
    pen = FlatteningPen(glyphs)
    glyphs[name].draw(pen)
    rings = sorted((Polygon(points) for points in pen.contours if len(points) > 2), key=lambda ring: -ring.area)
    shape = Polygon()
    for outline in rings:
        shape = shape - outline.buffer(0) if outline.exterior.is_ccw else shape | outline.buffer(0)
    return shape
