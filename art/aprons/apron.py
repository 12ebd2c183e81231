"""The land past the edges of a battle's picture, for a screen of another shape than the map's.

It is the same ground, water, cliffs and woods as the level's, and its roads run on out of sight, but nothing that the
battle is fought over: no gates, buildings, fences, farms, props or tower places. It is painted at half the map's
resolution over a wider area, darkening towards its outer edge, and the game draws it behind the map's picture.
"""

import copy

import numpy as np
from PIL import Image

from maps import painter
from maps.landscape import Landscape
from maps.level import SCREEN
from maps.terrain import BATTLE_AREA, Terrain, ramp
from models.render import studio

# How far the apron reaches past each edge of the map, in screen points: as far as the farthest zoom-out shows at
# 4:3 and 21:9. The game draws the picture at twice its size in pixels, centred on the map.
MARGIN = 192
SCALE = 2
SIZE = ((SCREEN[0] + 2 * MARGIN) // SCALE, (SCREEN[1] + 2 * MARGIN) // SCALE)
# The land that the apron keeps from the level: its lie, not what stands on it.
LAND = {"lake", "woods", "clearing", "cliff", "river"}
# Past the map, the ground goes this far towards the colour behind the field: a little at once, most at the outer edge.
BEYOND = (22, 38, 36)
SHADE_AT_THE_EDGE, SHADE_FAR_OUT = 0.22, 0.8
# Under the map's picture only a rim is ever seen, where the two are blended at their edges.
RIM = 6


def area():
    """The battle's area, grown by the margin on every side; ground depth counts twice a screen point."""
    left, near, width, depth = BATTLE_AREA
    return left - MARGIN, near - 2 * MARGIN, width + 2 * MARGIN, depth + 4 * MARGIN


def land_of(level):
    """The level without what is fought over or built on it."""
    land = copy.copy(level)
    land.features = [feature for feature in level.features if feature.kind in LAND]
    land.tower_places, land.has_gates = [], False
    return land


def paint(level, samples=6):
    landscape = Landscape(Terrain(land_of(level), area()))
    terrain = landscape.terrain
    camera = studio.Camera(SIZE, studio.on_ground(SCREEN[0] / 2, SCREEN[1] / 2), zoom=1 / SCALE)
    picture = studio.render(landscape.pieces(), camera, samples, False, (terrain.picture(), terrain.area))
    return shade(painter.calm(studio.shrink(picture)))


def shade(picture):
    """Darkens the land with its distance past the map, and fills what the map's picture covers with one colour."""
    pixels = np.array(picture.convert("RGB"), dtype=float)
    rows, columns = np.indices(pixels.shape[:2])
    inset = MARGIN / SCALE
    # How far each pixel lies past the map, in screen points: negative on it.
    past = SCALE * np.maximum.reduce([inset - columns - 0.5, columns + 0.5 - (SIZE[0] - inset),
                                      inset - rows - 0.5, rows + 0.5 - (SIZE[1] - inset)])
    covered = past < -RIM * SCALE
    pixels[covered] = pixels[~covered].mean(axis=0)
    amount = np.where(past > 0, SHADE_AT_THE_EDGE + (SHADE_FAR_OUT - SHADE_AT_THE_EDGE) * ramp(past, 0, MARGIN), 0)
    pixels += (np.array(BEYOND, float) - pixels) * amount[..., None]
    return Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8))


def save(picture, path):
    picture.convert("RGB").save(path, quality=82, optimize=True)
