"""A contact sheet of a written figure's animations. It reads the files back, ignoring tints and easing."""

import json
import math
import re

import numpy as np
from PIL import Image

from pipeline import contact

FRAMES = 8
CANVAS = 700


def write(json_path):
    figure, regions = json.loads(json_path.read_text()), _read_regions(json_path)
    frames = {}
    for name, animation in figure["animations"].items():
        duration = max(keys[-1]["time"] for group in ("bones", "slots") for tracks in animation.get(group, {}).values()
                       for keys in tracks.values())
        for time in np.arange(FRAMES) * duration / FRAMES:
            frames[f"{name} {time:.2f}"] = _draw(figure, regions, animation, time)
    box = Image.fromarray(np.any([np.array(frame.getchannel("A")) for frame in frames.values()], axis=0)).getbbox()
    contact.write(f"figures.{json_path.stem}", {caption: frame.crop(box) for caption, frame in frames.items()})


def _read_regions(json_path):
    page = Image.open(json_path.with_suffix(".png")).convert("RGBA")
    found = re.findall(r"(\S+)\n  rotate: false\n  xy: (\d+), (\d+)\n  size: (\d+), (\d+)",
                       json_path.with_suffix(".atlas").read_text())
    boxes = {name: tuple(map(int, numbers)) for name, *numbers in found}
    return {name: page.crop((x, y, x + width, y + height)) for name, (x, y, width, height) in boxes.items()}


def _draw(figure, regions, animation, time):
    matrices = {None: _matrix(CANVAS / 2, CANVAS * 0.75, 0, 1, -1)}
    for bone in figure["bones"]:
        tracks = animation.get("bones", {}).get(bone["name"], {})

        def value(kind, field, rest):
            keys = tracks.get(kind, [{"time": 0, field: rest}])
            return np.interp(time, [key["time"] for key in keys], [key[field] for key in keys])
        matrices[bone["name"]] = matrices[bone.get("parent")] @ _matrix(
            bone.get("x", 0) + value("translate", "x", 0), bone.get("y", 0) + value("translate", "y", 0),
            value("rotate", "angle", 0), value("scale", "x", 1), value("scale", "y", 1))

    canvas = Image.new("RGBA", (CANVAS, CANVAS))
    for slot in figure["slots"]:
        keys = animation.get("slots", {}).get(slot["name"], {}).get("attachment", [])
        shown = [slot["attachment"], *(key["name"] for key in keys if key["time"] <= time)][-1]
        if part := figure["skins"]["default"].get(slot["name"], {}).get(shown):
            corner = _matrix(part["x"] - part["width"] / 2, part["y"] + part["height"] / 2, 0, 1, -1)
            inverse = np.linalg.inv(matrices[slot["bone"]] @ corner)[:2].ravel()
            canvas.alpha_composite(regions[part["path"]].transform(canvas.size, Image.AFFINE, inverse, Image.BILINEAR))
    return canvas


def _matrix(x, y, degrees, scale_x, scale_y):
    cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return np.array([[cos * scale_x, -sin * scale_y, x], [sin * scale_x, cos * scale_y, y], [0, 0, 1]])
