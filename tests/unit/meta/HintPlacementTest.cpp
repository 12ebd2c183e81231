#include "meta/tutorial/HintPlacement.h"

#include <gtest/gtest.h>

#include <optional>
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
        // A name below and a flag above leave room for the bubble, if not for both gaps: it stands midway between
        // them, where the nearest place with the gaps is far aside.
        {"tight room", {100, 300, 400, 120}, {{150, 200, 100, 150}, {150, 476, 100, 100}}, {100, 353, 400, 120}},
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

// A button low on the screen with a hand over it that presses it, as on the map: a bubble with a tail 26 long that
// stays 50 from its corners.
TEST(HintPlacement, ABubbleWithATailStandsInLineWithWhatItPointsAt) {
    const engine::Rect button(200, 10, 90, 90);
    const engine::Rect hand(190, 60, 120, 120);
    const engine::Rect flag(120, 246, 100, 124); // beside the way up from the button
    const TailReach tail{26, 50};
    EXPECT_TRUE(isInLine({100, 300, 440, 124}, button, tail));
    EXPECT_FALSE(isInLine({260, 300, 440, 124}, button, tail)) << "only its corner is over the button";
    EXPECT_TRUE(isInLine({400, 0, 440, 124}, button, tail)) << "beside it";
    EXPECT_FALSE(isInLine({100, 50, 440, 124}, button, tail)) << "over it";
    // Beside it, but with the next button between them the tail would seem to point at that one; the hand on it does
    // not count.
    const engine::Rect next(300, 10, 90, 90);
    EXPECT_TRUE(isClearPlaceInLine({100, 214, 440, 124}, button, tail, std::vector{button, hand, next}, kScreen));
    EXPECT_FALSE(isClearPlaceInLine({400, 0, 440, 124}, button, tail, std::vector{button, next}, kScreen));

    const struct {
        const char* what;
        engine::Rect bubble;
        engine::Rect aim;
        std::vector<engine::Rect> keepClear;
        std::optional<engine::Rect> expected;
    } cases[] = {
        {"clear and in line", {100, 300, 440, 124}, button, {button, hand}, engine::Rect(100, 300, 440, 124)},
        // Up, so that the tail's room lies above the hand.
        {"over the hand", {100, 150, 440, 124}, button, {button, hand}, engine::Rect(100, 214, 440, 124)},
        // Along to the right of the flag, as far as its tail still reaches the button, rather than up over the flag.
        {"a flag in the way", {106, 138, 440, 124}, button, {button, hand, flag}, engine::Rect(228, 214, 440, 124)},
        // Above a button at the screen's top there is no room: below it.
        {"no room above", {100, 650, 440, 124}, {200, 700, 90, 60}, {}, engine::Rect(100, 550, 440, 124)},
        {"no room at all", {100, 300, 440, 124}, button, {{0, 0, 1366, 768}}, std::nullopt},
    };
    // A place just above the hand's cards with the road above both: the bubble fits beside it only midway between a
    // card and the road, with less than the gap to each, and its tail stands on the middle of the place's side that
    // it faces, clear of the card.
    const engine::Rect place(300, 140, 100, 60);
    const std::vector<engine::Rect> field{place, {380, 0, 100, 145}, {300, 270, 800, 80}};
    const std::optional<engine::Rect> beside =
        findClearPlaceInLine({420, 400, 400, 120}, place, {26, 50}, field, kScreen);
    ASSERT_TRUE(beside.has_value()) << "between the cards and the road";
    EXPECT_EQ(*beside, engine::Rect(426, 147.5f, 400, 120)) << beside->minX() << "," << beside->minY();
    EXPECT_EQ(findFacedMiddle(*beside, place), engine::Vec2(350, 173.75f));
    for (const auto& [what, bubble, aim, keepClear, expected] : cases) {
        const std::optional<engine::Rect> place = findClearPlaceInLine(bubble, aim, tail, keepClear, kScreen);
        ASSERT_EQ(place.has_value(), expected.has_value()) << what;
        if (place) {
            EXPECT_EQ(*place, *expected) << what << ": " << place->minX() << "," << place->minY();
            EXPECT_TRUE(isInLine(*place, aim, tail)) << what;
        }
    }
}

// A button in the screen's corner, its right side walled off, and a row of tower places above it: every place in line
// with it covers some of them, or has one between its tail and the button, so the bubble takes the nearest of those
// that cover the fewest.
TEST(HintPlacement, ABubbleThatMustCoverSomeTowerPlacesCoversTheFewest) {
    const engine::Rect button(0, 0, 90, 90);
    const TailReach tail{26, 50};
    const std::vector<engine::Rect> wall{{120, 0, 600, 80}};
    const std::vector<engine::Rect> places{{0, 150, 60, 40}, {200, 150, 60, 40}, {320, 150, 60, 40}};
    const engine::Rect bubble(40, 300, 300, 124);

    const std::optional<engine::Rect> place =
        findLeastCoveringPlaceInLine(bubble, button, tail, wall, places, kScreen, {button, 60});
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(*place, engine::Rect(12, 116, 300, 124)) << place->minX() << "," << place->minY();
    EXPECT_EQ(countCoveredInLine(*place, button, tail, places), 2);
    EXPECT_EQ(countCoveredInLine({40, 116, 300, 124}, button, tail, places), 3);

    std::vector<engine::Rect> all = wall;
    all.insert(all.end(), places.begin(), places.end());
    EXPECT_FALSE(findClearPlaceInLine(bubble, button, tail, all, kScreen)) << "no place in line is clear of them all";
    EXPECT_FALSE(findLeastCoveringPlaceInLine(bubble, button, tail, all, {}, kScreen, {button, 60}))
        << "nothing near is clear of what it must leave seen";
}

} // namespace
