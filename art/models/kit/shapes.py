"""Bare meshes. They are cached, so that equal parts share one mesh; the renderer rounds their sharp edges."""

import math
import random
from dataclasses import dataclass
from functools import cache

import numpy as np
from scipy.spatial import ConvexHull


@dataclass(frozen=True, eq=False)
class Shape:
    """Edges that bend by more than `crease` degrees are rounded over `bevel` points; the rest are shaded smooth."""

    vertices: np.ndarray
    faces: list
    bevel: float = 0
    crease: float = 34


def _bevel_for(*sizes):
    return min(min(sizes) * 0.22, 2.0)


def _loft(rings, closed=False):
    """The vertices and faces of a skin over rings of equally many points, capped unless it closes on itself."""
    count, sides = len(rings), len(rings[0])
    faces = [(r * sides + s, r * sides + (s + 1) % sides, (r + 1) % count * sides + (s + 1) % sides,
              (r + 1) % count * sides + s) for r in range(count if closed else count - 1) for s in range(sides)]
    if not closed:
        faces += [tuple(reversed(range(sides))), tuple(range((count - 1) * sides, count * sides))]
    return np.array(rings, float).reshape(-1, 3), faces


def _circle(radius, z, sides):
    angles = (np.arange(sides) + 0.5) * math.tau / sides
    return [(max(radius, 1e-3) * math.cos(a), max(radius, 1e-3) * math.sin(a), z) for a in angles]


@cache
def box(size, taper=1, bevel=None):
    x, y, z = (side / 2 for side in size)
    rings = [[(-x * k, -y * k, h), (x * k, -y * k, h), (x * k, y * k, h), (-x * k, y * k, h)]
             for k, h in ((1, -z), (taper, z))]
    return Shape(*_loft(rings), _bevel_for(*size) if bevel is None else bevel)


@cache
def lathe(profile, sides=24, bevel=None):
    if bevel is None:
        heights = [z for _, z in profile]
        bevel = _bevel_for(max(radius for radius, _ in profile), max(heights) - min(heights)) * 0.7
    return Shape(*_loft([_circle(radius, z, sides) for radius, z in profile]), bevel)


@cache
def sphere(from_latitude=-90):
    latitudes = np.radians(np.linspace(from_latitude, 90, (90 - from_latitude) // 15 + 1))
    return Shape(*_loft([_circle(math.cos(a), math.sin(a), 24) for a in latitudes]))


@cache
def torus(radius, thickness):
    angles = np.arange(12) * math.tau / 12
    rings = [_circle(radius + thickness * math.cos(a), thickness * math.sin(a), 28) for a in angles]
    return Shape(*_loft(rings, closed=True))


@cache
def prism(outline, thickness, bevel=None):
    points = np.array(outline, float)
    if np.cross(points, np.roll(points, -1, axis=0)).sum() < 0:
        points = points[::-1]
    rings = [[(x, y, z) for x, y in points] for z in (-thickness / 2, thickness / 2)]
    return Shape(*_loft(rings), _bevel_for(thickness) if bevel is None else bevel)


@cache
def gear(radius, thickness, teeth, hooked=False):
    """Square teeth, or a saw's, each rising sheer to a point that hooks forward and sloping back to the next."""
    tooth = ((0, 0.7), (0.02, 1.02), (0.22, 0.9), (0.96, 0.7)) if hooked else ((0, 0.76), (0.14, 1), (0.42, 1),
                                                                            (0.56, 0.76))
    polar = [((index + along) * math.tau / teeth, radius * out) for index in range(teeth) for along, out in tooth]
    return prism(tuple((r * math.cos(a), r * math.sin(a)) for a, r in polar), thickness)


@cache
def tube(points, radii):
    """A round skin along a path, with a radius for each of its points."""
    path = np.array(points, float)
    rings, across = [], np.array([0.31, 0.83, 0.46])
    for point, tangent, radius in zip(path, np.gradient(path, axis=0), radii):
        tangent = tangent / np.linalg.norm(tangent)
        across = across - tangent * (across @ tangent)
        across /= np.linalg.norm(across)
        rings.append([point + x * across + y * np.cross(tangent, across) for x, y, _ in _circle(radius, 0, 12)])
    return Shape(*_loft(rings), min(radii) * 0.25, crease=60)


@cache
def rock(seed, squareness=0.75, corners=22):
    """A faceted lump of about unit radius; the lower `squareness`, the more it is like a block."""
    rng = random.Random(seed)
    index = np.arange(corners) + 0.5
    z, angle = 1 - 2 * index / corners, index * 2.39996
    points = np.stack([np.sqrt(1 - z * z) * np.cos(angle), np.sqrt(1 - z * z) * np.sin(angle), z], axis=1)
    points += [[rng.uniform(-0.17, 0.17) for _ in range(3)] for _ in points]
    points /= np.linalg.norm(points, axis=1, keepdims=True)
    points = np.sign(points) * np.abs(points) ** squareness
    hull = ConvexHull(points)
    faces = [(a, b, c) if np.cross(points[b] - points[a], points[c] - points[a]) @ plane[:3] > 0 else (a, c, b)
             for (a, b, c), plane in zip(hull.simplices.tolist(), hull.equations)]
    return Shape(points, faces, 0.05, crease=16)
