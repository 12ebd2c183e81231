#include "battle/scene/RouteSketch.h"

#include "battle/board/AStarGrid.h"

#include <cstdlib>

namespace {

// A point is a turn when the way through it covers this many cells along both axes of the grid.
constexpr int kTurnCells = 2;

} // namespace

bool RouteSketch::extend(const AStarGrid& grid, engine::Vec2 point) {
    Cell cell;
    grid.getCellInLocation(point, cell.row, cell.col);
    if (grid.isPassed(cell.row, cell.col)) {
        const engine::Vec2 centre = grid.getCellPosition(cell.row, cell.col);
        if (centre != (_points.empty() ? engine::Vec2() : _points.front())) {
            _points.push_back(centre);
            _cells.push_back(cell);
        }
    }
    return thinOut();
}

void RouteSketch::clear() {
    _points.clear();
    _cells.clear();
}

// The first point stays, and so do the last two, which are still under the finger.
bool RouteSketch::thinOut() {
    const std::size_t oldCount = _cells.size();
    for (std::size_t i = 1; i + 2 < _cells.size();) {
        const Cell before = _cells[i - 1], cell = _cells[i], after = _cells[i + 1];
        const int cols = std::abs(before.col - cell.col) + std::abs(cell.col - after.col);
        const int rows = std::abs(before.row - cell.row) + std::abs(cell.row - after.row);
        if (cols < kTurnCells || rows < kTurnCells) {
            _cells.erase(_cells.begin() + i);
            _points.erase(_points.begin() + i);
        } else {
            ++i;
        }
    }
    return _cells.size() != oldCount;
}
