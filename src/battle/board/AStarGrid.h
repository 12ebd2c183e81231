#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "zb/AStar.h"
#include "zb/IntrusivePtr.h"

#include <pugixml.hpp>

#include <vector>

// Where heroes and guards may walk: a diamond of cells over the map. Cell (0, 0) is its top corner; rows run down to
// the right and columns down to the left. A copy shares its cells with the original.
class AStarGrid final : public engine::Ref {
public:
    // All cells blocked; at least one row and one column.
    AStarGrid(int rows, int cols, engine::Size cellSize);

    // From a level's "grid" element, which may be missing.
    static IntrusivePtr<AStarGrid> create(const pugi::xml_node& element);
    // Replaces the parent's "grid" element.
    static void save(const IntrusivePtr<AStarGrid>& grid, pugi::xml_node& parent);

    int getRows() const { return _map->getRows(); }
    int getCols() const { return _map->getCols(); }
    engine::Size getCellSize() const { return _cellSize; }
    engine::Vec2 getOffset() const { return _offset; }
    // Finding a point's cell goes on using the centres that create() worked out.
    void setOffset(engine::Vec2 offset) { _offset = offset; }

    engine::Vec2 getCellPosition(int row, int col) const;
    // The cell with the nearest centre; (0, 0) for a point far from all of them.
    void getCellInLocation(engine::Vec2 point, int& row, int& col) const;

    // The centre of the passable cell nearest the point; false when no cell is passable.
    bool findNearestPassed(engine::Vec2 point, engine::Vec2& found) const;

    // A cell outside the grid is blocked, and stays so.
    bool isPassed(int row, int col) const;
    void setPassed(int row, int col, bool passed);

    // Cell centres, from the cell of `from` to that of `to` or as near to it as one can get. Never empty.
    std::vector<engine::Vec2> buildPath(engine::Vec2 from, engine::Vec2 to) const;

    // For developers: a sprite for each cell, kept up to date from then on.
    IntrusivePtr<engine::Node> buildGridNode();

private:
    AStar::Cell* findCell(engine::Vec2 point) const;

    IntrusivePtr<AStar::Map> _map;
    engine::Size _cellSize;
    engine::Vec2 _origin;
    engine::Vec2 _offset;
    std::vector<engine::Vec2> _centres; // row by row
    IntrusivePtr<engine::Node> _debugNode;
};
