/*
 * Draws cell by cell into a route sketch over a small open grid and compares the points it keeps
 * with those expected.
 */
#include "battle/scene/RouteSketch.h"

#include "battle/board/AStarGrid.h"

#include <gtest/gtest.h>

TEST(RouteSketch, KeepsItsEndsAndItsTurns) {
    pugi::xml_document document;
    const std::string xml = R"(<grid rows="8" cols="8" cellsize="64x32" grid=")" + std::string(64, '1') + R"("/>)";
    document.load_string(xml.c_str());
    const IntrusivePtr<AStarGrid> grid = AStarGrid::create(document.first_child());
    // The one blocked cell: drawing on it alone must leave the sketch empty.
    grid->setPassed(7, 7, false);

    using Cells = std::vector<std::pair<int, int>>;
    // A point goes once two more follow it in the same line: when column 3 arrives in the straight
    // line, column 1 goes, while column 2, next to the end, stays.
    const struct {
        const char* name;
        Cells drawn, kept;
    } cases[] = {
        {"a blocked cell", {{7, 7}}, {}},
        {"a finger that stays", {{1, 1}, {1, 1}}, {{1, 1}}},
        {"a straight line", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {{0, 0}, {0, 2}, {0, 3}}},
        {"a corner", {{0, 0}, {0, 3}, {3, 3}, {4, 3}, {5, 3}}, {{0, 0}, {0, 3}, {4, 3}, {5, 3}}},
    };
    for (const auto& [name, drawn, kept] : cases) {
        RouteSketch sketch;
        for (const auto& [row, col] : drawn) {
            sketch.extend(*grid, grid->getCellPosition(row, col));
        }
        Route expected;
        for (const auto& [row, col] : kept) {
            expected.push_back(grid->getCellPosition(row, col));
        }
        EXPECT_EQ(sketch.getPoints(), expected) << name;
    }
}
