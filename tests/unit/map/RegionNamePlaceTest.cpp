#include "map/RegionNamePlace.h"

#include <gtest/gtest.h>

#include <optional>

// A name whose middle may stand from 100 to 500, with a hand that keeps its middle out of 240 to 360.
TEST(MapRegionName, StepsToTheNearerSideOfAHandThatHasRoom) {
    const struct {
        float middle;
        NameSpan span;
        std::optional<float> expected;
    } cases[] = {
        {200, {100, 500}, 200},          // clear of the hand: where it stands
        {240, {100, 500}, 240},          // just touching its room is clear
        {280, {100, 500}, 240},          // nearer its left
        {330, {100, 500}, 360},          // nearer its right
        {300, {100, 500}, 240},          // as near to both: the left
        {280, {250, 500}, 360},          // no room on the left: the right, though farther
        {330, {100, 350}, 240},          // no room on the right: the left
        {300, {250, 350}, std::nullopt}, // no room on either side: nowhere
    };
    for (const auto& [middle, span, expected] : cases) {
        EXPECT_EQ(placeNameOff(middle, span, 240, 360), expected)
            << "from " << middle << " in " << span.least << " to " << span.most;
    }
}
