"""Packs pictures into a sprite sheet: one PNG, and a plist that says where each frame is."""

import plistlib
from dataclasses import dataclass

from PIL import Image

MAX_SIDE = 2048
# Each frame's edge pixels are repeated once around it, so that filtering never reads a neighbour.
BORDER = 1


@dataclass
class Placement:
    """Where a picture's trimmed pixels lie on a page, and where they lay in the picture. Both are from the top left."""

    x: int
    y: int
    width: int
    height: int
    left: int
    top: int
    source_size: tuple


def pack(pictures, untrimmed=()):
    """Lays {name: image} out on one page; returns the page and {name: Placement}. Equal pictures share their pixels."""
    crops, boxes, keys = {}, {}, {}
    for name, picture in pictures.items():
        picture = picture.convert("RGBA")
        whole = (0, 0, *picture.size)
        boxes[name] = whole if name in untrimmed else _visible_box(picture)
        crop = picture.crop(boxes[name])
        keys[name] = (crop.size, crop.tobytes())
        crops[keys[name]] = crop

    size, corners = _smallest_layout({key: (c.width + 2 * BORDER, c.height + 2 * BORDER) for key, c in crops.items()})
    page = Image.new("RGBA", size)
    for key, (x, y) in corners.items():
        for dx, dy in ((0, 0), (2, 0), (0, 2), (2, 2), (1, 0), (1, 2), (0, 1), (2, 1), (1, 1)):
            page.paste(crops[key], (x + dx * BORDER, y + dy * BORDER))
    return page, {name: Placement(corners[key][0] + BORDER, corners[key][1] + BORDER, *crops[key].size,
                                  *boxes[name][:2], pictures[name].size) for name, key in keys.items()}


def write_sheet(plist_path, pictures, untrimmed=()):
    """Writes {frame name: image} as `plist_path` and the PNG beside it. Name nine-slice pieces in `untrimmed`."""
    page, placements = pack(pictures, untrimmed)
    texture = plist_path.with_suffix(".png")
    page.save(texture, optimize=True)
    plist_path.write_bytes(plistlib.dumps({
        "frames": {name: _describe(placement) for name, placement in placements.items()},
        "metadata": {"textureFileName": texture.name, "size": _pair(*page.size)},
    }))


def sheet_files(plist_path):
    """The two files of a sheet, for a job's list of outputs."""
    return [plist_path, plist_path.with_suffix(".png")]


def read_sheet(plist_path):
    """The frames of a sheet, as {name: image} at their untrimmed sizes."""
    plist = plistlib.loads(plist_path.read_bytes())
    page = Image.open(plist_path.with_name(plist["metadata"]["textureFileName"])).convert("RGBA")
    pictures = {}
    for name, frame in plist["frames"].items():
        x, y, width, height = map(int, _numbers(frame["frame"]))
        full_width, full_height = map(int, _numbers(frame["sourceSize"]))
        dx, dy = _numbers(frame["offset"])
        pictures[name] = Image.new("RGBA", (full_width, full_height))
        pictures[name].paste(page.crop((x, y, x + width, y + height)),
                             (round((full_width - width) / 2 + dx), round((full_height - height) / 2 - dy)))
    return pictures


def _visible_box(picture):
    """The box of what can be seen, with a clear pixel around it so that its edge stays soft when scaled."""
    left, top, right, bottom = picture.getchannel("A").getbbox() or (0, 0, 1, 1)
    return max(left - 1, 0), max(top - 1, 0), min(right + 1, picture.width), min(bottom + 1, picture.height)


def _smallest_layout(sizes):
    widest = max(width for width, _ in sizes.values())
    layouts = [_shelve(sizes, width) for width in range(64, MAX_SIDE + 1, 64) if width >= widest]
    layouts = [(size, corners) for size, corners in layouts if size[1] <= MAX_SIDE]
    if not layouts:
        raise ValueError(f"These {len(sizes)} pictures do not fit on one {MAX_SIDE}x{MAX_SIDE} page")
    return min(layouts, key=lambda layout: layout[0][0] * layout[0][1] + max(layout[0]) ** 2 // 16)


def _shelve(sizes, page_width):
    """Puts the boxes, tallest first, each on the first shelf that has room."""
    shelves, corners, page_height = [], {}, 0
    for key, (width, height) in sorted(sizes.items(), key=lambda item: (-item[1][1], -item[1][0])):
        shelf = next((shelf for shelf in shelves if shelf[0] + width <= page_width), None)
        if shelf is None:
            shelf = [0, page_height]
            shelves.append(shelf)
            page_height += height
        corners[key] = tuple(shelf)
        shelf[0] += width
    return (page_width, page_height), corners


def _describe(place):
    full_width, full_height = place.source_size
    return {
        "frame": "{" + _pair(place.x, place.y) + "," + _pair(place.width, place.height) + "}",
        "offset": _pair(place.left + (place.width - full_width) / 2, (full_height - place.height) / 2 - place.top),
        "rotated": False,
        "sourceSize": _pair(full_width, full_height),
    }


def _pair(first, second):
    return f"{{{first:g},{second:g}}}"


def _numbers(text):
    return [float(number) for number in text.replace("{", "").replace("}", "").split(",")]
