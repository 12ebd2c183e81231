#include "battle/hud/PortraitColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Rect;

// From a wave icon's middle to a little past its ring.
constexpr float kRingReach = 44;

// Two portraits fit, one over the other, in the gap between roads that come in at the screen's right edge; the first,
// clear where its layout stands it in the middle of that gap, gives the second room there rather than send it in from
// the edge onto a wave icon's ring. So a wide field with three roads in from the right is framed.
TEST(PortraitColumn, TheFirstLeavesTheGapItStandsInWholeForTheNext) {
    const std::vector<Rect> roads{{1727, 102, 105, 105}, {1727, 431, 105, 105}, {1727, 534, 105, 104}};
    // Two tower places and the robot's skills in the hand, in from the edge.
    std::vector<Rect> needs = roads;
    needs.insert(needs.end(), {{1473, 268, 144, 91}, {1519, 0, 144, 91}, {1328, 14, 288, 120}});
    const std::vector<Rect> icons{{1582, 97, 120, 120}, {1582, 567, 120, 120}, {1582, 436, 120, 120}};
    const std::vector<Rect> portraits{{1697, 303, 90, 102}, {1697, 178, 90, 102}};
    const PortraitRoom room{.lowest = 10, .highest = 668};
    const std::vector<engine::Vec2> shifts = placePortraits(portraits, needs, room, icons);
    ASSERT_EQ(shifts.size(), 2u);
    std::vector<Rect> placed;
    for (std::size_t index = 0; index < portraits.size(); ++index) {
        placed.emplace_back(portraits[index].origin + shifts[index], portraits[index].size);
        for (const Rect& need : needs) {
            EXPECT_TRUE(placed.back().intersection(need).size.isEmpty())
                << "portrait " << index << " on " << need.minX() << "," << need.minY();
        }
        for (const Rect& icon : icons) {
            const Rect ring(icon.center() - engine::Vec2(kRingReach, kRingReach),
                            engine::Size(kRingReach * 2, kRingReach * 2));
            EXPECT_TRUE(placed.back().intersection(ring).size.isEmpty())
                << "portrait " << index << " at " << placed.back().minX() << "," << placed.back().minY()
                << " meets the icon at " << icon.center().y;
        }
    }
    EXPECT_TRUE(placed[0].intersection(placed[1]).size.isEmpty());
    // Where nothing stands in the way, nothing moves.
    EXPECT_EQ(placePortraits(portraits, {}, room, {}), (std::vector<engine::Vec2>{{0, 0}, {0, 0}}));
}

// A hero's portrait whose place in the column is taken, where the nearest clear height by the edge lies far from the
// hero before, stands by that one: over it in a narrow gap that is clear, or else in a row with it, in from the
// edge. Where neither is clear, it stands apart rather than cover anything.
TEST(PortraitColumn, ASecondHeroStandsByTheFirstWhereThatIsClear) {
    const Rect first{1270, 128, 90, 102};
    const std::vector<Rect> portraits{first, {1270, 249, 90, 91}};
    const PortraitRoom room{.lowest = 10, .highest = 668};
    // It leaves a gap over the first, its own gap kept, half a point taller than the second.
    const Rect placeOverTheColumn{1180, 331.5f, 180, 57};
    const Rect roadOverTheColumn{1180, 300, 186, 100};
    const Rect placeBesideTheFirst{1100, 100, 160, 140};
    // The first hero's skills, under him.
    const Rect skills{1180, 0, 186, 125};
    const struct {
        const char* what;
        std::vector<Rect> needs;
        bool together;
    } cases[] = {
        {"a narrow gap over the first", {skills, placeOverTheColumn}, true},
        {"a row with the first", {skills, roadOverTheColumn}, true},
        {"no place by the first", {skills, roadOverTheColumn, placeBesideTheFirst}, false},
    };
    for (const auto& [what, needs, together] : cases) {
        const std::vector<engine::Vec2> shifts = placePortraits(portraits, needs, room, {}, 0);
        ASSERT_EQ(shifts.size(), 2u) << what;
        EXPECT_EQ(shifts[0], engine::Vec2()) << what;
        const Rect second(portraits[1].origin + shifts[1], portraits[1].size);
        for (const Rect& need : needs) {
            EXPECT_TRUE(second.intersection(need).size.isEmpty()) << what;
        }
        EXPECT_TRUE(second.intersection(first).size.isEmpty()) << what;
        EXPECT_GE(second.minY(), room.lowest) << what;
        EXPECT_LE(second.maxY(), room.highest) << what;
        const float gapX = std::max({0.f, second.minX() - first.maxX(), first.minX() - second.maxX()});
        const float gapY = std::max({0.f, second.minY() - first.maxY(), first.minY() - second.maxY()});
        EXPECT_EQ(std::hypot(gapX, gapY) <= 30, together)
            << what << ": the second stands at " << second.minX() << "," << second.minY();
    }
}

} // namespace
