"""The walkability grid: a diamond of cells, just large enough to cover the screen."""

import numpy as np
from scipy import ndimage

from maps.level import SCREEN, TO_GROUND

SIDE = 46
HALF_WIDTH, HALF_HEIGHT = 32, 16
# Puts the middle of the diamond in the middle of the screen.
OFFSET = (SCREEN[0] // 2 - HALF_WIDTH * (SIDE // 2), HALF_HEIGHT * (SIDE - 1 - SIDE // 2) - SCREEN[1] // 2)


def cell_centre(row, column):
    """As AStarGrid places it."""
    return (HALF_WIDTH * (SIDE // 2 + row - column) + OFFSET[0],
            HALF_HEIGHT * (SIDE // 2 - row - column) + OFFSET[1] + SCREEN[1])


def open_cells(landscape):
    """Rows of flags. Ground that cannot be reached from a road is closed, so that no hero is ever stranded."""
    def cells_where(test):
        centres = (cell_centre(row, column) for row, column in np.ndindex(SIDE, SIDE))
        flags = [0 < x < SCREEN[0] and 0 < y < SCREEN[1] and test((x, y) * TO_GROUND) for x, y in centres]
        return np.reshape(flags, (SIDE, SIDE))

    road = cells_where(landscape.is_road)
    return ndimage.binary_propagation(road, mask=road | cells_where(landscape.is_open_ground))


def element(landscape):
    cells = "".join("1" if is_open else "0" for is_open in open_cells(landscape).flat)
    return (f'<grid rows="{SIDE}" cols="{SIDE}" cellsize="{HALF_WIDTH * 2}x{HALF_HEIGHT * 2}" '
            f'offset="{OFFSET[0]}x{OFFSET[1]}" grid="{cells}"/>')
