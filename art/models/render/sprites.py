"""Renders many poses in one picture, side by side, and cuts it into frames with an outline and a shadow."""

import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter
from scipy import ndimage
from scipy.spatial import ConvexHull

import palette
from models.kit.parts import place
from models.render import studio
from models.render.studio import OVERSAMPLE

PAGE_WIDTH = 1400
MARGIN = 3
OUTLINE_WIDTH = 1.25
CONTRAST = 9
SHADOW_COLOUR, SHADOW_OPACITY, SHADOW_BLUR = "#14203c", 0.36, 1.6
# Shorter than the sun would make it, so that a unit's shadow stays under it and out of its neighbours' way.
SHADOW_LENGTH = 0.55


def render_frames(poses, shadow=True, outline=OUTLINE_WIDTH, pitch=studio.PITCH, samples=12):
    """Turns {name: pieces} into {name: image}. The images are of one size, and the world's origin is their centre.
    `shadow` may be a height, above which nothing casts a shadow."""
    bodies = render_bodies(poses, pitch, samples)
    reach = None if shadow is True else shadow
    shadows = {name: _shadow_shapes(pieces, pitch, reach) if shadow else [] for name, pieces in poses.items()}
    extents = [np.abs(box).reshape(2, 2) for _, box in bodies.values()]
    extents += [np.abs(shape) + 3 * SHADOW_BLUR for shapes in shadows.values() for shape in shapes]
    half = np.ceil(np.concatenate(extents).max(axis=0) + outline).astype(int)

    frames = {}
    for name, (body, (left, _, _, top)) in bodies.items():
        frame = _draw_shadow(shadows[name], half)
        pad = int(outline)
        corner = ((half[0] + left - pad) * OVERSAMPLE, (half[1] - top - pad) * OVERSAMPLE)
        body = _with_punch(body)
        frame.alpha_composite(outlined(body, outline) if outline else body, tuple(map(int, corner)))
        frames[name] = _without_dust(studio.shrink(frame))
    return frames


def render_bodies(poses, pitch, samples):
    """{name: (oversampled image, its (left, bottom, right, top) around the origin)}."""
    boxes = {name: _screen_box(pieces, pitch) for name, pieces in poses.items()}
    corners, x, y, page_width, page_height = {}, 0, 0, 0, 0
    for name, (left, bottom, right, top) in boxes.items():
        if x + right - left > PAGE_WIDTH:
            x, y = 0, page_height
        corners[name] = (x, y)
        x += right - left
        page_width, page_height = max(page_width, x), max(page_height, y + top - bottom)

    towards_camera = place(turn=(90 - pitch, 0, 0))[:3, 2]
    scene = []
    for index, (name, (x, y)) in enumerate(corners.items()):
        left, _, _, top = boxes[name]
        # Each pose stands at a depth of its own, which the camera cannot see, so that none shades another.
        shift = studio.on_ground(x - left - page_width / 2, page_height / 2 - y - top, pitch)
        depth = (index * 37 % len(corners) / len(corners) - 0.5) * 24000
        matrix = place(shift + towards_camera * (depth - shift @ towards_camera))
        scene += [piece.moved(matrix) for piece in poses[name]]
    page = studio.render(scene, studio.Camera((page_width, page_height), pitch=pitch), samples)

    def cut(name):
        (x, y), (left, bottom, right, top) = corners[name], boxes[name]
        return page.crop([side * OVERSAMPLE for side in (x, y, x + right - left, y + top - bottom)])
    return {name: (cut(name), boxes[name]) for name in poses}


def outlined(body, width):
    """The oversampled picture, `int(width)` points larger all round, with a dark line round its silhouette."""
    pad = int(width) * OVERSAMPLE
    body = body.crop((-pad, -pad, body.width + pad, body.height + pad))
    distance = ndimage.distance_transform_edt(np.array(body.getchannel("A")) < 128)
    line = Image.new("RGBA", body.size, palette.INK)
    line.putalpha(Image.fromarray((np.clip(width * OVERSAMPLE + 0.6 - distance, 0, 1) * 245).astype(np.uint8)))
    line.alpha_composite(body)
    return line


def _with_punch(body):
    """More contrast than the land has, so that whatever moves stands out from it."""
    punchy = body.convert("RGB").point(lambda level: round(level - CONTRAST * math.sin(level / 255 * math.tau)))
    punchy.putalpha(body.getchannel("A"))
    return punchy


def _screen_box(pieces, pitch):
    points = studio.project(np.concatenate([piece.points() for piece in pieces] or [np.zeros((1, 3))]), pitch)
    return [int(side) for side in (*np.floor(points.min(axis=0) - MARGIN), *np.ceil(points.max(axis=0) + MARGIN))]


def _shadow_shapes(pieces, pitch, reach=None):
    """Drawn rather than traced: it costs nothing, has no grain and packs small. What stands higher than `reach` casts
    none, so that a thin thing standing high over a unit, such as a long gun, leaves no stalk across the ground."""
    slant = studio.TOWARDS_SUN / studio.TOWARDS_SUN[2] * (SHADOW_LENGTH, SHADOW_LENGTH * 0.3, 1)
    shapes = []
    for piece in pieces:
        if piece.paint.finish != "glow":
            points = piece.points()
            if reach is not None:
                points = _cut_at(points, reach)
                if len(points) < 4:
                    continue
            flat = studio.project((points - points[:, 2:] * slant) * (1.08, 1.08, 0), pitch)
            shapes.append(flat[ConvexHull(flat, qhull_options="QJ").vertices])
    return shapes


def _cut_at(points, height):
    """The points of a convex piece that lie no higher than `height`, with those above drawn down to it towards the
    middle of the rest, so that a long piece keeps the shadow of its lower part."""
    low = points[:, 2] <= height
    if not low.any():
        return points[:0]
    middle = points[low].mean(axis=0)
    high = points[~low]
    share = (height - middle[2]) / np.maximum(high[:, 2] - middle[2], 1e-6)
    return np.concatenate([points[low], middle + (high - middle) * share[:, None]])


def _draw_shadow(shapes, half):
    mask = Image.new("L", tuple(half * 2 * OVERSAMPLE))
    pen = ImageDraw.Draw(mask)
    for shape in shapes:
        pen.polygon(((shape * (1, -1) + half) * OVERSAMPLE).ravel().tolist(), fill=round(255 * SHADOW_OPACITY))
    shadow = Image.new("RGBA", mask.size, SHADOW_COLOUR)
    shadow.putalpha(mask.filter(ImageFilter.GaussianBlur(SHADOW_BLUR * OVERSAMPLE)))
    return shadow


def _without_dust(picture):
    """Clears the all but invisible pixels, which would spoil trimming."""
    visible = picture.getchannel("A").point(lambda alpha: 255 * (alpha > 5))
    return ImageChops.multiply(picture, Image.merge("RGBA", [visible] * 4))
