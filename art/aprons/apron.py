"""The land past the edges of a battle's picture, for a screen of another shape than the map's.

It is the same ground, water, cliffs and woods as the level's, and its roads run on out of sight, but nothing that the
battle is fought over: no gates, buildings, fences, farms, props or tower places. It is painted at half the map's
resolution over a wider area, darkening towards its outer edge, and the game draws it behind the map's picture.
"""

import copy
import math

import numpy as np
from PIL import Image

from maps import painter
from maps.landscape import Landscape
from maps.level import LANE_STEP, SCREEN, TO_GROUND, Feature, Route, curve
from maps.terrain import BATTLE_AREA, Terrain, ramp
from models.render import studio

# The game draws the picture at twice its size in pixels, centred on the map. It lets the player zoom out until the
# screen shows ZOOM_OUT times the map's width or height, whichever comes first: on a screen of any shape, no more than
# (ZOOM_OUT - 1) / 2 of the map's width and height past each of its edges, and the field shakes a few points further.
# That is how far the apron reaches, across and down, in screen points.
SCALE = 2
ZOOM_OUT, SHAKE = 1.5, 8
MARGIN = tuple(SCALE * math.ceil((side * (ZOOM_OUT - 1) / 2 + SHAKE) / SCALE) for side in SCREEN)
SIZE = tuple((side + 2 * margin) // SCALE for side, margin in zip(SCREEN, MARGIN))
# The land that the apron keeps from the level: its lie, not what stands on it.
LAND = {"lake", "woods", "clearing", "cliff", "river"}
# A road, a sea lane or a stream that leaves the map runs on this far, in ground points, the way it left: past the
# apron's outer edge whichever way it goes.
RUN_ON = 2 * TO_GROUND[1] * max(MARGIN)
# The routes that the land shows: roads and sea lanes, not the flyers' lanes.
PAINTED = {"earth", "sea"}
# Past the map, the ground goes this far towards the colour behind the field: a little at once, most at the outer edge.
BEYOND = (22, 38, 36)
SHADE_AT_THE_EDGE, SHADE_FAR_OUT = 0.22, 0.8
# Under the map's picture only a rim is ever seen, where the two are blended at their edges.
RIM = 6


def area():
    """The battle's area, grown by the margin on every side; ground depth counts twice a screen point."""
    left, near, width, depth = BATTLE_AREA
    across, down = MARGIN
    return left - across, near - 2 * down, width + 2 * across, depth + 4 * down


def land_of(level):
    """The level without what is fought over or built on it, its roads and streams running on out of sight."""
    land = copy.copy(level)
    features = [feature for feature in level.features if feature.kind in LAND]
    land.features = features + [run_on for feature in features if feature.kind == "river"
                                for run_on in _rivers_on(feature)]
    land.routes = [Route(route.layer, [_lane_on(lane) for lane in route.lanes]) if route.layer in PAINTED else route
                   for route in level.routes]
    land.tower_places, land.has_gates = [], False
    return land


def off_the_map(point):
    return not (0 < point[0] < SCREEN[0] and 0 < point[1] < SCREEN[1] * TO_GROUND[1])


def _beyond(end, heading):
    """Points on from a line's end straight the way it was heading, out past the apron's outer edge."""
    steps = np.arange(1, math.ceil(RUN_ON / LANE_STEP) + 1)[:, None] * LANE_STEP
    return end + heading / np.linalg.norm(heading) * steps


def _lane_on(lane):
    """A lane that comes in from past the map's edge, or leaves it there, carries on beyond it."""
    if len(lane) < 2:
        return lane
    before = _beyond(lane[0], lane[0] - lane[1])[::-1] if off_the_map(lane[0]) else np.empty((0, 2))
    after = _beyond(lane[-1], lane[-1] - lane[-2]) if off_the_map(lane[-1]) else np.empty((0, 2))
    return np.vstack([before, lane, after])


def _rivers_on(river):
    """Straight reaches that carry a stream on from where it leaves the map: beside it, for its own course is a curve
    through all of its points, which a new one would bend under the map's edge."""
    course = curve(river.points, 8)
    for end, next_to in ((course[0], course[1]), (course[-1], course[-2])):
        if off_the_map(end):
            yield Feature("river", np.array([end, _beyond(end, end - next_to)[-1]]), river.attributes)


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
    across, down = (margin / SCALE for margin in MARGIN)
    # How far each pixel lies past the map, in screen points, along each axis: negative on it.
    past_across = SCALE * np.maximum(across - columns - 0.5, columns + 0.5 - (SIZE[0] - across))
    past_down = SCALE * np.maximum(down - rows - 0.5, rows + 0.5 - (SIZE[1] - down))
    covered = np.maximum(past_across, past_down) < -RIM * SCALE
    pixels[covered] = pixels[~covered].mean(axis=0)
    # How far out towards the apron's outer edge, from 0 at the map's edge to 1 at its own.
    out = np.maximum(ramp(past_across, 0, MARGIN[0]), ramp(past_down, 0, MARGIN[1]))
    beyond = (past_across > 0) | (past_down > 0)
    amount = np.where(beyond, SHADE_AT_THE_EDGE + (SHADE_FAR_OUT - SHADE_AT_THE_EDGE) * out, 0)
    pixels += (np.array(BEYOND, float) - pixels) * amount[..., None]
    return Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8))


def save(picture, path):
    picture.convert("RGB").save(path, quality=82, optimize=True)
