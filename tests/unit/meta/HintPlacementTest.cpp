#include "meta/tutorial/HintPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const engine::Rect kScreen(0, 0, 1366, 768);

TEST(HintPlacement, KeepsAClearPlaceAndOtherwiseTakesTheNearestClearOneOnTheScreen) {
    const struct {
        const char* what;
        engine::Rect bubble;
        std::vector<engine::Rect> keepClear;
        engine::Rect expected;
    } cases[] = {
        {"clear", {100, 500, 400, 120}, {{100, 300, 100, 100}}, {100, 500, 400, 120}},
        {"touching", {100, 400, 400, 120}, {{100, 300, 100, 100}}, {100, 400, 400, 120}},
        // A tower under the bubble's lower edge: up by the overlap and the gap is nearer than any side.
        {"over a target", {100, 380, 400, 120}, {{150, 300, 100, 100}}, {100, 408, 400, 120}},
        // Up there is the screen's edge: it goes down below the target instead.
        {"no room above", {100, 600, 400, 120}, {{150, 590, 100, 178}}, {100, 462, 400, 120}},
        {"off the screen", {1100, 700, 400, 120}, {}, {966, 648, 400, 120}},
        // Between two targets, beside the nearer gap.
        {"between two", {500, 300, 400, 120}, {{400, 250, 200, 200}, {880, 250, 200, 200}}, {500, 458, 400, 120}},
        // Nowhere clear: it stays where it was, moved onto the screen.
        {"no room at all", {-50, 300, 400, 120}, {{0, 0, 1366, 768}}, {0, 300, 400, 120}},
    };
    for (const auto& [what, bubble, keepClear, expected] : cases) {
        const engine::Rect place = findClearPlace(bubble, keepClear, kScreen);
        EXPECT_EQ(place, expected) << what << ": " << place.minX() << "," << place.minY();
        EXPECT_EQ(isClearPlace(place, keepClear, kScreen), what != std::string("no room at all")) << what;
    }
}

} // namespace
