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
        const HandPose pose = findClearHandPose(laidOut, picture, button, button, keepClear, {}, kScreen);
        EXPECT_EQ(pose == laidOut, keepsLayout) << what;
        for (const engine::Rect& box : keepClear) {
            EXPECT_LE(getHandCoveredShare(pose, picture, box), 0.08f) << what << ": turned " << pose.rotation;
        }
        EXPECT_TRUE(button.contains(pose.tip)) << what;
        EXPECT_LE(getHandCoveredShare(pose, picture, button), 1.f / 3) << what;
    }
}

// The hand's drawn box, 97 points square with the fingertip near its top, keeps off words that run almost to the ends
// of what it presses, a wide button's or a card's name and cost: it presses a corner, from beyond it.
TEST(HintPlacement, AHandsDrawnBoxLeavesTheWordsOfWhatItPresses) {
    const engine::Rect picture(-38, -90, 97, 97);
    const engine::Rect button(500, 300, 210, 60);
    const engine::Rect words(525, 316, 160, 28);
    const engine::Rect card(300, 20, 90, 120);
    const engine::Rect cost(310, 24, 50, 22);
    const engine::Rect counter(368, 112, 18, 24);
    const engine::Rect name(308, 50, 74, 20);
    const struct {
        const char* what;
        HandPose laidOut;
        engine::Rect pressed;
        std::vector<engine::Rect> texts;
    } cases[] = {
        {"over the end of the words, from above and the right", {{690, 330}, 200}, button, {words}},
        {"on the words", {{605, 330}, 180}, button, {words}},
        {"a card, on its middle", {{345, 80}, 180}, card, {cost, counter, name}},
    };
    for (const auto& [what, laidOut, pressed, texts] : cases) {
        const HandPose pose = findClearHandPose(laidOut, picture, pressed, pressed, {}, texts, kScreen);
        for (const engine::Rect& text : texts) {
            EXPECT_EQ(getCoveredShare(getHandCorners(pose, picture), text), 0) << what << ": turned " << pose.rotation;
        }
        EXPECT_TRUE(pressed.contains(pose.tip)) << what;
        EXPECT_LE(getHandCoveredShare(pose, picture, pressed), 1.f / 3) << what;
    }
}

// A wide label runs nearly from end to end of its button, well past the middle that a button's words take where
// nothing tells more: a hand laid out on its first or last letter, from beside the button, leaves the letters seen.
TEST(HintPlacement, AHandLeavesTheLettersOfAButtonsWideLabel) {
    const engine::Rect picture(-38, -90, 97, 97);
    const engine::Rect button(780, 335, 200, 76);
    const std::vector<engine::Rect> label{{801, 363, 158, 28}};
    const struct {
        const char* what;
        HandPose laidOut;
    } cases[] = {
        {"on the first letter, from the left", {{812, 373}, 90}},
        {"on the last letter, from the right", {{948, 373}, 270}},
    };
    for (const auto& [what, laidOut] : cases) {
        ASSERT_EQ(findClearHandPose(laidOut, picture, button, button, {}, {}, kScreen), laidOut)
            << what << ": the middle of the button is left seen as laid out";
        const HandPose pose = findClearHandPose(laidOut, picture, button, button, {}, {}, kScreen, true, {}, label);
        EXPECT_LE(getHandCoveredShare(pose, picture, label.front()), 0.02f) << what << ": turned " << pose.rotation;
        EXPECT_LE(getHandCoveredShare(pose, picture, getMarkBox(button)), 0.05f) << what;
        EXPECT_TRUE(button.contains(pose.tip)) << what;
    }
}

// A round button with a tick in its middle, and nothing round it to keep clear of: a hand laid out with its finger on
// the tick, or on the picture round it, presses the rim instead, and leaves the tick and the picture seen.
TEST(HintPlacement, AHandPressesARoundButtonBesideItsMark) {
    const engine::Rect picture(-20, -100, 40, 100);
    const engine::Rect button(400, 400, 76, 76);
    const engine::Rect mark = getMarkBox(button);
    const engine::Rect inner = getPictureBox(button);
    const struct {
        const char* what;
        HandPose laidOut;
        bool keepsLayout;
    } cases[] = {
        {"pressing the rim from above", {{438, 460}, 180}, true},
        {"on the tick from the left", {{436, 438}, 90}, false},
        {"on the tick from above", {{438, 440}, 180}, false},
        {"beside the tick, on the picture, from the left", {{424, 438}, 90}, false},
    };
    for (const auto& [what, laidOut, keepsLayout] : cases) {
        const HandPose pose = findClearHandPose(laidOut, picture, button, button, {}, {}, kScreen);
        EXPECT_EQ(pose == laidOut, keepsLayout) << what;
        EXPECT_LE(getHandCoveredShare(pose, picture, mark), 0.05f) << what << ": turned " << pose.rotation;
        EXPECT_LE(getHandCoveredShare(pose, picture, inner), 0.02f) << what << ": turned " << pose.rotation;
        EXPECT_TRUE(button.contains(pose.tip)) << what;
    }
}

TEST(HintPlacement, AHandWithNoClearSideHidesTheLeastItCan) {
    const engine::Rect picture(-20, -100, 40, 100);
    const engine::Rect button(100, 300, 170, 54);
    // Words all round, and the least of them on the right.
    const std::vector<engine::Rect> keepClear{
        {0, 360, 1366, 408}, {0, 0, 1366, 295}, {0, 0, 98, 768}, {150, 315, 70, 24}, {330, 295, 1036, 65}};
    const HandPose pose = findClearHandPose({{185, 327}, 180}, picture, button, button, keepClear, {}, kScreen);
    EXPECT_EQ(pose.rotation, 270) << "it points left, from the right";
}

// The second upgrade of a tower menu drawn small on a zoomed-out field at the screen's left edge, with its level
// hung on its upper rim and its price on its lower one, and the first upgrade with its own words on its left: no side
// leaves the hand room at its middle, but the right one above the price does.
TEST(HintPlacement, AHandSlidesAlongAnEdgeWhereWordsHangOnItsMiddle) {
    const engine::Rect picture(-37, -87, 94, 94);
    const engine::Rect button(164, 457, 67, 67);
    const std::vector<engine::Rect> things{{34, 457, 67, 67}, {104, 340, 58, 58}};
    const std::vector<engine::Rect> texts{{195, 440, 30, 24}, {180, 514, 36, 24}, {65, 440, 30, 24}, {48, 514, 36, 24}};
    const HandPose pose = findClearHandPose({{197, 516}, 200}, picture, button, button, things, texts, kScreen);
    for (const engine::Rect& text : texts) {
        EXPECT_EQ(getCoveredShare(getHandCorners(pose, picture), text), 0)
            << "turned " << pose.rotation << " at " << pose.tip.x << "," << pose.tip.y;
    }
    EXPECT_TRUE(button.contains(pose.tip));
}

// A hand that stands between a button and a bubble far off presses the button from the bubble's side, near that
// edge.
TEST(HintPlacement, AHandFacingAPointPressesFromItsSide) {
    const engine::Rect button(400, 400, 80, 80);
    const struct {
        const char* what;
        engine::Vec2 from;
        float rotation;
    } cases[] = {
        {"to the right", {900, 450}, 270},
        {"above", {430, 760}, 180},
        {"up to the left", {100, 760}, 135},
        {"below", {440, 20}, 0},
    };
    for (const auto& [what, from, rotation] : cases) {
        const HandPose pose = getPoseFacing(button, from);
        EXPECT_EQ(pose.rotation, rotation) << what;
        EXPECT_TRUE(button.contains(pose.tip)) << what;
        EXPECT_LT((pose.tip - from).length(), (button.center() - from).length()) << what << ": on the near side";
    }
}

// The page's bubble steps aside from the hand, where words do not: boxed in by words but on the side where the bubble
// stands, the hand presses from there; with the other side free as well, it keeps off the bubble too.
TEST(HintPlacement, AHandLiesOverTheBubbleRatherThanOverWords) {
    const engine::Rect picture(-20, -100, 40, 100);
    const engine::Rect button(100, 300, 170, 54);
    const std::vector<engine::Rect> bubble{{330, 295, 1036, 65}};
    const std::vector<engine::Rect> wordsAbove{{0, 360, 1366, 408}, {0, 0, 1366, 295}, {150, 315, 70, 24}};
    // A short word on the left, which the hand would hide less of than of the bubble.
    std::vector<engine::Rect> wordsAllRound = wordsAbove;
    wordsAllRound.push_back({60, 312, 36, 30});
    const struct {
        const char* what;
        const std::vector<engine::Rect>& words;
        float rotation;
    } cases[] = {
        {"words on three sides", wordsAllRound, 270},
        {"words above and below", wordsAbove, 90},
    };
    for (const auto& [what, words, rotation] : cases) {
        const HandPose pose =
            findClearHandPose({{185, 327}, 180}, picture, button, button, {}, words, kScreen, true, bubble);
        EXPECT_EQ(pose.rotation, rotation) << what;
        for (const engine::Rect& word : words) {
            EXPECT_EQ(getCoveredShare(getHandCorners(pose, picture), word), 0) << what << ": turned " << pose.rotation;
        }
        EXPECT_TRUE(button.contains(pose.tip)) << what;
    }
}

// A flag of the map: a picture of air round its pole, with the cloth up on the right. The hand presses the pole from
// its left as laid out, over the picture's middle, but not where it would lie over the cloth.
TEST(HintPlacement, AHandPressesAFlagsPoleAndLeavesItsCloth) {
    const engine::Rect picture(-20, -100, 40, 100);
    const engine::Rect flag(100, 100, 100, 124);
    const engine::Rect cloth(145, 160, 55, 56);
    const HandPose atPole{{141, 140}, 90};
    EXPECT_EQ(findClearHandPose(atPole, picture, flag, cloth, {}, {}, kScreen, false), atPole);
    EXPECT_NE(findClearHandPose(atPole, picture, flag, flag, {}, {}, kScreen), atPole)
        << "a button's middle stays seen";
    const HandPose onCloth{{170, 190}, 90};
    const HandPose pose = findClearHandPose(onCloth, picture, flag, cloth, {}, {}, kScreen, false);
    EXPECT_NE(pose, onCloth);
    EXPECT_LE(getHandCoveredShare(pose, picture, cloth), 0.02f) << "turned " << pose.rotation;
}

// A dragged card leaves its row first, straight up out of the battle's hand or down out of a shelf above the place,
// and goes no farther that way than the place itself.
TEST(HintPlacement, ADragLeavesTheRowOfCardsTowardsThePlace) {
    const struct {
        engine::Vec2 start;
        engine::Vec2 place;
        float liftTo;
        engine::Vec2 lift;
    } cases[] = {
        {{300, 75}, {600, 400}, 170, {300, 170}},  // up out of the hand
        {{300, 75}, {600, 120}, 170, {300, 120}},  // a place low on the field
        {{300, 560}, {150, 280}, 470, {300, 470}}, // down out of a shelf at the top
        {{300, 560}, {150, 500}, 470, {300, 500}}, // a place just under the shelf
        {{300, 200}, {600, 400}, 170, {300, 200}}, // a card above the height goes straight on
    };
    for (const auto& [start, place, liftTo, lift] : cases) {
        const DragWay way = getDragWay(start, place, liftTo);
        EXPECT_EQ(way.lift, lift) << "from " << start.x << "," << start.y << " to " << place.x << "," << place.y;
        EXPECT_EQ(way.at(0), start);
        EXPECT_LT((way.at(1) - place).length(), 0.01f);
    }
}

} // namespace
