"""Dresses a terrain: gates, bridges, cliffs, the props that the level names, and all that grows by itself."""

import math
import random

import numpy as np
from shapely.geometry import LineString, MultiPoint, Point

import palette
from maps import buildings, nature
from maps.level import SCREEN, curve, headings
from maps.props import PROPS
from maps.terrain import BANK_WIDTH, ROAD_MARGIN, WATER_DEPTH
from models.kit.parts import Part, matte

# A thing one point high hides this much of the ground behind it.
HIDDEN_PER_HEIGHT = 1.73
PLACE_RADIUS = 58
BRIDGE_WIDTH = 92
GATE_SET_BACK = 26
CLIFF_STRATUM = 24
# Two turfs of a cliff's rim that overlap keep their tops at least this far apart in height, or the renderer cannot tell
# which lies on top: each one's light is shut off by the other, and their overlap shows as a black hole in the rim. A
# turf that would lie nearer is raised by TURF_LIFT.
TURF_APART, TURF_LIFT = 0.001, 0.25
# Buildings face the lower left unless told otherwise, where the sun lights their fronts.
DEFAULT_FACING = 135
# A wall fronts a courtyard when it comes this near its paving; what it closes off is the hull of the two.
WALL_TO_YARD = 200
# Nothing this tall grows within a courtyard's walls, nor within this many points of a wall's line beyond its own room:
# seen over the wall it stands in the yard, and beside it it grows through the wall.
TALL, WALL_CLEARANCE = 50, 14


class Landscape:
    def __init__(self, terrain):
        self.terrain, self._level, self._region = terrain, terrain.level, terrain.region
        self._rng = random.Random(self._level.seed)
        self._scene = Part()
        # What grew by itself: each part, where it stands, its prop's name and the room it takes.
        self._grown = []
        # Rows of x, y and radius.
        self._obstacles = np.empty((0, 3))
        self._landmarks = np.empty((0, 3))
        # The rims' turfs laid so far: rows of x, y, the top's height and radius.
        self._turfs = np.empty((0, 4))
        self._unsuitable = np.minimum.reduce([terrain.road, terrain.water, terrain.yard, terrain.farm,
                                              terrain.places - PLACE_RADIUS, np.abs(terrain.cliff + 2) - 10])
        self._in_play = np.minimum(terrain.road, terrain.places - PLACE_RADIUS)

        self._build_gates()
        self._build_features()
        self._landmarks = self._obstacles
        for route in self._level.routes_on("earth"):
            self._dress_road(curve(route.lanes[0], 9))
        self._dress_banks()
        self._plant_woods()
        self._scatter(self._region.litter, 11000)
        self._scatter(self._region.cover, 2100)
        self._clear_built_ground()

    def pieces(self):
        return [self.terrain.piece(), *self._scene.pieces()]

    def is_road(self, point):
        return self.terrain.at(self.terrain.lane, point) < ROAD_MARGIN

    def is_open_ground(self, point):
        land = self.terrain
        margins = ((land.water, 6), (land.cliff, 18), (land.farm, 0), (land.woods, 0), (land.places, 30))
        return all(land.at(field, point) > margin for field, margin in margins) and _gap(self._obstacles, point) > 6

    def _put(self, name, point, turn=None, scale=1):
        turn = self._rng.uniform(0, 360) if turn is None else turn
        part = self._scene.part(at=(*point, self.terrain.at(self.terrain.height, point)), turn=turn, scale=scale)
        PROPS[name].build(part, self._region, self._rng)
        if PROPS[name].radius:
            self._obstacles = np.vstack([self._obstacles, (*point, PROPS[name].radius * scale)])

    def _build_gates(self):
        for route in self._level.routes_on("earth") if self._level.has_gates else []:
            heading = headings(route.lanes[0])[-1]
            point = route.lanes[0][-1] + heading * GATE_SET_BACK
            if _gap(self._obstacles, point) > 0:
                self._put("gate", point, _degrees(-heading))
                across = heading[::-1] * (1, -1) * buildings.GATE_TOWER_OFFSET
                self._obstacles = np.vstack([self._obstacles, (*point + across, 28), (*point - across, 28)])

    def _build_features(self):
        builders = {"prop": self._build_prop, "wall": self._build_wall, "fence": self._build_fence,
                    "farm": self._build_farm, "cliff": self._build_cliff}
        for feature in self._level.features:
            if feature.kind in builders:
                builders[feature.kind](feature)

    def _build_prop(self, prop):
        for point in prop.points:
            self._put(prop.attributes["name"], point, -prop.number("facing", DEFAULT_FACING), prop.number("scale", 1))

    def _build_wall(self, wall):
        """Its outer face is on the right of one who walks along its points."""
        line = curve(wall.points, buildings.WALL_PANEL - 1)
        for start, end in zip(line, line[1:]):
            self._put("wall", (start + end) / 2, _degrees(end - start) - 90)

    def _build_fence(self, fence):
        line = curve(fence.points, 27)
        for start, end in zip(line, [*line[1:], line[-2]]):
            buildings.fence(self._scene.part(at=(0, 0, self.terrain.at(self.terrain.height, start))), start, end)
            self._obstacles = np.vstack([self._obstacles, (*start, 8)])

    def _build_farm(self, farm):
        """Rows of crops run along the first of its four sides."""
        first, second, third, fourth = farm.points
        rows, columns = (max(1, int(np.linalg.norm(far - first) / gap)) for far, gap in ((fourth, 21), (second, 15)))
        for row in range(rows):
            share = (row + 0.5) / rows
            start, end = first + (fourth - first) * share, second + (third - second) * share
            self._scene.tube([(*start + (end - start) * k, -2) for k in (0.02, 0.98)], 6, matte(palette.WOOD))
            for column in range(columns):
                plant = self._scene.part(at=(*start + (end - start) * (column + 0.5) / columns, 5),
                                         turn=self._rng.uniform(0, 90), scale=self._rng.uniform(0.8, 1.1))
                plant.ball((5, 5, 4.2), matte("#f09a38" if row % 3 == 1 else "#b4dc6a"), at=(0, 0, 1))
                for leaf in plant.around(4, 3.5):
                    leaf.ball((3.6, 3.4, 1.6), matte(self._region.leaves[1]), turn=(0, -25, 0))

    def _build_cliff(self, cliff):
        rng, height = self._rng, cliff.number("height", 45)
        strata = max(1, round(height / CLIFF_STRATUM))
        turf = self._region.snow or palette.mix(*self._region.ground[1:], 0.1)
        for point in filter(self.terrain.contains, self.terrain.outline(cliff, 25)):
            near = [self.terrain.at(self.terrain.height, point + way) for way in ((16, 0), (-16, 0), (0, 16), (0, -16))]
            foot = max(near) - height if max(near) > height * 0.9 else 0
            for stratum in range(strata):
                radius = rng.uniform(18, 24) - 4 * stratum / strata
                at = (*point + (rng.uniform(-4, 4), rng.uniform(-4, 4)), foot + height * (stratum + 0.26) / strata)
                self._scene.rock((radius, radius, height / strata * 0.7), nature.shade(self._region.rock, rng, 0.15),
                                 rng.randrange(10), 0.42, at=at, turn=rng.uniform(0, 360))
            radius = rng.uniform(18, 23)
            top = self._turf_top(point, radius, foot + height + rng.uniform(0, 0.6))
            self._scene.lathe([(0.9, -6), (1, -3), (0.97, -0.6), (0.85, 0.3)], matte(turf), bevel=0,
                              at=(*point, top), scale=(radius, radius, 1))
            if rng.random() < 0.4:
                size = rng.uniform(5, 11)
                nature.stone(self._scene, self._region, rng, (size, size, size * 0.8), (point[0], point[1] - 27, foot))

    def _turf_top(self, point, radius, top):
        """The height for a turf of the rim, kept clear of the tops of the turfs that it overlaps."""
        overlapping = self._turfs[np.hypot(*(self._turfs[:, :2] - point).T) < self._turfs[:, 3] + radius]
        while (np.abs(overlapping[:, 2] - top) < TURF_APART).any():
            top += TURF_LIFT
        self._turfs = np.vstack([self._turfs, (*point, top, radius)])
        return top

    def _dress_road(self, line):
        at, rng = self.terrain.at, self._rng
        span = 0
        for point, heading in zip(line, headings(line)):
            across = heading[::-1] * (-1, 1)
            is_wet = min(at(self.terrain.water, point + across * side) for side in (-40, 0, 40)) < 8
            span = span + 1 if is_wet else 0
            if is_wet:
                buildings.bridge_span(self._scene.part(at=(*point, 0), turn=_degrees(heading)), rng, BRIDGE_WIDTH,
                                      span % 4 == 1)
                continue
            for side in (1, -1):
                kerb = point + across * side * rng.uniform(43, 49)
                if rng.random() < 0.2 and abs(at(self.terrain.road, kerb)) < 6 and at(self.terrain.water, kerb) > 4:
                    size = rng.uniform(2.5, 5.5)
                    nature.stone(self._scene, self._region, rng, (size * 1.2, size, size * 0.7), (*kerb, 0.5))
            if rng.random() < 0.13:
                self._lay_paving(point + across * rng.uniform(-24, 24), _degrees(heading))

    def _lay_paving(self, point, turn):
        """A few old setts, showing through the dirt."""
        patch = self._scene.part(at=(*point, 0), turn=turn)
        for column, row in self._rng.sample([(column, row) for column in (-1, 0, 1) for row in (-1, 0, 1)], 5):
            paint = matte(palette.mix(self._region.road[1], self._region.rock[2], self._rng.uniform(0.2, 0.8)))
            patch.box((11, 9, 3), paint, bevel=1.4, at=(column * 12.5 + row % 2 * 6, row * 10.5, -0.3),
                      turn=self._rng.uniform(-9, 9))

    def _dress_banks(self):
        at, rng = self.terrain.at, self._rng
        for point in self._chance_points(330):
            if -BANK_WIDTH - 3 < at(self.terrain.water, point) < 0 and at(self.terrain.road, point) > 14:
                if self._region.has_water_plants and rng.random() < 0.35:
                    self._put("reeds", point)
                else:
                    size = rng.uniform(4, 11)
                    nature.stone(self._scene, self._region, rng, (size * 1.2, size, size * 0.9),
                                 (*point, max(at(self.terrain.height, point), 2 - WATER_DEPTH)))
        for point in self._chance_points(7000) if self._region.has_water_plants else []:
            if -60 < at(self.terrain.water, point) < -28 and at(self.terrain.road, point) > 25:
                self._put("lilies", point)

    def _plant_woods(self):
        """Thick inside <woods>; elsewhere in clumps, far from the road and more of them towards the screen's edge."""
        clumps = self.terrain.noise(150)
        for point in self._chance_points(520):
            remoteness = min(self.terrain.at(self._in_play, point), 300) / 300
            edge = min(point[0], SCREEN[0] - point[0], point[1] / 2, SCREEN[1] - point[1] / 2)
            vigour = self.terrain.at(clumps, point) * 0.6 + remoteness + (edge < 60) * 0.35 + self._region.wooded
            if self.terrain.at(self.terrain.woods, point) < 0 or vigour > 1.62:
                self._try_to_put(self._region.woods, point, self._rng.uniform(0.8, 1.25))

    def _scatter(self, weights, area_each):
        for point in self._chance_points(area_each):
            self._try_to_put(weights, point, self._rng.uniform(0.7, 1.15))

    def _try_to_put(self, weights, point, scale):
        name = self._rng.choices(list(weights), list(weights.values()))[0]
        radius, hidden = PROPS[name].radius * scale, PROPS[name].height * scale * HIDDEN_PER_HEIGHT
        if self.terrain.at(self._unsuitable, point) < radius * 0.7 + 5 or _gap(self._obstacles, point) < radius * 0.85:
            return
        if radius and self.terrain.at(self.terrain.clearing, point) < 0:
            return
        # Units are drawn over the picture, so nothing may stand in front of where they go.
        lift = self.terrain.at(self.terrain.height, point) * HIDDEN_PER_HEIGHT
        behind = [point + (0, lift + hidden * share) for share in (0.3, 0.65, 1)]
        if all(self.terrain.at(self._in_play, spot) > radius * 0.6 for spot in behind) and \
                _gap(self._landmarks, behind[1]) > 0:
            self._put(name, point, scale=scale)
            self._grown.append((self._scene._children[-1], point, name, radius))

    def _clear_built_ground(self):
        """Takes out what grew into the room of a thing that the level builds, and the tall things that grew inside a
        courtyard's walls or in a wall's line. It runs once all has grown, so that the rest stands where it would
        without it; the room they took stays taken."""
        walls = [LineString(curve(wall.points, 8)) for wall in self._level.find("wall")]
        yards = [MultiPoint([*self.terrain.outline(yard)]) for yard in self._level.find("yard")]
        closed = [MultiPoint([*yard.geoms, *(point for wall in walls if wall.distance(yard) < WALL_TO_YARD
                                             for point in wall.coords)]).convex_hull for yard in yards]

        def is_in_the_way(point, name, radius):
            if _gap(self._landmarks, point) < radius:
                return True
            at = Point(point)
            return PROPS[name].height >= TALL and (any(hull.contains(at) for hull in closed) or
                                                   any(wall.distance(at) < radius + WALL_CLEARANCE for wall in walls))

        gone = {id(part) for part, *grown in self._grown if is_in_the_way(*grown)}
        self._scene._children = [child for child in self._scene._children if id(child) not in gone]
        self._grown = [grown for grown in self._grown if id(grown[0]) not in gone]

    def _chance_points(self, area_each):
        left, near, width, depth = self.terrain.area
        return [np.array([left + self._rng.random() * width, near + self._rng.random() * depth])
                for _ in range(width * depth // area_each)]


def _gap(circles, point):
    return (np.hypot(*(circles[:, :2] - point).T) - circles[:, 2]).min(initial=math.inf)


def _degrees(direction):
    return math.degrees(math.atan2(direction[1], direction[0]))
