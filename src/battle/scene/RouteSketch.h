#pragma once

#include "battle/board/Routes.h"

#include <vector>

class AStarGrid;

// The route that a finger draws for a road mover: centres of walkable cells, thinned out to the real turns.
class RouteSketch final {
public:
    // Adds the cell under the point, if it can be walked on. True when earlier points were dropped, so that the route
    // must be painted anew.
    bool extend(const AStarGrid& grid, engine::Vec2 point);
    void clear();

    const Route& getPoints() const { return _points; }

private:
    struct Cell {
        int row = 0;
        int col = 0;
    };

    bool thinOut();

    Route _points;
    std::vector<Cell> _cells; // one for each point
};
