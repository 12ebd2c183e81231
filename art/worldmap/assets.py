"""The world map: four regions side by side, a screen wide each, with the road that joins the level flags.

Each region is painted as a battle map is, a little wider than its share so that neighbours can be blended where they
meet, and the whole is cut into one picture a region for the game to lay side by side.
"""

import math
import random
import xml.etree.ElementTree as xml
from functools import partial
from pathlib import Path

import numpy as np
from PIL import Image, ImageFilter

from maps import assets as map_assets
from maps import buildings, painter
from maps.landscape import Landscape
from maps.level import SCREEN, TO_GROUND, Feature, Level, curve, headings
from maps.terrain import Terrain
from models.render import studio
from pipeline import BUILD, DATA, Job

WORLD = Path(__file__).with_name("world.xml")
LOCATIONS = DATA / "ini/map/locations.xml"
WIDTH, HEIGHT = SCREEN
# Painted beyond each side of a region, for the blend with its neighbour.
OVERLAP = 160
BLEND = 40
YARD_RADIUS = 40
BRIDGE_WIDTH = 58


def jobs():
    inputs = [Path(__file__), WORLD, LOCATIONS, *map_assets.SOURCES]
    outputs = [DATA / f"images/map/world_{index}.jpg" for index in range(4)]
    yield Job("worldmap", inputs, outputs, partial(_make, outputs, 8))
    yield Job("worldmap.draft", inputs, [BUILD / "worldmap.draft.jpg"],
              partial(_make_draft, BUILD / "worldmap.draft.jpg"))


def _make(outputs, samples):
    world = _paint_world(samples)
    for index, path in enumerate(outputs):
        painter.save(world.crop((index * WIDTH, 0, (index + 1) * WIDTH, HEIGHT)), path)


def _make_draft(path):
    _paint_world(1).resize((WIDTH * 2, HEIGHT * 2 // 4)).save(path, quality=85)


def _paint_world(samples):
    roads = _roads()
    root = xml.parse(WORLD).getroot()
    regions, seams = root.findall("region"), root.findall("seams/river")
    world = Image.new("RGB", (WIDTH * len(regions), HEIGHT))
    for index, region in enumerate(regions):
        left = index * WIDTH
        borders = [seams[index - 1] if index > 0 else None, seams[index] if index < len(seams) else None]
        picture = _paint_region(region, left, roads, [seam for seam in borders if seam is not None], samples)
        world.paste(picture, (left - OVERLAP, 0), _seam_mask(picture.size, left, borders))
    return _finish(world)


def _paint_region(region, left, roads, seams, samples):
    level = _region_level(region, left, roads, seams)
    terrain = _Ground(level, (-OVERLAP - 120, -240, WIDTH + 2 * OVERLAP + 240, 1880))
    landscape = Landscape(terrain)
    for line in roads["main"]:
        _bridge(landscape, (line - (left, 0)) * TO_GROUND)
    size = (WIDTH + 2 * OVERLAP, HEIGHT)
    camera = studio.Camera(size, studio.on_ground(WIDTH / 2, HEIGHT / 2))
    picture = studio.render(landscape.pieces(), camera, samples, False, (terrain.picture(), terrain.area))
    return studio.shrink(picture).convert("RGB")


class _Ground(Terrain):
    """The world's flags' yards and camps' plazas are paved in one even, lighter tone: at the world's scale a battle
    courtyard's wear, darkened further by a cliff's shadow, reads as a patch of dirt."""

    yard_wear, yard_dust = 0, 0.35


def _region_level(region, left, roads, seams):
    """A level with no battle in it: the region's own features, the rivers at its sides, and the roads and yards of
    the flags."""
    level = Level.__new__(Level)
    level.path, level.picture, level.is_painted = WORLD, None, True
    level.region, level.seed, level.has_gates = region.get("name"), int(region.get("seed")), False
    level.routes, level.tower_places = [], []
    shift = np.array([left, 0])
    level.features = [Feature(child.tag, _points(child.get("at"), shift), child.attrib) for child in [*seams, *region]]
    for line in [*roads["main"], *roads["spurs"]]:
        level.features.append(Feature("path", (line - shift) * TO_GROUND, {}))
    for flag in roads["flags"]:
        local = flag - shift
        if -OVERLAP - 60 < local[0] < WIDTH + OVERLAP + 60:
            for kind, radius in (("yard", YARD_RADIUS), ("clearing", YARD_RADIUS * 1.7)):
                ring = [local + radius * np.array([math.cos(a), math.sin(a) * 0.8]) for a in np.linspace(0, 6.2, 9)]
                level.features.append(Feature(kind, np.array(ring) * TO_GROUND, {}))
    return level


def _roads():
    """The road through the storyline's flags, and the spurs to the others, as lines of screen points."""
    root = xml.parse(LOCATIONS).getroot()
    storyline = [_location(element) for element in root.find("locations")]
    main = []
    for start, end in zip(storyline, storyline[1:]):
        main.append(_bezier(start["pos"], start["controlA"], start["controlB"], end["pos"]))
    first, second = storyline[0]["pos"], storyline[1]["pos"]
    main.insert(0, np.array([first - (first - second) * share for share in np.linspace(-1.2, 0, 12)]))
    last, before = storyline[-1]["pos"], storyline[-2]["pos"]
    main.append(np.array([last + (last - before) * share for share in np.linspace(0, 1.2, 12)]))

    spurs, flags = [], [location["pos"] for location in storyline]
    for element in root:
        tag = element.tag
        if not tag.startswith("locations_"):
            continue
        for location in map(_location, element):
            flags.append(location["pos"])
            if tag[len("locations_"):].isdigit():
                start = storyline[int(tag[len("locations_"):])]["pos"]
            else:
                start = min((point for line in main for point in line),
                            key=lambda point: np.hypot(*(point - location["pos"])) + abs(point[1] - location["pos"][1]))
            spurs.append(_wavy(start, location["pos"]))
    return {"main": main, "spurs": spurs, "flags": flags}


def _location(element):
    return {name: np.array([float(v) for v in element.get(name, "0x0").split("x")])
            for name in ("pos", "controlA", "controlB")}


def _bezier(p0, p1, p2, p3, count=24):
    t = np.linspace(0, 1, count)[:, None]
    return (1 - t) ** 3 * p0 + 3 * t * (1 - t) ** 2 * p1 + 3 * t ** 2 * (1 - t) * p2 + t ** 3 * p3


def _wavy(start, end):
    """A track that bends a little, as trodden ones do."""
    way = end - start
    across = np.array([-way[1], way[0]]) * 0.12
    return _bezier(start, start + way / 3 + across, start + way * 2 / 3 - across, end, 16)


def _bridge(landscape, line):
    """Spans where the road crosses water, nine points each, as the landscape lays them on battle roads."""
    terrain, rng = landscape.terrain, random.Random(7)
    dense = np.concatenate([np.linspace(a, b, max(2, int(np.hypot(*(b - a)) / 9)), endpoint=False)
                            for a, b in zip(line, line[1:])])
    span = 0
    for point, heading in zip(dense, headings(dense)):
        if not terrain.contains(point) or terrain.at(terrain.water, point) > 10:
            span = 0
            continue
        span += 1
        part = landscape._scene.part(at=(*point, 0), turn=math.degrees(math.atan2(heading[1], heading[0])))
        buildings.bridge_span(part, rng, BRIDGE_WIDTH, span % 4 == 1)


def _seam_mask(size, left, borders):
    """Opaque in the region's own share, which ends in the middle of the river at each side where a neighbour is."""
    width, height = size
    x = np.arange(width)[None, :].repeat(height, 0).astype(np.float32)
    alpha = np.ones((height, width), np.float32)
    for seam, side in zip(borders, (1, -1)):
        if seam is not None:
            middle = _river_middle(seam, height)[:, None] - left + OVERLAP
            alpha *= np.clip(0.5 + side * (x - middle) / BLEND, 0, 1)
    return Image.fromarray((alpha * 255).astype(np.uint8))


def _river_middle(seam, height):
    """The x of the river's middle on every row of the picture, whose first row is the top of the map."""
    points = np.array([point.split("x") for point in seam.get("at").split()], float)
    line = curve(points * TO_GROUND, 4) / TO_GROUND
    order = np.argsort(line[:, 1])
    return np.interp(HEIGHT - 1 - np.arange(height), line[order, 1], line[order, 0])


def _finish(world):
    """The battle maps' grading, with the shade kept to the top and bottom so that the regions join unseen."""
    pixels = np.array(world, np.float32)
    y = np.linspace(-1, 1, world.height)[:, None, None]
    shade = np.clip(np.abs(y) ** 4 - 0.2, 0, 1) * 0.22
    pixels *= 1 - shade * np.array((1.15, 0.9, 0.6))
    return Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8)).filter(ImageFilter.UnsharpMask(1, 35, 3))


def _points(text, shift):
    return (np.array([point.split("x") for point in text.split()], float) - shift) * TO_GROUND
