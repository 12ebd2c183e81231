"""Writes a skeletal figure as the JSON, the atlas and the page that the engine reads."""

import json

from pipeline import sheets

EASE = (0.42, 0, 0.58, 1)
STEPPED = "stepped"


class Animation:
    """Keys are {seconds: value}, relative to the rest pose. `curve` is EASE, STEPPED, four Bezier numbers or None."""

    def __init__(self):
        self.tracks = {}

    def rotate(self, bone, keys, curve=EASE):
        """In degrees, counter-clockwise."""
        self._track("bones", bone, "rotate", {time: {"angle": angle} for time, angle in keys.items()}, curve)

    def translate(self, bone, keys, curve=EASE):
        self._track("bones", bone, "translate", {time: {"x": x, "y": y} for time, (x, y) in keys.items()}, curve)

    def scale(self, bone, keys, curve=EASE):
        self._track("bones", bone, "scale", {time: {"x": x, "y": y} for time, (x, y) in keys.items()}, curve)

    def tint(self, slot, keys, curve=None):
        """Colours are "rrggbbaa"."""
        self._track("slots", slot, "color", {time: {"color": colour} for time, colour in keys.items()}, curve)

    def show(self, slot, keys):
        """Values are attachment names, or None for nothing."""
        self._track("slots", slot, "attachment", {time: {"name": name} for time, name in keys.items()}, None)

    def event(self, time, name):
        self.tracks.setdefault("events", []).append({"time": time, "name": name})
        self.tracks["events"].sort(key=lambda event: event["time"])

    def _track(self, group, target, kind, keys, curve):
        easing = {"curve": curve} if curve else {}
        self.tracks.setdefault(group, {}).setdefault(target, {})[kind] = [
            {"time": round(time, 4), **value, **easing} for time, value in sorted(keys.items())]


class Skeleton:
    """Positions are given in the rest pose, in points from the figure's origin with y up. Bones rest unturned."""

    def __init__(self):
        self._positions = {"root": (0, 0)}
        self._bones = [{"name": "root"}]
        self._slots = {}
        self._skins = {}
        self._regions = {}
        self._animations = {}

    def bone(self, name, at, parent="root"):
        self._positions[name] = tuple(at)
        self._bones.append({"name": name, "parent": parent, **self._relative(at, parent)})

    def attach(self, slot, bone, picture, name=None, skin="default"):
        """The picture's centre is the figure's origin. Slots are drawn in the order of their first mention, and each
        starts with its first attachment."""
        name = name or slot
        self._slots.setdefault(slot, {"name": slot, "bone": bone, "attachment": name})
        left, top, right, bottom = picture.getchannel("A").getbbox()
        centre = ((left + right - picture.width) / 2, (picture.height - top - bottom) / 2)
        region = f"{skin}/{slot}/{name}"
        self._regions[region] = picture.crop((left - 1, top - 1, right + 1, bottom + 1))
        width, height = self._regions[region].size
        self._skins.setdefault(skin, {}).setdefault(slot, {})[name] = {
            "path": region, **self._relative(centre, bone), "width": width, "height": height}

    def hide(self, slot):
        """Starts an attached slot with nothing shown."""
        self._slots[slot]["attachment"] = None

    def animation(self, name):
        return self._animations.setdefault(name, Animation())

    def write(self, json_path):
        _, atlas_path, page_path = skeleton_files(json_path)
        page, placements = sheets.pack(self._regions, untrimmed=self._regions)
        page.save(page_path, optimize=True)
        atlas_path.write_text(_atlas(page_path.name, page.size, placements))
        animations = {name: animation.tracks for name, animation in self._animations.items()}
        json_path.write_text(json.dumps({
            "bones": self._bones, "slots": list(self._slots.values()), "skins": self._skins,
            "events": {event["name"]: {} for tracks in animations.values() for event in tracks.get("events", [])},
            "animations": animations}, indent=1) + "\n")

    def _relative(self, point, bone):
        return {axis: round(float(a - b), 2) for axis, a, b in zip("xy", point, self._positions[bone])}


def skeleton_files(json_path):
    """The three files of a figure, for a job's list of outputs."""
    return [json_path, json_path.with_suffix(".atlas"), json_path.with_suffix(".png")]


def _atlas(page_name, size, placements):
    lines = ["", page_name, "size: {},{}".format(*size), "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name, place in placements.items():
        lines += [name, "  rotate: false", f"  xy: {place.x}, {place.y}", f"  size: {place.width}, {place.height}",
                  f"  orig: {place.width}, {place.height}", "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"
