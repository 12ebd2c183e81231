"""The land past the edges of a battle's picture, for a screen of another shape than the map's.

Near the map it is the map's own scene: the same ground, and all that stands on it, so that a house, a windmill or a
courtyard that the map's edge cuts carries on past it. Further out it is the level's land grown on outward, the same
ground, water, cliffs and woods, its roads running on out of sight, but nothing that the battle is fought over: no
gates, buildings, fences, farms, props or tower places. It is painted at the map's own resolution, so that a road
runs on past the edge in the same grain, over a wider area, darkening towards its outer edge, and the game draws it
behind the map's picture.
"""

import copy
import math

import numpy as np
from PIL import Image, ImageFilter

import palette
from maps import buildings, painter
from maps.landscape import Landscape
from maps.level import LANE_STEP, SCREEN, TO_GROUND, Feature, Route, curve
from maps.terrain import BATTLE_AREA, Terrain, ramp
from models.kit.parts import Part, matte, place
from models.render import studio

# The game draws the picture at its size in pixels, centred on the map. It lets the player zoom out until the
# screen shows ZOOM_OUT times the map's width or height, whichever comes first: on a screen of any shape, no more than
# (ZOOM_OUT - 1) / 2 of the map's width and height past each of its edges, and the field shakes a few points further.
# That is how far the apron reaches, across and down, in screen points.
SCALE = 1
ZOOM_OUT, SHAKE = 1.5, 8
MARGIN = tuple(SCALE * math.ceil((side * (ZOOM_OUT - 1) / 2 + SHAKE) / SCALE) for side in SCREEN)
SIZE = tuple((side + 2 * margin) // SCALE for side, margin in zip(SCREEN, MARGIN))
# The land that the apron grows on from the level, past the map's own scene: its lie, not what stands on it.
LAND = {"lake", "woods", "clearing", "yard", "path", "cliff", "river"}
# A road, a sea lane or a stream that leaves the map runs on this far, in ground points, the way it left: past the
# apron's outer edge whichever way it goes.
RUN_ON = 2 * TO_GROUND[1] * max(MARGIN)
# The routes that the land shows: roads and sea lanes, not the flyers' lanes.
PAINTED = {"earth", "sea"}
# Past the map, the ground goes this far towards the colour behind the field: nothing at the map's edge, gently at
# first and most at the apron's outer edge.
BEYOND = (22, 38, 36)
SHADE_FAR_OUT = 0.8
# Under the map's picture only a rim is ever seen, where the two are blended at their edges. It is as wide as the
# blocks in which the picture is stored, so that the land along the map's edge keeps its detail beside the flat colour
# that fills what the map covers.
RIM = 16
# The map's scene covers its battle area, which reaches past the map on every side. Its ground goes over to the
# apron's own across this many ground points inside that area's edge, where nothing of the map's picture shows.
SPLICE = 96
# The apron is sharpened as the map's picture is, at its own resolution, so that the two are alike in grain where
# they meet.
SHARPEN = ImageFilter.UnsharpMask(1, 35, 3)
# A courtyard's paving ends this many ground points past the post that ends its cut wall, from this far in front of
# the wall to this far behind it: as deep as any courtyard runs.
YARD_END_PAST_POST, YARD_END_FRONT, YARD_END_DEPTH = 6, 40, 700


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
    """The apron of the level: the map's own scene within its battle area, and the land grown on past it."""
    scene = _Scene(Terrain(level))
    ends = scene.yard_ends()
    # As the map's picture is painted: the landscape first, which draws on the terrain's chance, then its ground.
    end_yards(scene.terrain, ends)
    near_ground = scene.terrain.picture()
    own_ground = Terrain(land_of(level), area())
    end_yards(own_ground, ends)
    landscape = _OwnLand(own_ground, scene.standing())
    terrain = landscape.terrain
    terrain.height = splice(terrain.height, scene.terrain.height)
    ground = Image.fromarray(splice(np.array(terrain.picture(), np.float32)[::-1],
                                    np.array(near_ground, np.float32)[::-1])[::-1].astype(np.uint8))
    kept = [thing for thing in things(scene) if in_the_scene(*thing)]
    pieces = [terrain.piece(), *(piece for thing in kept for piece in thing), *scene.wall_ends(),
              *(piece for thing in things(landscape) if not in_the_scene(*thing) for piece in thing)]
    camera = studio.Camera(SIZE, studio.on_ground(SCREEN[0] / 2, SCREEN[1] / 2), zoom=1 / SCALE)
    picture = studio.render(pieces, camera, samples, False, (ground, terrain.area))
    return shade(painter.calm(studio.shrink(picture)).filter(SHARPEN))


def things(landscape):
    """What stands on a landscape's ground, each thing as one list of pieces: a prop, a wall's panel or a length of
    fence whole, so that the map's edge of its scene never cuts one in two; a loose stone or rock by itself."""
    scene = landscape._scene
    return [[piece] for piece in scene._pieces] + [part.pieces() for part in scene._children]


class _Scene(Landscape):
    """The map's own landscape, as its picture was painted, noting the panels of its walls as it builds them."""

    def __init__(self, terrain):
        self.walls = []
        super().__init__(terrain)

    def _build_wall(self, wall):
        first = len(self._scene._children)
        super()._build_wall(wall)
        self.walls.append(self._scene._children[first:])

    def standing(self):
        """Where each thing that it builds or grows stands, and how much room it takes."""
        return self._obstacles

    def wall_ends(self):
        """Where the apron's edge of the scene cuts a wall before one of its panels, the wall ends there on a post.
        A panel's post is at its end, so a wall cut before a panel would end open. Past the cut, nothing of the wall
        shows: the camera looks along a wall that turned back there, which would read as a pillar, not a wall."""
        for panels in self.walls:
            yield from (piece for cut in _cuts(panels) for piece in _end_post(cut._matrix))

    def yard_ends(self):
        """Where a cut wall ends on its post, its courtyard's paving ends too: the post and the way out of the scene
        past it, square to the scene's edge that cut the wall."""
        ends = []
        for cut in (cut for panels in self.walls for cut in _cuts(panels)):
            along = cut._matrix[:2, 1]
            onwards = np.where(np.abs(along) == np.abs(along).max(), -np.sign(along), 0)
            ends.append((cut._matrix[:2, 3] - along * buildings.WALL_PANEL / 2, onwards))
        return ends


def end_yards(terrain, ends):
    """Ends the paving of a courtyard whose wall ends on a post past the map: on the wall's inner side, beyond the
    post, the ground is no longer the yard's, so that the paving does not run on out past the wall's end. The edge is
    ragged as a yard's is, with a chance of its own, so that the rest of the ground is painted as it would be."""
    if not ends:
        return
    rows, columns = np.indices(terrain.yard.shape)
    points = np.stack([columns + terrain.area[0], rows + terrain.area[1]], axis=-1).astype(np.float32)
    ragged = terrain.noise(26, np.random.default_rng(terrain.level.seed + 2)) * 3
    for post, onwards in ends:
        inwards = np.array([onwards[1], -onwards[0]])
        offset = points - post
        beyond = offset @ onwards - YARD_END_PAST_POST + ragged
        behind = offset @ inwards
        ended = np.where((behind > -YARD_END_FRONT) & (behind < YARD_END_DEPTH), beyond, -np.inf)
        terrain.yard = np.maximum(terrain.yard, ended).astype(np.float32)


def splice(outer, inner):
    """A field of the apron's area with the map's field of its battle area set into it, the two going over into
    each other across SPLICE points inside the battle area's edge. The first axis runs from near to far."""
    left, near = (BATTLE_AREA[0] - area()[0], BATTLE_AREA[1] - area()[1])
    rows, columns = np.indices(inner.shape[:2])
    inside = np.minimum.reduce([rows, inner.shape[0] - 1 - rows, columns, inner.shape[1] - 1 - columns])
    weight = ramp(inside, 0, SPLICE).reshape(inner.shape[:2] + (1,) * (inner.ndim - 2))
    spliced = outer.copy()
    block = spliced[near:near + inner.shape[0], left:left + inner.shape[1]]
    block[:] = block * (1 - weight) + inner * weight
    return spliced


def in_the_scene(*pieces):
    """Whether a thing stands where the ground is more the map's than the apron's own: there the map's scene stands,
    on the ground it was made for, and past it the apron's own land. Towards the viewer the map's scene stands to the
    end of its battle area, for what stands below the map's edge rises into its picture."""
    return _in_the_scene_at(np.vstack([piece.points() for piece in pieces])[:, :2].mean(axis=0))


def _cuts(panels):
    """The panels of a wall that the scene shows where the one before is not shown."""
    seen = [in_the_scene(*panel.pieces()) for panel in panels]
    return [panel for panel, is_seen, was_seen in zip(panels[1:], seen[1:], seen) if is_seen and not was_seen]


def _in_the_scene_at(point):
    x, y = point
    left, near, width, depth = BATTLE_AREA
    inset = SPLICE / 2
    return left + inset <= x < left + width - inset and near <= y < near + depth - inset


def _end_post(matrix):
    """A post as a wall's panel has at its end, at the start of the panel placed by `matrix`: a little stouter, as
    the last post of a wall is."""
    post = Part(matrix @ place(at=(0, -buildings.WALL_PANEL / 2, 0)))
    post.box((17, 8, 50), buildings.PLASTER, at=(0, 0, 32))
    post.ball(5, matte(palette.ORANGE), at=(0, 0, 59))
    return post.pieces()


class _OwnLand(Landscape):
    """The apron's own land past the map's scene. It grows nothing into what the scene has standing where the two
    meet; its roads are dressed as the map's are."""

    def __init__(self, terrain, standing):
        self._standing = standing
        super().__init__(terrain)

    def _build_features(self):
        super()._build_features()
        self._obstacles = np.vstack([self._obstacles, self._standing])


def shade(picture):
    """Darkens the land as the map is darkened at the nearest point of its edge, and further with its distance past
    the map, and fills what the map covers with one colour."""
    pixels = np.array(picture.convert("RGB"), dtype=float)
    rows, columns = np.indices(pixels.shape[:2])
    across, down = (margin // SCALE for margin in MARGIN)
    width, height = _map_size()

    def place(indices):
        """From -1 to 1 across and down the map, at the centres of its own pixels under these, as its finish has it."""
        return [(SCALE * (index + 0.5) - 0.5) / (SCALE * side - 1) * 2 - 1
                for index, side in zip(indices, (width, height))]

    pixels *= painter.vignette(*(np.clip(at, -1, 1) for at in place((columns - across, rows - down))))
    # How far each pixel lies past the map, in screen points, along each axis: negative on it.
    past_across = SCALE * np.maximum(across - columns - 0.5, columns + 0.5 - (SIZE[0] - across))
    past_down = SCALE * np.maximum(down - rows - 0.5, rows + 0.5 - (SIZE[1] - down))
    covered = np.maximum(past_across, past_down) < -RIM * SCALE
    pixels[covered] = pixels[~covered].mean(axis=0)
    # How far out towards the apron's outer edge, from 0 at the map's edge to 1 at its own.
    out = np.maximum(ramp(past_across, 0, MARGIN[0]), ramp(past_down, 0, MARGIN[1]))
    pixels += (np.array(BEYOND, float) - pixels) * (SHADE_FAR_OUT * out * out)[..., None]
    return Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8))


def _map_size():
    return tuple(side // SCALE for side in SCREEN)


def save(picture, path):
    painter.save(picture, path)
