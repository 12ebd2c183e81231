#include "engine/base/Rect.h"

#include <gtest/gtest.h>

using engine::Rect;

// Placers and layout checks forgive a rounding: boxes that only touch, or cross by less than the tolerance, are clear
// of each other, and a box that pokes out by less than it is still inside.
TEST(Rect, ForgivesARoundingInOverlapsAndInsides) {
    const Rect box{0, 0, 100, 50};
    const struct {
        const char* what;
        Rect other;
        bool overlaps;
        bool liesWithin;
    } cases[] = {
        {"well inside", {10, 10, 20, 20}, true, true},
        {"touching at the right", {100, 0, 20, 50}, false, false},
        {"crossing by a rounding", {99, 10, 20, 20}, false, false},
        {"crossing by more", {97, 10, 20, 20}, true, false},
        {"crossing at the top only", {10, 48, 20, 20}, true, false},
        {"out by a rounding", {-1, -1, 102, 51}, true, true},
        {"out by more", {-3, 0, 50, 50}, true, false},
    };
    for (const auto& [what, other, overlaps, liesWithin] : cases) {
        EXPECT_EQ(box.overlaps(other, 1.5f), overlaps) << what;
        EXPECT_EQ(other.overlaps(box, 1.5f), overlaps) << what;
        EXPECT_EQ(other.liesWithin(box, 1.5f), liesWithin) << what;
    }
    EXPECT_TRUE(box.liesWithin(box));
    EXPECT_FALSE(Rect(0, 0, 100.5f, 50).liesWithin(box)) << "no tolerance by default";
}

TEST(Rect, MeasuresTheGapToAnotherStraightOrAcrossACorner) {
    const Rect box{0, 0, 100, 50};
    const struct {
        Rect other;
        float distance;
    } cases[] = {
        {{10, 10, 20, 20}, 0}, {{100, 50, 5, 5}, 0}, {{110, 0, 5, 5}, 10}, {{10, -25, 5, 5}, 20}, {{103, 54, 5, 5}, 5},
    };
    for (const auto& [other, distance] : cases) {
        EXPECT_FLOAT_EQ(box.distanceTo(other), distance) << other.minX() << "," << other.minY();
        EXPECT_FLOAT_EQ(other.distanceTo(box), distance) << other.minX() << "," << other.minY();
    }
}
