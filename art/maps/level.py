"""Reads the parts of a level file that shape the land, and writes back the lanes and the grid.

The file counts in screen points from the bottom left. Everything here is on the ground, where y is twice as long.
"""

import re
import xml.etree.ElementTree as xml
from dataclasses import dataclass

import numpy as np
from scipy.interpolate import CubicSpline

SCREEN = (1366, 768)
TO_GROUND = np.array([1, 2])
LANE_SPACING = 25
LANE_STEP = 44


@dataclass
class Route:
    layer: str
    # Main, left and right.
    lanes: list


@dataclass
class Feature:
    """A child of <scenery>: its tag, its points and its other attributes."""

    kind: str
    points: np.ndarray
    attributes: dict

    def number(self, name, default):
        return float(self.attributes.get(name, default))


class Level:
    def __init__(self, path):
        self.path = path
        root = xml.parse(path).getroot()
        scenery = root.find("scenery")
        self.picture = root.get("bg")
        self.is_painted = scenery is not None
        self.routes = [Route(route.get("type", "earth"), _lanes(route)) for route in root.iterfind("routes/*")]
        self.tower_places = [_position(place) for place in root.iterfind("towerplaces/*")]
        if self.is_painted:
            self.region, self.seed = scenery.get("region"), int(scenery.get("seed", 0))
            self.has_gates = scenery.get("gates", "yes") == "yes"
            self.features = [Feature(child.tag, _points(child.get("at")), child.attrib) for child in scenery]

    def find(self, kind):
        return [feature for feature in self.features if feature.kind == kind]

    def routes_on(self, layer):
        return [route for route in self.routes if route.layer == layer]

    def recipe(self):
        """All that the picture depends on: new waves need no new picture."""
        return repr((self.region, self.seed, self.has_gates, [(f.kind, f.attributes) for f in self.features],
                     *self.layout()))

    def layout(self):
        """The routes and the tower places: what a level drawn on another's picture must share with it."""
        return ([(route.layer, [lane.tolist() for lane in route.lanes]) for route in self.routes],
                [place.tolist() for place in self.tower_places])

    def write_back(self, grid):
        """Renews the <grid> and the lanes of every route that has a "via", and leaves the rest of the text alone."""
        def with_lanes(match):
            lanes = "".join(_lane_text(name, lane) for name, lane in
                            zip(("main", "left", "right"), _lanes_through(_points(match[2]))))
            return f"{match[1]}>\n{lanes}    </route>"

        text = re.sub(r'(<route\s[^>]*?via="([^"]*)"[^>]*?)(?:/>|>.*?</route>)', with_lanes, self.path.read_text(),
                      flags=re.DOTALL)
        text = re.sub(r" *<grid\b[^>]*/>\n", "", text)
        end = text.rindex("</")
        self.path.write_text(f"{text[:end]}  {grid}\n{text[end:]}")


def curve(points, step, closed=False):
    """Evenly spaced points on a smooth line through the given ones."""
    points = np.vstack([points, points[:1]]) if closed else points
    knots = np.append(0, np.cumsum(np.linalg.norm(np.diff(points, axis=0), axis=1)))
    spline = CubicSpline(knots, points, bc_type="periodic" if closed else "natural")
    return spline(np.linspace(0, knots[-1], max(2, round(knots[-1] / step) + 1)))


def headings(line):
    """The unit direction of a line at each of its points."""
    tangents = np.gradient(line, axis=0)
    return tangents / np.linalg.norm(tangents, axis=1, keepdims=True)


def _lanes(route):
    if route.get("via"):
        return _lanes_through(_points(route.get("via")))
    return [np.array([_position(point) for point in route.iterfind(name + "/*")]) for name in ("main", "left", "right")]


def _lanes_through(via):
    main = curve(via, LANE_STEP)
    leftward = headings(main)[:, ::-1] * (-LANE_SPACING, LANE_SPACING)
    return [np.round(lane / TO_GROUND) * TO_GROUND for lane in (main, main + leftward, main - leftward)]


def _lane_text(name, lane):
    points = [f'<p x="{x:g}" y="{y:g}"/>' for x, y in lane / TO_GROUND + 0]
    rows = "".join(f"        {''.join(points[i:i + 5])}\n" for i in range(0, len(points), 5))
    return f"      <{name}>\n{rows}      </{name}>\n"


def _points(text):
    return np.array([point.split("x") for point in text.split()], float) * TO_GROUND


def _position(element):
    return np.array([element.get("x"), element.get("y")], float) * TO_GROUND
