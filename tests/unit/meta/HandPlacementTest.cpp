#include "meta/tutorial/HandPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <vector>

namespace {

const engine::Rect kScreen(0, 0, 1366, 768);
// A button with its word in the middle, and a hand 40 wide and 100 long whose fingertip is the top of its picture.
TEST(HandPlacement, AHandPressesAButtonFromASideWhereItHidesNoWords) {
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
TEST(HandPlacement, AHandsDrawnBoxLeavesTheWordsOfWhatItPresses) {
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
TEST(HandPlacement, AHandLeavesTheLettersOfAButtonsWideLabel) {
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

// An upgrade's tick at the screen's left edge, its level "0/3" hung over its top rim and its price under it, and the
// other upgrade a hand's length to its right: no side leaves both figures seen at the usual depth, and the hand that
// keeps off what lies round it at all cost laps over the level. Told that the figures are read with the tick, it
// presses from the right at the edge, its drawn box clear of both.
TEST(HandPlacement, AHandLeavesTheFiguresOnTheRimOfWhatItPresses) {
    const engine::Rect screen(0, 0, 1024, 768);
    const engine::Rect picture(-35, -84, 90, 90);
    const engine::Rect tick(36, 457, 63, 67);
    const std::vector<engine::Rect> figures{{48, 514, 38, 24}, {65, 440, 30, 28}};
    const std::vector<engine::Rect> keepClear{{31, 436, 73, 106}, {161, 436, 73, 106}};
    std::vector<engine::Rect> texts = figures;
    texts.push_back({178, 514, 38, 24});
    const HandPose laidOut{{67, 491}, 270};
    const HandPose unaware = findClearHandPose(laidOut, picture, tick, tick, keepClear, texts, screen);
    ASSERT_GT(getCoveredShare(getHandCorners(unaware, picture), figures.front()), 0.05f)
        << "the fixture lets the level be covered";
    const HandPose pose =
        findClearHandPose(laidOut, picture, tick, tick, keepClear, texts, screen, true, {}, {}, {}, figures);
    for (const engine::Rect& figure : figures) {
        EXPECT_EQ(getCoveredShare(getHandCorners(pose, picture), figure), 0)
            << "at " << pose.tip.x << "," << pose.tip.y << " turned " << pose.rotation;
    }
    EXPECT_TRUE(tick.contains(pose.tip));
    EXPECT_LE(getHandCoveredShare(pose, picture, getMarkBox(tick)), 0.05f);
}

// On a button with words the fingertip presses at the edge, with the hand beyond the face: laid out deeper in, from
// beside the button or on its words, it comes out to the edge, and it stays where it was laid out at the edge.
TEST(HandPlacement, AHandPressesAButtonWithWordsAtItsEdge) {
    const engine::Rect picture(-38, -90, 97, 97);
    const engine::Rect button(703, 254, 220, 76);
    const std::vector<engine::Rect> label{{740, 281, 146, 34}};
    const struct {
        const char* what;
        HandPose laidOut;
        bool keepsLayout;
    } cases[] = {
        {"16 points in from the right", {{907, 292}, 270}, false},
        {"on the last letter, from the right", {{880, 292}, 270}, false},
        {"16 points in from the left", {{719, 292}, 90}, false},
        {"at the right edge", {{918, 292}, 270}, true},
        // Turns that float maths leaves a touch short of a quarter are straight too.
        {"16 points in from the right, turned 269.99", {{907, 292}, 269.99f}, false},
        {"16 points in from below, turned 359.99", {{811, 270}, 359.99f}, false},
    };
    for (const auto& [what, laidOut, keepsLayout] : cases) {
        const HandPose pose = findClearHandPose(laidOut, picture, button, button, {}, {}, kScreen, true, {}, label);
        EXPECT_EQ(pose == laidOut, keepsLayout) << what;
        const float inside = std::min({pose.tip.x - button.minX(), button.maxX() - pose.tip.x,
                                       pose.tip.y - button.minY(), button.maxY() - pose.tip.y});
        EXPECT_LE(inside, 6.01f) << what << ": at " << pose.tip.x << "," << pose.tip.y;
        EXPECT_TRUE(button.contains(pose.tip)) << what;
        EXPECT_LE(getHandCoveredShare(pose, picture, label.front()), 0.02f) << what;
    }
}

// A plate as large as the screen, closed by a tap anywhere: from beyond its edges no pose stays on the screen, and a
// hand laid out deep in stays as laid out, rather than going out to the edge and off the screen.
TEST(HandPlacement, AHandThatNoPoseFitsStaysOnTheScreen) {
    const engine::Rect picture(-38, -90, 97, 97);
    const engine::Rect screen(0, 0, 400, 200);
    const engine::Rect plate(2, 2, 396, 196);
    const std::vector<engine::Rect> label{{150, 85, 100, 30}};
    const HandPose laidOut{{280, 100}, 270};
    const HandPose pose = findClearHandPose(laidOut, picture, plate, plate, {}, {}, screen, true, {}, label);
    EXPECT_EQ(pose, laidOut) << "at " << pose.tip.x << "," << pose.tip.y << ", turned " << pose.rotation;
    for (const engine::Vec2 corner : getHandOutline(pose, picture)) {
        EXPECT_TRUE(screen.contains(corner)) << corner.x << "," << corner.y;
    }
}

// A button with a picture beside its words, binoculars at the left end of "Who's coming?": a hand that leaves the
// letters seen leaves the picture seen too, where it stands rather than in the face's middle.
TEST(HandPlacement, AHandLeavesThePictureBesideAButtonsWords) {
    const engine::Rect picture(-38, -90, 97, 97);
    const engine::Rect button(780, 335, 220, 76);
    const std::vector<engine::Rect> label{{862, 361, 120, 30}};
    const std::vector<engine::Rect> icon{{795, 355, 36, 36}};
    const HandPose laidOut{{820, 372}, 90};
    ASSERT_EQ(findClearHandPose(laidOut, picture, button, button, {}, {}, kScreen, true, {}, label),
              (HandPose{{786, 372}, 90}))
        << "words alone take it out to the edge, its turn kept";
    ASSERT_GT(getHandCoveredShare(laidOut, picture, icon.front()), 0.02f) << "though it lies over the picture";
    const HandPose pose = findClearHandPose(laidOut, picture, button, button, {}, {}, kScreen, true, {}, label, icon);
    EXPECT_LE(getHandCoveredShare(pose, picture, icon.front()), 0.02f) << "turned " << pose.rotation;
    EXPECT_LE(getHandCoveredShare(pose, picture, label.front()), 0.02f) << "turned " << pose.rotation;
    EXPECT_TRUE(button.contains(pose.tip));
}

// A round button with a tick in its middle, and nothing round it to keep clear of: a hand laid out with its finger on
// the tick, or on the picture round it, presses the rim instead, and leaves the tick and the picture seen.
TEST(HandPlacement, AHandPressesARoundButtonBesideItsMark) {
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

TEST(HandPlacement, AHandWithNoClearSideHidesTheLeastItCan) {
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
TEST(HandPlacement, AHandSlidesAlongAnEdgeWhereWordsHangOnItsMiddle) {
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
TEST(HandPlacement, AHandFacingAPointPressesFromItsSide) {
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
TEST(HandPlacement, AHandLiesOverTheBubbleRatherThanOverWords) {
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
TEST(HandPlacement, AHandPressesAFlagsPoleAndLeavesItsCloth) {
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
TEST(HandPlacement, ADragLeavesTheRowOfCardsTowardsThePlace) {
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

// A hand that drops a card on a stone pad presses it from its rim, whichever way it comes, straight or aslant, as the
// drag's own hand is turned: its fingertip on the pad near its edge and its palm beyond, so that the pad it asks for
// stays to be seen.
TEST(HandPlacement, ADropPressesAPadFromItsRim) {
    const engine::Rect picture(-38, -90, 97, 97);
    const engine::Rect pad(700, 300, 88, 48);
    for (const float rotation : {0.f, 90.f, 180.f, 270.f, 45.f, 135.f, 200.f, 225.f, 315.f}) {
        const HandPose pose{getDropAtRim(pad, rotation), rotation};
        const engine::Vec2 out = pose.tip - pad.center();
        const float fromMiddle = std::hypot(out.x / (pad.size.width / 2), out.y / (pad.size.height / 2));
        EXPECT_LT(fromMiddle, 1.f) << "turned " << rotation;
        EXPECT_GT(fromMiddle, 0.5f) << "turned " << rotation;
        EXPECT_LE(getHandCoveredShare(pose, picture, getMarkBox(pad)), 0.05f) << "turned " << rotation;
        EXPECT_LE(getHandCoveredShare(pose, picture, pad), 0.25f) << "turned " << rotation;
    }
}

} // namespace
