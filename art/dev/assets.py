"""Pictures for developers' overlays: the blocked and the passable cell of the walkability grid."""

from functools import partial
from pathlib import Path

from PIL import Image, ImageDraw

import palette
from pipeline import DATA, Job

WIDTH, HEIGHT = 64, 32
OVERSAMPLING = 4


def jobs():
    for passable, colour in enumerate((palette.RED, palette.GREEN)):
        path = DATA / f"dev/cell_astar_{passable}.png"
        yield Job(path.stem, [Path(__file__)], [path], partial(_make_cell, path, colour), colour)


def _make_cell(path, colour):
    width, height = WIDTH * OVERSAMPLING, HEIGHT * OVERSAMPLING
    picture = Image.new("RGBA", (width, height), colour + "00")
    corners = [(width / 2, 0), (width, height / 2), (width / 2, height), (0, height / 2)]
    ImageDraw.Draw(picture).polygon(corners, fill=colour + "50", outline=colour, width=OVERSAMPLING)
    picture.reduce(OVERSAMPLING).save(path)
