"""The land past the edges of a battle's picture, for a screen of another shape than the map's.

It is the same ground, water, cliffs and woods as the level's, and its roads run on out of sight, but nothing that the
battle is fought over: no gates, buildings, fences, farms, props or tower places. It is painted at half the map's
resolution over a wider area, darkening towards its outer edge, and the game draws it behind the map's picture.
"""

import copy
import math

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

from maps import painter
from maps.landscape import GATE_SET_BACK, Landscape
from maps.level import LANE_STEP, SCREEN, TO_GROUND, Feature, Route, curve, headings
from maps.props import PROPS, Prop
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
# Past the map, the ground goes this far towards the colour behind the field: nothing at the map's edge, gently at
# first and most at the apron's outer edge.
BEYOND = (22, 38, 36)
SHADE_FAR_OUT = 0.8
# Under the map's picture only a rim is ever seen, where the two are blended at their edges.
RIM = 6
# The apron's land is its own, grown over a wider area, so its grass, stones and trees do not line up with the map's.
# Across this many screen points past the map's edge the map's own picture, mirrored about it, fades into it: short,
# for a mirrored roof or cliff top that meets the edge reads as a pattern along it.
JOIN = 16
# Beyond that, the apron's land takes on the map's colour and brightness near its edge, averaged over about this many
# screen points, fading to its own over LIKENESS_FADE, and by no more than LIKENESS_RANGE either way.
LIKENESS_SPREAD, LIKENESS_FADE, LIKENESS_RANGE = 24, 120, (0.75, 1.35)
# The mirror does not show what the level builds, which the apron leaves out: a tent that stands at the map's edge
# would otherwise leave a ghost of itself, and a haze of its colour that the likeness spreads over the land past it.
# Where such a thing stands, in reach of it, the map's bare ground stands in for it, lit as the map's ground is near
# it. What grows there is kept, as the apron's land grows it too, and a wood cut off at the map's edge runs on.
# A pixel of the map shows something standing on the ground, or its shadow, where it is further than STANDING from
# the bare ground there in any channel, and so are STANDING_REACH pixels round it.
STANDING, STANDING_REACH, GROUND_LIGHT_SPREAD = 28, 2, 12
# How far past its room a built thing reaches on the screen, in points; a fence's posts take this much room.
BUILT_REACH = 6
FENCE_POST = Prop(None, 8, 24)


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


def paint(level, field, samples=6):
    """The apron of the level whose battle is fought on `field`, the map's own picture, and the map's bare ground (as
    `bare_ground` gives it)."""
    landscape = Landscape(Terrain(land_of(level), area()))
    terrain = landscape.terrain
    camera = studio.Camera(SIZE, studio.on_ground(SCREEN[0] / 2, SCREEN[1] / 2), zoom=1 / SCALE)
    picture = studio.render(landscape.pieces(), camera, samples, False, (terrain.picture(), terrain.area))
    bare = bare_ground(level)
    return shade(painter.calm(studio.shrink(picture)), stand_in(field, bare, level)), bare


def bare_ground(level, samples=4):
    """The map's own ground with nothing standing on it, at the apron's resolution: the same terrain as the map's,
    painted alike, only without its props, buildings, woods and cliffs' rocks."""
    terrain = Terrain(level)
    camera = studio.Camera(_map_size(), studio.on_ground(SCREEN[0] / 2, SCREEN[1] / 2), zoom=1 / SCALE)
    picture = studio.render([terrain.piece()], camera, samples, False, (terrain.picture(), terrain.area))
    return painter.calm(studio.shrink(picture))


def _map_size():
    return tuple(side // SCALE for side in SCREEN)


def _shrunk(field):
    return np.array(field.convert("RGB").resize(_map_size(), Image.BOX), dtype=float)


def _darkened(bare):
    """The bare ground darkened towards the corners as the map's finish darkens the map."""
    pixels = np.array(bare.convert("RGB"), dtype=float)
    down, across = np.mgrid[-1:1:pixels.shape[0] * 1j, -1:1:pixels.shape[1] * 1j]
    return pixels * painter.vignette(across, down)


def ground_of(field, bare):
    """Which of the map's pixels, at the apron's resolution, show its ground: not what stands on it nor its shadow."""
    own, ground = _shrunk(field), _darkened(bare)
    standing = ndimage.uniform_filter(np.abs(own - ground).max(axis=2), 3) > STANDING
    return ~ndimage.binary_dilation(standing, iterations=STANDING_REACH)


def built_on(level):
    """Which of the map's pixels, at the apron's resolution, show what the level builds: its props, walls, fences,
    farms and gates. Each takes its room across, and its height above its foot; its shadow is only darker ground."""
    things = [(point, PROPS[prop.attributes["name"]], prop.number("scale", 1))
              for prop in level.find("prop") for point in prop.points]
    things += [(point, PROPS["wall"], 1) for wall in level.find("wall") for point in curve(wall.points, 29)]
    things += [(point, PROPS["gate"], 1) for point in gates_of(level)]
    things += [(point, FENCE_POST, 1) for fence in level.find("fence") for point in curve(fence.points, 8)]
    mask = Image.new("1", _map_size())
    pen = ImageDraw.Draw(mask)
    for (x, y), room, scale in things:
        foot, radius = SCREEN[1] - y / TO_GROUND[1], room.radius * scale + BUILT_REACH
        top = foot - room.height * scale * math.cos(math.radians(studio.PITCH)) - radius / TO_GROUND[1]
        pen.rectangle([(x - radius) / SCALE, top / SCALE, (x + radius) / SCALE, (foot + radius / TO_GROUND[1]) / SCALE],
                      fill=1)
    for farm in level.find("farm"):
        pen.polygon(((farm.points / TO_GROUND * (1, -1) + (0, SCREEN[1])) / SCALE).ravel().tolist(), fill=1)
    return np.array(mask)


def gates_of(level):
    """Where the landscape puts the gates: just past the ends of the roads."""
    return [route.lanes[0][-1] + headings(route.lanes[0])[-1] * GATE_SET_BACK
            for route in level.routes_on("earth")] if level.has_gates else []


def stand_in(field, bare, level):
    """The map's picture at the apron's resolution, with the bare ground, lit as the map's ground is near it, in place
    of what the level builds and its shadow."""
    own, ground, is_ground = _shrunk(field), _darkened(bare), ground_of(field, bare)[..., None]
    spread = GROUND_LIGHT_SPREAD, GROUND_LIGHT_SPREAD, 0
    weight = ndimage.gaussian_filter(is_ground.astype(float), spread)
    light = ndimage.gaussian_filter(np.where(is_ground, own / (ground + 1), 0), spread) / np.maximum(weight, 1e-3)
    light = np.where(weight > 1e-3, light, 1)
    replaced = ~is_ground & built_on(level)[..., None]
    return Image.fromarray(np.clip(np.where(replaced, ground * light, own), 0, 255).astype(np.uint8))


def shade(picture, field):
    """Joins the land to the map's picture without a seam, darkens it with its distance past the map, and fills what
    the map covers with one colour. `field` is the map's picture, or its stand-in.

    At the map's edge the apron is the map's own picture, mirrored about the edge, and goes over to its own land across
    JOIN points; its land is darkened as the map's is at the nearest point of its edge."""
    pixels = np.array(picture.convert("RGB"), dtype=float)
    rows, columns = np.indices(pixels.shape[:2])
    across, down = (margin // SCALE for margin in MARGIN)
    own = _shrunk(field)
    height, width = own.shape[:2]
    # Each pixel's column and row on the map, at the apron's resolution: negative before it, past its size after it.
    on_map = (columns - across, rows - down)

    def place(indices):
        """From -1 to 1 across and down the map, at the centres of its own pixels under these, as its finish has it."""
        return [(SCALE * (index + 0.5) - 0.5) / (SCALE * side - 1) * 2 - 1
                for index, side in zip(indices, (width, height))]

    # The map's pixel that each one mirrors: itself on the map, its reflection about the nearest edge past it. That
    # is darkened as the map is at the nearest point of its edge, rather than where the reflection comes from.
    mirrored = [np.clip(np.where(index < 0, -1 - index, np.where(index >= side, 2 * side - 1 - index, index)), 0,
                        side - 1) for index, side in zip(on_map, (width, height))]
    at_the_edge = painter.vignette(*(np.clip(at, -1, 1) for at in place(on_map)))
    reflection = own[mirrored[1], mirrored[0]] * (at_the_edge / painter.vignette(*place(mirrored)))
    # How far each pixel lies past the map, in screen points, along each axis: negative on it.
    past_across = SCALE * np.maximum(across - columns - 0.5, columns + 0.5 - (SIZE[0] - across))
    past_down = SCALE * np.maximum(down - rows - 0.5, rows + 0.5 - (SIZE[1] - down))
    past = np.hypot(np.maximum(past_across, 0), np.maximum(past_down, 0))
    pixels *= at_the_edge
    spread = LIKENESS_SPREAD / SCALE, LIKENESS_SPREAD / SCALE, 0
    likeness = np.clip(ndimage.gaussian_filter(reflection, spread) / (ndimage.gaussian_filter(pixels, spread) + 1),
                       *LIKENESS_RANGE)
    pixels *= 1 + (likeness - 1) * (1 - ramp(past, 0, LIKENESS_FADE))[..., None]
    kept = (1 - ramp(past, 0, JOIN))[..., None]
    pixels = reflection * kept + pixels * (1 - kept)
    covered = np.maximum(past_across, past_down) < -RIM * SCALE
    pixels[covered] = pixels[~covered].mean(axis=0)
    # How far out towards the apron's outer edge, from 0 at the map's edge to 1 at its own.
    out = np.maximum(ramp(past_across, 0, MARGIN[0]), ramp(past_down, 0, MARGIN[1]))
    pixels += (np.array(BEYOND, float) - pixels) * (SHADE_FAR_OUT * out * out)[..., None]
    return Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8))


def save(picture, path):
    picture.convert("RGB").save(path, quality=82, optimize=True)


def save_ground(field, bare, path):
    """Which of the map's pixels its apron takes as ground, for the check that the two meet without a seam."""
    Image.fromarray(ground_of(field, bare)).save(path, optimize=True)
