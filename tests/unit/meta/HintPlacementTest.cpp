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
        // Nowhere clear, but a card lies on one side of a panel's gap and a label on the other: over the least of the
        // label, on the screen's edge.
        {"least covered",
         {500, 300, 400, 120},
         {{0, 0, 1366, 290}, {0, 430, 1366, 338}, {880, 280, 200, 60}, {380, 380, 120, 20}},
         {0, 300, 400, 120}},
    };
    for (const auto& [what, bubble, keepClear, expected] : cases) {
        const engine::Rect place = findClearPlace(bubble, keepClear, kScreen);
        EXPECT_EQ(place, expected) << what << ": " << place.minX() << "," << place.minY();
        const bool cannotBeClear = what == std::string("no room at all") || what == std::string("least covered");
        EXPECT_EQ(isClearPlace(place, keepClear, kScreen), !cannotBeClear) << what;
    }
}

// A button with its word in the middle, and a hand 40 wide and 100 long whose fingertip is the top of its picture.
TEST(HintPlacement, AHandPressesAButtonFromASideWhereItHidesNoWords) {
    const engine::Rect picture(-20, -100, 40, 100);
    const engine::Rect button(100, 300, 170, 54);
    const engine::Rect word(150, 315, 70, 24);
    const engine::Rect above(60, 365, 250, 80); // a description over the button
    const engine::Rect beside(0, 280, 90, 100); // and the neighbouring button's price on its left
    const struct {
        const char* what;
        HandPose laidOut;
        std::vector<engine::Rect> keepClear;
        bool keepsLayout;
    } cases[] = {
        {"clear as laid out", {{120, 327}, 90}, {word, above}, true},
        {"on the word", {{185, 327}, 180}, {word}, false},
        {"on the word, a description above", {{185, 327}, 180}, {word, above}, false},
        {"on the word, boxed in on two sides", {{185, 327}, 180}, {word, above, beside}, false},
    };
    for (const auto& [what, laidOut, keepClear, keepsLayout] : cases) {
        const HandPose pose = findClearHandPose(laidOut, picture, button, button, keepClear, kScreen);
        EXPECT_EQ(pose == laidOut, keepsLayout) << what;
        for (const engine::Rect& box : keepClear) {
            EXPECT_LE(getHandCoveredShare(pose, picture, box), 0.08f) << what << ": turned " << pose.rotation;
        }
        EXPECT_TRUE(button.contains(pose.tip)) << what;
        EXPECT_LE(getHandCoveredShare(pose, picture, button), 1.f / 3) << what;
    }
}

TEST(HintPlacement, AHandWithNoClearSideHidesTheLeastItCan) {
    const engine::Rect picture(-20, -100, 40, 100);
    const engine::Rect button(100, 300, 170, 54);
    // Words all round, and the least of them on the right.
    const std::vector<engine::Rect> keepClear{
        {0, 360, 1366, 408}, {0, 0, 1366, 295}, {0, 0, 98, 768}, {150, 315, 70, 24}, {330, 295, 1036, 65}};
    const HandPose pose = findClearHandPose({{185, 327}, 180}, picture, button, button, keepClear, kScreen);
    EXPECT_EQ(pose.rotation, 270) << "it points left, from the right";
}

} // namespace
