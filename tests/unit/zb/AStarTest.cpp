/*
 * Checks the path search on mazes drawn as text. Each picture becomes a map, the path found is
 * drawn back into it, and the result is compared with the expected picture.
 */
#include "zb/AStar.h"

#include <gtest/gtest.h>

namespace {

using Picture = std::vector<std::string>;

// Searches from S to G (or to a blocked X) round the walls #, and draws the path into the picture.
Picture walk(Picture picture) {
    AStar::Map map(static_cast<int>(picture.size()), static_cast<int>(picture[0].size()));
    AStar::Cell* start = nullptr;
    AStar::Cell* goal = nullptr;
    for (int row = 0; row < map.getRows(); ++row) {
        for (int col = 0; col < map.getCols(); ++col) {
            const char mark = picture[row][col];
            // S and X are not passable themselves: the search must leave a blocked start and stop
            // beside a blocked goal.
            map.cell(row, col)->setPassed(mark == '.' || mark == 'G');
            start = mark == 'S' ? map.cell(row, col) : start;
            goal = mark == 'G' || mark == 'X' ? map.cell(row, col) : goal;
        }
    }
    const AStar::Cells path = AStar::find(map, start, goal ? goal : start);
    // A second search on the same map must not be misled by what the first left there.
    EXPECT_EQ(AStar::find(map, start, goal ? goal : start), path);
    EXPECT_EQ(path.front(), start);
    for (const AStar::Cell* cell : path) {
        picture[cell->row][cell->col] = 'o';
    }
    return picture;
}

// In ".S..#G" the wall cuts the goal off, so the path ends at the cell before it.
TEST(AStar, FindsTheGoalOrGetsAsNearAsItCan) {
    const std::pair<Picture, Picture> cases[] = {
        {{"S"}, {"o"}},
        {{"S#G", ".#.", "..."}, {"o#o", "o#o", "ooo"}},
        {{".S..#G"}, {".ooo#G"}},
        {{"S..X"}, {"oooX"}},
        {{".###.", "S..#G", ".###.", "....."}, {".###.", "o..#o", "o###o", "ooooo"}},
    };
    for (const auto& [picture, expected] : cases) {
        EXPECT_EQ(walk(picture), expected);
    }
}

} // namespace
