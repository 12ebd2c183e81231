"""Renders a landscape as the battle's picture, and draws the plan by which its author checks it."""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import palette
from maps import grid
from maps.level import SCREEN, TO_GROUND
from models.render import studio

HAND_HEIGHT, SCORE_BAR_HEIGHT = 150, 60


def paint(landscape, samples=8):
    terrain = landscape.terrain
    camera = studio.Camera(SCREEN, studio.on_ground(SCREEN[0] / 2, SCREEN[1] / 2))
    picture = studio.render(landscape.pieces(), camera, samples, False, (terrain.picture(), terrain.area))
    return finish(studio.shrink(picture))


def finish(picture, vignette=0.24):
    """Cools and darkens the corners, which leads the eye to the middle."""
    y, x = np.mgrid[-1:1:picture.height * 1j, -1:1:picture.width * 1j]
    shade = np.clip((x ** 4 + y ** 4) ** 0.5 - 0.3, 0, 1)[..., None] ** 1.5 * vignette
    pixels = np.array(picture.convert("RGB")) * (1 - shade * (1.15, 0.9, 0.6))
    return Image.fromarray(pixels.astype(np.uint8)).filter(ImageFilter.UnsharpMask(1, 35, 3))


def save(picture, path):
    picture.convert("RGB").save(path, quality=88, subsampling=0, optimize=True)


def plan(picture, landscape):
    """The picture with the lanes, the tower places, the open cells and the limits of the interface."""
    def on_picture(points):
        return (np.array(points) / TO_GROUND * (1, -1) + (0, SCREEN[1])).ravel().tolist()

    picture, level = picture.copy(), landscape.terrain.level
    pen = ImageDraw.Draw(picture, "RGBA")
    for (row, column), is_open in np.ndenumerate(grid.open_cells(landscape)):
        centre = grid.cell_centre(row, column) * TO_GROUND
        pen.ellipse(on_picture([centre + (-4, 5), centre + (4, -5)]), palette.WHITE if is_open else palette.RED)
    for route in level.routes:
        for lane in route.lanes:
            pen.line(on_picture(lane), palette.VIOLET, 2)
    for place in level.tower_places:
        pen.ellipse(on_picture([place + (-36, 36), place + (36, -36)]), outline=palette.BLUE, width=3)
    for top, bottom in ((0, SCORE_BAR_HEIGHT), (SCREEN[1] - HAND_HEIGHT, SCREEN[1])):
        pen.rectangle([0, top, SCREEN[0], bottom], (0, 0, 0, 60))
    return picture
