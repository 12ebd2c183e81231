#pragma once

#include "engine/base/Ref.h"

#include <vector>

// Path finding over a grid with moves to the four neighbours. The estimate is the squared distance, so the search
// heads straight for the goal and its path is not always a shortest one.
namespace AStar {

struct Cell {
    enum class Visit : unsigned char { None, Open, Closed };

    Cell(int row, int col) : row(row), col(col) {}

    void setPassed(bool isPassable) { passed = isPassable; }
    bool isPassed() const { return passed; }

    static bool compare_g(const Cell* a, const Cell* b) { return a->g < b->g; }
    static bool compare_h(const Cell* a, const Cell* b) { return a->h < b->h; }
    static bool compare_f(const Cell* a, const Cell* b) { return a->f < b->f; }

    const int row;
    const int col;
    bool passed = false; // can be walked through

    // The last search's notes.
    Visit visit = Visit::None;
    float g = 0; // cost from the start
    float h = 0; // estimate to the goal
    float f = 0; // their sum
    Cell* parent = nullptr;
};

using Cells = std::vector<Cell*>;

class Map final : public engine::Ref {
public:
    // Every cell starts blocked.
    Map(int rows, int cols);

    int getRows() const { return _rows; }
    int getCols() const { return _cols; }
    bool contains(int row, int col) const { return row >= 0 && row < _rows && col >= 0 && col < _cols; }
    // Null outside the grid. Cells live as long as the map.
    Cell* cell(int row, int col) { return contains(row, col) ? &_cells[row * _cols + col] : nullptr; }
    const Cell* cell(int row, int col) const { return contains(row, col) ? &_cells[row * _cols + col] : nullptr; }

    // The passable ones among the four.
    Cells neighbors(const Cell* cell);
    static float heuristic_cost_estimate(const Cell* a, const Cell* b);
    // Forgets the last search.
    void clearCells();

private:
    int _rows;
    int _cols;
    std::vector<Cell> _cells;
};

// The cells from start to goal, both included; when the goal cannot be reached, to the reachable cell nearest to it.
// The start itself need not be passable. Empty only when start or goal is null.
Cells find(Map& map, Cell* start, Cell* goal);

// The way by which the last search came to end.
Cells reconstruct_path(Cell* end);

} // namespace AStar
