"""The walkability grid: a diamond of cells, just large enough to cover the screen."""

from maps.level import SCREEN, TO_GROUND

SIDE = 46
HALF_WIDTH, HALF_HEIGHT = 32, 16
# Puts the middle of the diamond in the middle of the screen.
OFFSET = (SCREEN[0] // 2 - HALF_WIDTH * (SIDE // 2), HALF_HEIGHT * (SIDE - 1 - SIDE // 2) - SCREEN[1] // 2)


def cell_centre(row, column):
    """As AStarGrid places it."""
    return (HALF_WIDTH * (SIDE // 2 + row - column) + OFFSET[0],
            HALF_HEIGHT * (SIDE // 2 - row - column) + OFFSET[1] + SCREEN[1])


def element(landscape):
    def is_open(x, y):
        return 0 < x < SCREEN[0] and 0 < y < SCREEN[1] and landscape.is_walkable((x, y) * TO_GROUND)

    cells = "".join("01"[bool(is_open(*cell_centre(row, column)))] for row in range(SIDE) for column in range(SIDE))
    return (f'<grid rows="{SIDE}" cols="{SIDE}" cellsize="{HALF_WIDTH * 2}x{HALF_HEIGHT * 2}" '
            f'offset="{OFFSET[0]}x{OFFSET[1]}" grid="{cells}"/>')
