/*
 * Checks the geometry under the board without a battle: distances to a road, tidying of route
 * points, the circle that shows a tower's range, and path finding on the cell grid. Routes and
 * grids are built directly from literals or short XML, and their answers are compared with values
 * worked out by hand. Only the range circle needs the game fixture, for its stage and its files.
 */
#include "battle/board/AStarGrid.h"
#include "battle/board/Routes.h"
#include "support/GameTest.h"
#include "zb/Config.h"

using engine::Vec2;
using testing::ElementsAre;

namespace {

IntrusivePtr<AStarGrid> readGrid(const char* xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml));
    return AStarGrid::create(document.document_element());
}

TEST(Routes, FindTheNearestPointAndItsSegment) {
    const TripleRoute route{UnitLayer::Sky, {{0, 0}, {100, 0}, {100, 100}}, {}, {}};
    // The road runs right and then turns up. The first point drops straight onto the first leg,
    // the second is held at the road's start, the third is nearest the corner, where the tie goes
    // to the earlier segment, and the last is held at the road's end.
    const struct {
        Vec2 point, nearest;
        std::size_t segment;
    } cases[] = {{{40, 30}, {40, 0}, 0}, {{-5, 0}, {0, 0}, 0}, {{120, -20}, {100, 0}, 0}, {{90, 500}, {100, 100}, 1}};
    for (const auto& expected : cases) {
        Vec2 nearest;
        // 9 is no segment of this road, so a value that was never written would show.
        std::size_t segment = 9;
        EXPECT_FLOAT_EQ(route.getNearestPoint(expected.point, nearest, segment),
                        expected.point.distance(expected.nearest));
        EXPECT_EQ(nearest, expected.nearest);
        EXPECT_EQ(segment, expected.segment);
    }

    // The limit itself is outside: 29 from the road counts as on it, 30 does not. A road in the
    // sky answers to Sky and Any but not to Earth, even for a point right on it.
    EXPECT_TRUE(checkPointOnRoute({route}, {40, 29}, 30, UnitLayer::Any));
    EXPECT_FALSE(checkPointOnRoute({route}, {40, 30}, 30, UnitLayer::Sky));
    EXPECT_FALSE(checkPointOnRoute({route}, {40, 0}, 30, UnitLayer::Earth));
    // Round the outside of the bend, beyond both legs, the road is still within reach.
    EXPECT_TRUE(checkPointOnRoute({route}, {120, -20}, 30, UnitLayer::Any));
    // The corner is about 42.4 away from here, over the limit of 30; from (120, -20) it was about
    // 28.3.
    EXPECT_FALSE(checkPointOnRoute({route}, {130, -30}, 30, UnitLayer::Any));
}

TEST(Routes, NormalisingKeepsOnlyTheCorners) {
    // Points along a straight leg go, and so does the step back to (20, 0). The legs that remain
    // measure 30 + 40 = 70.
    Route route{{0, 0}, {10, 0}, {30, 0}, {20, 0}, {30, 10}, {30, 40}};
    normalizeRoute(route, 0.01f);
    EXPECT_THAT(route, ElementsAre(Vec2(0, 0), Vec2(30, 0), Vec2(30, 40)));
    EXPECT_EQ(calculateRouteLength(route), 70);
}

using RangeCircle = GameTest;

TEST_F(RangeCircle, StaysFiniteWithoutAnIsometricRatio) {
    std::ifstream picture(TINWALL_SOURCE_DIR "/tests/fixtures/gallery/digits.png", std::ios::binary);
    write("ring/circle.png", std::string(std::istreambuf_iterator<char>(picture), {}));
    Config::shared().set("resourceGameSceneFolder", "ring/");
    Config::shared().set("isometricValue", "0");

    EXPECT_TRUE(radiusTowerIsHidden());
    showRadius(_stage, {5, 5}, 50);
    ASSERT_FALSE(radiusTowerIsHidden());
    // A radius of 50 has to give the full 100 in height, although the ratio is set to 0.
    EXPECT_NEAR(_stage->getChildren().back()->getBoundingBox().size.height, 100, 0.01);
    hideRadius(_stage);
    EXPECT_TRUE(radiusTowerIsHidden());
}

TEST(AStarGrid, LaysItsCellsOutAsADiamond) {
    const auto grid = readGrid(R"(<grid offset="0x-768"/>)");
    EXPECT_EQ(grid->getCellPosition(2, 5), Vec2(292, 72));
    EXPECT_FALSE(grid->isPassed(2, 5));

    const auto cellAt = [&](Vec2 point) {
        std::pair<int, int> cell;
        grid->getCellInLocation(point, cell.first, cell.second);
        return cell;
    };
    EXPECT_EQ(cellAt({295, 70}), std::pair(2, 5));
    EXPECT_EQ(cellAt({-5000, 0}), std::pair(0, 0));
}

// The upper row reads 1 0 1 and the lower 1 1 1, so the way from one upper end to the other leads
// through the lower row. Text past the six cells is ignored, and a start a little off a cell's
// centre still gives that centre as the first point.
TEST(AStarGrid, APathGoesRoundBlockedCellsOrAsNearAsItCan) {
    const auto grid = readGrid(R"(<grid rows="2" cols="3" grid="101111 too long"/>)");
    const AStarGrid copy = *grid;
    const auto at = [&](int row, int col) { return grid->getCellPosition(row, col); };
    EXPECT_THAT(copy.buildPath(at(0, 0) + Vec2(3, 3), at(0, 2)),
                ElementsAre(at(0, 0), at(1, 0), at(1, 1), at(1, 2), at(0, 2)));
    // The copy was taken before this change and still sees it, so copies share their cells. With
    // (1, 2) blocked the goal is cut off, and the path ends at (1, 1).
    grid->setPassed(1, 2, false);
    EXPECT_EQ(copy.buildPath(at(0, 0), at(0, 2)).back(), at(1, 1));
}

} // namespace
