/*
 * Finds a path between two cells of a grid by A*, in steps to the four direct neighbours. The
 * search keeps its marks, costs and parents in the map's own cells, so a map serves one search at
 * a time, and find() wipes them before it starts. If the goal cannot be reached, the path leads to
 * the reached cell with the lowest estimate.
 */
#include "zb/AStar.h"

#include <algorithm>
#include <utility>

namespace AStar {
namespace {

template <class Visitor>
void forEachNeighbor(Map& map, const Cell& cell, Visitor visitor) {
    // The order of these steps decides between equal routes, since find() prefers the cell found
    // first.
    constexpr std::pair<int, int> kSteps[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (const auto& [rows, cols] : kSteps) {
        if (Cell* neighbor = map.cell(cell.row + rows, cell.col + cols); neighbor && neighbor->isPassed()) {
            visitor(neighbor);
        }
    }
}

} // namespace

Map::Map(int rows, int cols) : _rows(std::max(rows, 0)), _cols(std::max(cols, 0)) {
    // Multiplied as std::size_t, so that a large grid does not overflow int.
    _cells.reserve(static_cast<std::size_t>(_rows) * static_cast<std::size_t>(_cols));
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            _cells.emplace_back(row, col);
        }
    }
}

Cells Map::neighbors(const Cell* cell) {
    Cells result;
    forEachNeighbor(*this, *cell, [&](Cell* neighbor) { result.push_back(neighbor); });
    return result;
}

float Map::heuristic_cost_estimate(const Cell* a, const Cell* b) {
    const auto rows = static_cast<float>(a->row - b->row);
    const auto cols = static_cast<float>(a->col - b->col);
    // Squared, so it outweighs the steps taken: 3 rows and 4 columns apart give 25, though 7 steps
    // would do. This pulls the search strongly towards the goal.
    return rows * rows + cols * cols;
}

void Map::clearCells() {
    for (Cell& cell : _cells) {
        cell.visit = Cell::Visit::None;
        cell.g = cell.h = cell.f = 0;
        cell.parent = nullptr;
    }
}

Cells find(Map& map, Cell* start, Cell* goal) {
    if (!start || !goal) {
        return {};
    }
    map.clearCells();

    Cells open;
    const auto reach = [&](Cell* cell, Cell* from, float cost) {
        // Only a cell never seen before joins the list; one already open just gets its new parent
        // and cost, so the list holds no duplicates.
        if (std::exchange(cell->visit, Cell::Visit::Open) == Cell::Visit::None) {
            open.push_back(cell);
        }
        cell->parent = from;
        cell->g = cost;
        cell->h = Map::heuristic_cost_estimate(cell, goal);
        cell->f = cell->g + cell->h;
    };
    reach(start, nullptr, 0);

    Cell* nearest = start;
    // The goal's estimate is 0, so it becomes the nearest as soon as it is taken from the list. If
    // the start is the goal, the loop does not run and the path is that one cell.
    while (!open.empty() && nearest != goal) {
        // Of equally good cells, the one found first goes first.
        const auto best = std::ranges::min_element(open, Cell::compare_f);
        Cell* current = *best;
        open.erase(best);
        current->visit = Cell::Visit::Closed;
        nearest = std::min(nearest, current, Cell::compare_h);

        forEachNeighbor(map, *current, [&](Cell* next) {
            const float cost = current->g + 1;
            // Closed cells are not opened again, so each cell is expanded at most once and the
            // loop ends.
            if (next->visit == Cell::Visit::None || (next->visit == Cell::Visit::Open && cost < next->g)) {
                reach(next, current, cost);
            }
        });
    }
    return reconstruct_path(nearest);
}

Cells reconstruct_path(Cell* end) {
    Cells path;
    // The start has no parent, which ends the walk; the path includes both ends.
    for (Cell* cell = end; cell; cell = cell->parent) {
        path.push_back(cell);
    }
    std::ranges::reverse(path);
    return path;
}

} // namespace AStar
