"""The lie of the land: fields of distances to its features, its heights, and the picture painted on it."""

import math

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage
from scipy.spatial import cKDTree

import palette
from maps.level import curve
from maps.regions import REGIONS
from models.kit.parts import Paint, Piece, place
from models.kit.shapes import Shape
from models.render.studio import PITCH

# Left, near, width and depth: the screen, and enough around it for what leans or throws a shadow into view.
BATTLE_AREA = (-120, -240, 1600, 1880)
ROAD_MARGIN = 21
WATER_DEPTH, BANK_WIDTH = 13, 9
MESH_STEP = 4
FAR = 9999


class Terrain:
    """Each field holds a value for every point of the area. Distances are negative inside the thing measured."""

    # How much a courtyard's paving shows wear, and how far its tone goes towards the road's lightest dust.
    yard_wear, yard_dust = 1, 0

    def __init__(self, level, area=BATTLE_AREA):
        self.level, self.area, self.region = level, area, REGIONS[level.region]
        self._rng = np.random.default_rng(level.seed)
        self._shape = (area[3], area[2])

        ragged = self.noise(26) * 2.2 + self.noise(9) * 1.1
        lanes = [lane for route in level.routes_on("earth") for lane in route.lanes]
        self.lane = self._distance(lines=[(lane, 1) for lane in lanes])
        self.road = self.lane - ROAD_MARGIN + ragged
        self.yard = self._distance([self.outline(yard) for yard in level.find("yard")],
                                   [(curve(path.points, 8), 36) for path in level.find("path")]) + ragged * 1.5
        self.farm = self._distance([farm.points for farm in level.find("farm")])
        self.woods = self._distance([self.outline(woods) for woods in level.find("woods")])
        self.clearing = self._distance([self.outline(clearing) for clearing in level.find("clearing")])
        rivers = [(curve(river.points, 8), river.number("width", 90)) for river in level.find("river")]
        rivers += [(route.lanes[0], 130) for route in level.routes_on("sea")]
        self.water = self._distance([self.outline(lake) for lake in level.find("lake")], rivers) + self.noise(70) * 6

        self.cliff = np.full(self._shape, FAR, np.float32)
        self.height = -WATER_DEPTH * ramp(self.water, 0, -BANK_WIDTH)
        for cliff in level.find("cliff"):
            distance = self._distance([self.outline(cliff)])
            self.cliff = np.minimum(self.cliff, distance)
            self.height += cliff.number("height", 45) * ramp(distance, -4, -10)
        grounds = [self.seen_at(at) for at in level.tower_places]
        self.places = self._distance(lines=[(np.array([at, at + 1]), 1) for at in grounds])

    def seen_at(self, point):
        """The point of the land that the screen shows at `point` of the flat ground: on a mesa, one nearer the
        viewer, as its top is raised towards the top of the screen. A place's clearing goes there, under its pad."""
        ground = np.array(point, float)
        for _ in range(4):
            rise = max(float(self.at(self.height, ground)), 0) / math.tan(math.radians(PITCH))
            ground = np.array(point, float) - (0, rise)
        return ground

    @staticmethod
    def outline(feature, step=8):
        return curve(feature.points, step, closed=True)

    def at(self, field, point):
        column, row = int(point[0] - self.area[0]), int(point[1] - self.area[1])
        return field[min(max(row, 0), self._shape[0] - 1), min(max(column, 0), self._shape[1] - 1)]

    def contains(self, point):
        return 0 <= point[0] - self.area[0] < self.area[2] and 0 <= point[1] - self.area[1] < self.area[3]

    def noise(self, size, rng=None):
        """Smooth chance, mostly between -1 and 1, in blotches of about `size` points."""
        coarse = (rng or self._rng).normal(0, 0.7, [side // size + 2 for side in self._shape]).astype(np.float32)
        return np.array(Image.fromarray(coarse).resize(self._shape[::-1], Image.BICUBIC))

    def piece(self):
        heights = ndimage.gaussian_filter(self.height, 1.5)[::MESH_STEP, ::MESH_STEP]
        rows, columns = np.indices(heights.shape)
        vertices = np.stack([columns * MESH_STEP + self.area[0], rows * MESH_STEP + self.area[1], heights], axis=-1)
        index = np.arange(heights.size).reshape(heights.shape)
        faces = np.stack([index[:-1, :-1], index[:-1, 1:], index[1:, 1:], index[1:, :-1]], axis=-1)
        return Piece(Shape(vertices.reshape(-1, 3), faces.reshape(-1, 4).tolist()), Paint(palette.WHITE, "ground"),
                     place())

    def picture(self):
        canvas = np.empty((*self._shape, 3), np.float32)
        self._paint_ground(canvas)
        self._paint_roads(canvas)
        self._paint_water(canvas)
        return Image.fromarray(np.clip(canvas, 0, 255).astype(np.uint8)[::-1])

    def _paint_ground(self, canvas):
        dark, middling, light = self.region.ground
        patches = self.noise(190) + self.noise(60) * 0.4 + self.noise(12) * 0.13
        canvas[:] = palette.rgb(middling)
        for edge in (0.15, 0.7):
            _tint(canvas, light, ramp(patches, edge, edge + 0.07) * 0.42)
            _tint(canvas, dark, ramp(-patches, edge + 0.1, edge + 0.17) * 0.36)
        _tint(canvas, light, ramp(self.road, 110, 10) * 0.3 + ramp(self.cliff, 0, -20) * 0.25)
        _tint(canvas, dark, ramp(self.woods, 50, -30) * 0.6)
        canvas *= 1 + self.noise(3)[..., None] * 0.018
        if self.region.has_cracks:
            _tint(canvas, self.region.bank, self._cracks() * ramp(-patches, 0.1, 0.6) * 0.55)
        _tint(canvas, palette.WOOD, ramp(self.farm, 3, -1) * 0.85)
        bare = self.places + self.noise(11) * 4
        _tint(canvas, self.region.ground[0], ramp(bare, 54, 46) * 0.5)
        _tint(canvas, self.region.road[0], ramp(bare, 44, 41) * 0.85)

    def _paint_roads(self, canvas):
        dark, middling, light = self.region.road
        trodden = np.minimum(self.road, self.yard)
        _tint(canvas, self.region.ground[0], ramp(trodden, 9, 2) * 0.65)
        _tint(canvas, dark, ramp(trodden, 1, -0.5))
        _tint(canvas, middling, ramp(trodden, -2, -9))
        inner = ramp(trodden, -6, -16)
        _tint(canvas, light, inner * ramp(self.noise(45) + self.noise(9) * 0.3, -0.1, 0.15) * 0.6)
        ruts = ramp(self.lane, 7.5, 11) * (self.road < -4) * ramp(self.road, -7, -10)
        _tint(canvas, dark, ruts * ramp(self.noise(50), -0.5, 0.6) * 0.3)
        _tint(canvas, dark, inner * ramp(self.noise(4), 1.15, 1.5) * 0.45)
        if self.region.yard:
            self._paint_yards(canvas)

    def _paint_yards(self, canvas):
        """Packed earth with a little grit and wear, away from the road that runs in at the gate and from the paths
        that are trodden like roads. Its chance is its own, so that the rest of the ground is painted as it would be
        without it."""
        rng = np.random.default_rng(self.level.seed + 1)
        grit, wear = self.noise(5, rng), self.noise(40, rng) + self.noise(12, rng) * 0.4
        paths = self._distance(lines=[(curve(path.points, 8), 36) for path in self.level.find("path")])
        plaza = ramp(self.yard, -3, -14) * ramp(self.road, 0, 14) * ramp(paths, 10, 30)
        tone = self.region.yard
        if self.yard_dust:
            tone = palette.mix(tone, self.region.road[2], self.yard_dust)
        _tint(canvas, tone, plaza * 0.85)
        _tint(canvas, self.region.road[0], plaza * ramp(grit, 0.9, 1.35) * 0.4)
        _tint(canvas, self.region.ground[0], plaza * ramp(wear, 0.3, 0.9) * 0.22 * self.yard_wear)
        _tint(canvas, self.region.road[1], plaza * ramp(-wear, 0.4, 1) * 0.3 * self.yard_wear)

    def _paint_water(self, canvas):
        deep, shallow, foam = self.region.water
        _tint(canvas, self.region.ground[0], ramp(self.water, 22, 2) * 0.6 * (self.road > 0))
        _tint(canvas, self.region.bank, ramp(self.water, 0, -2))
        afloat = -self.water - BANK_WIDTH
        _tint(canvas, shallow, ramp(afloat, -1, 0.5))
        _tint(canvas, deep, ramp(afloat + self.noise(30) * 4, 4, 40))
        wobble = afloat + self.noise(14) * 1.6
        _tint(canvas, foam, ramp(afloat, -1, 0.5) * ramp(wobble, 4.5, 3) * 0.9)
        _tint(canvas, foam, ramp(np.abs(wobble - 12), 1.8, 0.6) * ramp(self.noise(24), -0.1, 0.3) * 0.6)
        glints = ramp(np.abs(self.noise(22)), 0.09, 0.03) * ramp(self.noise(30), 0, 0.6)
        _tint(canvas, palette.mix(shallow, foam, 0.4), glints * ramp(afloat, 14, 22) * 0.6)

    def _cracks(self):
        seeds = self._rng.random((self.height.size // 1500, 2)) * self._shape
        nearest, _ = cKDTree(seeds).query(np.indices(self._shape).reshape(2, -1).T, k=2)
        return ramp((nearest[:, 1] - nearest[:, 0]).reshape(self._shape), 3.5, 1)

    def _distance(self, polygons=(), lines=()):
        if not polygons and not lines:
            return np.full(self._shape, FAR, np.float32)
        mask = Image.new("1", self._shape[::-1])
        pen = ImageDraw.Draw(mask)
        for polygon in polygons:
            pen.polygon((polygon - self.area[:2]).ravel().tolist(), fill=1)
        for line, width in lines:
            pen.line((line - self.area[:2]).ravel().tolist(), fill=1, width=int(width))
            for x, y in line - self.area[:2]:
                pen.ellipse([x - width / 2, y - width / 2, x + width / 2, y + width / 2], fill=1)
        inside = np.array(mask)
        distance = ndimage.distance_transform_edt(~inside) - ndimage.distance_transform_edt(inside)
        return ndimage.gaussian_filter(distance.astype(np.float32), 1.5)


def ramp(field, start, end):
    """0 at `start` and 1 at `end`, eased between them."""
    along = np.clip((field - start) / (end - start), 0, 1)
    return along * along * (3 - 2 * along)


def _tint(canvas, colour, amount):
    canvas += (np.array(palette.rgb(colour), np.float32) - canvas) * amount[..., None]
