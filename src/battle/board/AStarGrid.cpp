/*
 * Turns points of the map into cells of an isometric grid and back, and finds walking paths
 * between them. create() fills the cells and stores their centres in one row-by-row pass, so that
 * a position in that list is also row * columns + column. Point lookups scan the stored centres
 * for the nearest, and buildPath() uses them to pick its two end cells before it runs A* over the
 * map. The saved text and the debug sprites' tags follow the same numbering.
 */
#include "battle/board/AStarGrid.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Properties.h"

#include <algorithm>
#include <limits>

using engine::Vec2;

namespace {

constexpr int kDefaultRows = 19;
constexpr int kDefaultCols = 22;
constexpr float kFarFromGridSquared = 1'000'000;

} // namespace

AStarGrid::AStarGrid(int rows, int cols, engine::Size cellSize)
    : _map(engine::make<AStar::Map>(std::max(rows, 1), std::max(cols, 1))),
      _cellSize(cellSize),
      _origin(0, engine::director().getDesignSize().height) {}

IntrusivePtr<AStarGrid> AStarGrid::create(const pugi::xml_node& element) {
    // An empty pugixml node yields the defaults, so create({}) gives 19 rows by 22 columns with no
    // cell passable.
    const auto grid = engine::make<AStarGrid>(element.attribute("rows").as_int(kDefaultRows),
                                              element.attribute("cols").as_int(kDefaultCols),
                                              strToSize(element.attribute("cellsize").as_string("73x36")));
    // Set before the loop, because the centres stored there include the offset.
    grid->setOffset(strToPoint(element.attribute("offset").as_string("0x0")));

    const std::string_view cells = element.attribute("grid").as_string();
    for (int row = 0; row < grid->getRows(); ++row) {
        for (int col = 0; col < grid->getCols(); ++col) {
            const std::size_t index = grid->_centres.size();
            // A text shorter than the grid leaves the remaining cells blocked; a character other
            // than '0' opens its cell.
            grid->setPassed(row, col, index < cells.size() && cells[index] != '0');
            grid->_centres.push_back(grid->getCellPosition(row, col));
        }
    }
    return grid;
}

void AStarGrid::save(const IntrusivePtr<AStarGrid>& grid, pugi::xml_node& parent) {
    std::string cells;
    for (int row = 0; row < grid->getRows(); ++row) {
        for (int col = 0; col < grid->getCols(); ++col) {
            cells += grid->isPassed(row, col) ? '1' : '0';
        }
    }
    parent.remove_child("grid");
    pugi::xml_node element = parent.append_child("grid");
    element.append_attribute("rows") = grid->getRows();
    element.append_attribute("cols") = grid->getCols();
    element.append_attribute("cellsize") = sizeToStr(grid->_cellSize).c_str();
    element.append_attribute("offset") = pointToStr(grid->_offset).c_str();
    element.append_attribute("grid") = cells.c_str();
}

// A further row adds a step to x and takes one from y; a further column takes a step from both.
// With 22 columns the middle is 11, so cell (0, 0) lies 11 steps along x and y from origin plus
// offset, and cell (2, 5) lies 8 and 4.
Vec2 AStarGrid::getCellPosition(int row, int col) const {
    const Vec2 step = _cellSize.center();
    const int middle = getCols() / 2;
    return Vec2(step.x * static_cast<float>(middle + row - col), step.y * static_cast<float>(middle - row - col)) +
           _offset + _origin;
}

void AStarGrid::getCellInLocation(Vec2 point, int& row, int& col) const {
    int nearest = 0;
    // The limit is squared: a centre must be less than 1000 units away to count.
    float best = kFarFromGridSquared;
    for (std::size_t i = 0; i < _centres.size(); ++i) {
        if (const float distance = point.distanceSquared(_centres[i]); distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    // With 22 columns, index 25 is row 1, column 3.
    row = nearest / getCols();
    col = nearest % getCols();
}

// Leaves `found` untouched when it returns false.
bool AStarGrid::findNearestPassed(Vec2 point, Vec2& found) const {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _centres.size(); ++i) {
        const float distance = point.distanceSquared(_centres[i]);
        if (distance < best && isPassed(static_cast<int>(i) / getCols(), static_cast<int>(i) % getCols())) {
            best = distance;
            found = _centres[i];
        }
    }
    return best != std::numeric_limits<float>::max();
}

bool AStarGrid::isPassed(int row, int col) const {
    const AStar::Cell* cell = _map->cell(row, col);
    return cell && cell->isPassed();
}

void AStarGrid::setPassed(int row, int col, bool passed) {
    AStar::Cell* cell = _map->cell(row, col);
    // Without this return a column past the edge could reach another cell's sprite: with 22
    // columns, (0, 22) has the tag of (1, 0).
    if (!cell) {
        return;
    }
    cell->setPassed(passed);
    if (engine::Node* sprite = _debugNode ? _debugNode->getChildByTag(row * getCols() + col) : nullptr) {
        xmlLoader::setProperty(sprite, "image", passed ? "dev/cell_astar_1.png" : "dev/cell_astar_0.png");
    }
}

std::vector<Vec2> AStarGrid::buildPath(Vec2 from, Vec2 to) const {
    std::vector<Vec2> path;
    for (const AStar::Cell* cell : AStar::find(*_map, findCell(from), findCell(to))) {
        path.push_back(getCellPosition(cell->row, cell->col));
    }
    return path;
}

IntrusivePtr<engine::Node> AStarGrid::buildGridNode() {
    if (_debugNode) {
        return _debugNode;
    }
    _debugNode = engine::Node::create();
    _debugNode->setCascadeOpacityEnabled(true);
    for (int row = 0; row < getRows(); ++row) {
        for (int col = 0; col < getCols(); ++col) {
            const auto sprite = engine::make<engine::Sprite>();
            sprite->setPosition(getCellPosition(row, col));
            _debugNode->addChild(sprite, 0, row * getCols() + col);
            // Writes the cell's own value back, which gives the new sprite its picture; the sprite
            // must already be a child with its tag.
            setPassed(row, col, isPassed(row, col));
        }
    }
    return _debugNode;
}

AStar::Cell* AStarGrid::findCell(Vec2 point) const {
    int row = 0;
    int col = 0;
    getCellInLocation(point, row, col);
    return _map->cell(row, col);
}
