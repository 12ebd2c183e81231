"""Renders a landscape as the battle's picture, and draws the plan by which its author checks it."""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import palette
from maps import grid
from maps.level import SCREEN, TO_GROUND
from models.render import studio

HAND_HEIGHT, SCORE_BAR_HEIGHT = 150, 60
# The ground gives up this much of its colour, and is lifted this far towards white, so that everything that moves
# on it is brighter and more saturated than it is.
GROUND_CALM, GROUND_LIFT = 0.15, 0.04
# The finished picture is darker and cooler towards its edges and corners, by this much at most in each channel.
VIGNETTE, VIGNETTE_TINT = 0.24, (1.15, 0.9, 0.6)


def paint(landscape, samples=8):
    terrain = landscape.terrain
    camera = studio.Camera(SCREEN, studio.on_ground(SCREEN[0] / 2, SCREEN[1] / 2))
    picture = studio.render(landscape.pieces(), camera, samples, False, (terrain.picture(), terrain.area))
    return finish(calm(studio.shrink(picture)))


def calm(picture, amount=GROUND_CALM, lift=GROUND_LIFT):
    """Pushes the battle's ground back behind the units: less saturated and a little paler."""
    pixels = np.array(picture.convert("RGB"), dtype=float)
    grey = pixels @ np.array([0.2126, 0.7152, 0.0722])
    pixels = grey[..., None] + (pixels - grey[..., None]) * (1 - amount)
    return Image.fromarray(np.clip(pixels + (255 - pixels) * lift, 0, 255).astype(np.uint8))


def vignette(across, down):
    """What is left of each channel where the picture is darkened towards its corners, at points given from -1 to 1
    across and down it: also the land past the map's edges, which must meet the map without a seam."""
    shade = np.clip((across ** 4 + down ** 4) ** 0.5 - 0.3, 0, 1)[..., None] ** 1.5 * VIGNETTE
    return 1 - shade * np.array(VIGNETTE_TINT)


def finish(picture):
    """Cools and darkens the corners, which leads the eye to the middle."""
    down, across = np.mgrid[-1:1:picture.height * 1j, -1:1:picture.width * 1j]
    pixels = np.array(picture.convert("RGB")) * vignette(across, down)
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
