#include "battle/scene/OpponentViewPlacer.h"
#include "meta/tutorial/Tutorial.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using engine::Rect;

namespace {

constexpr engine::Size kScreen{1366, 768};
// A framed field of 1366x768 with a name plate over its top edge.
const Rect kView{-32, -32, 1430, 887};
constexpr float kTop = 660;

} // namespace

// The view takes the largest size at which a corner under the score bar is clear, the right ones first, and where
// nothing is clear it takes the smallest size where it covers least.
TEST(OpponentViewPlacer, TakesTheLargestClearCorner) {
    const Rect topRight{1000, 400, 366, 260};
    const Rect road{900, 0, 100, 768};
    const Rect left{0, 0, 500, 768};
    const Rect everywhere{0, 0, 1366, 768};
    const struct {
        const char* what;
        std::vector<Rect> keepClear;
        float scale;
        float minX, minY;
        bool clear;
    } cases[] = {
        {"nothing in the way", {}, 0.4f, 786, 305, true},
        {"the gate at the top right", {topRight}, 0.4f, 786, 8, true},
        {"a road near the right edge", {road, left}, 0.24f, 1015, 447, true},
        {"the field everywhere", {everywhere}, 0.18f, 1101, 500, false},
    };
    for (const auto& [what, keepClear, scale, minX, minY, clear] : cases) {
        const auto placement = OpponentViewPlacer::choose(kScreen, kView, kTop, keepClear);
        EXPECT_NEAR(placement.scale, scale, 0.001f) << what;
        EXPECT_NEAR(placement.box.minX(), minX, 1) << what;
        EXPECT_NEAR(placement.box.minY(), minY, 1) << what;
        EXPECT_EQ(placement.covered == 0, clear) << what;
        // The layer scales about the screen's middle: its view box lands where the placement says.
        const float left = placement.position.x + 683 + placement.scale * (kView.minX() - 683);
        const float bottom = placement.position.y + 384 + placement.scale * (kView.minY() - 384);
        EXPECT_NEAR(left, placement.box.minX(), 0.01f) << what;
        EXPECT_NEAR(bottom, placement.box.minY(), 0.01f) << what;
    }
}

// A hint's bubble that stands beside the view keeps clear too: below the top corner's view where there is room, else
// to its side, and the view goes to another corner where both are clear.
TEST(OpponentViewPlacer, KeepsRoomForABubbleBesideIt) {
    const engine::Size bubble{340, 124};
    const Rect belowTheCorner{700, 120, 666, 180};
    const Rect besideTheCorner{350, 394, 436, 300};
    const struct {
        const char* what;
        std::vector<Rect> keepClear;
        bool sideways;
        float minX, minY;
    } cases[] = {
        {"room below", {}, false, 1018, 155},
        {"the field below the view", {belowTheCorner}, true, 420, 536},
        {"the field below and beside the top right corner", {belowTheCorner, besideTheCorner}, false, 8, 389},
    };
    for (const auto& [what, keepClear, sideways, minX, minY] : cases) {
        const auto placement = OpponentViewPlacer::choose(kScreen, kView, kTop, keepClear, bubble);
        EXPECT_EQ(placement.covered, 0) << what;
        EXPECT_EQ(placement.sideways, sideways) << what;
        const Rect place = Tutorial::placeBeside(placement.box, bubble, kScreen, placement.sideways).bubble;
        EXPECT_NEAR(place.minX(), minX, 1) << what;
        EXPECT_NEAR(place.minY(), minY, 1) << what;
    }
}

// The name plate looks the same at every size of the view: larger where the view is small, smaller where it is large.
TEST(OpponentViewPlacer, KeepsTheNameOfOneSizeAtEveryScale) {
    const auto view = engine::Node::create();
    const auto plate = engine::Node::create();
    plate->setName("nameplate");
    view->addChild(plate);
    for (const float scale : {0.18f, 0.4f, 0.3f, 0.24f, 0.18f}) {
        OpponentViewPlacer::keepNameReadable(*view, scale);
        EXPECT_NEAR(plate->getScale() * scale, 0.3f, 0.001f) << scale;
    }
}

// From one look to the next the view stands still: something in its way for a moment does not move it, nor does a
// better corner until it has stayed the better one for a second; what comes to lie under it, or a screen of another
// shape, moves it at once.
TEST(OpponentViewPlacer, StandsStillUnlessItMustMove) {
    const Rect topRight{1000, 400, 366, 260};
    constexpr engine::Size kNarrow{1024, 768};
    const struct {
        const char* what;
        engine::Size screen;
        std::vector<Rect> keepClear;
        float scale, minX, minY;
    } looks[] = {
        {"the first look", kScreen, {}, 0.4f, 786, 305},
        {"the gate comes under it", kScreen, {topRight}, 0.4f, 786, 8},
        {"the gate is gone, one look", kScreen, {}, 0.4f, 786, 8},
        {"two", kScreen, {}, 0.4f, 786, 8},
        {"three", kScreen, {}, 0.4f, 786, 8},
        {"four", kScreen, {}, 0.4f, 786, 8},
        {"five looks, a second: it goes back", kScreen, {}, 0.4f, 786, 305},
        {"a narrower screen", kNarrow, {}, 0.4f, 444, 305},
    };
    OpponentViewPlacer::Steady steady;
    for (const auto& [what, screen, keepClear, scale, minX, minY] : looks) {
        const auto placement = steady.settle(screen, kView, kTop, keepClear);
        EXPECT_NEAR(placement.scale, scale, 0.001f) << what;
        EXPECT_NEAR(placement.box.minX(), minX, 1) << what;
        EXPECT_NEAR(placement.box.minY(), minY, 1) << what;
    }
}

// A hint that is due to stand beside the view has its room from the first look: the view stands where it will stand
// beside the bubble, and stays there while the hint is up and long after it has closed.
TEST(OpponentViewPlacer, KeepsRoomForADueHintBeforeAndAfterIt) {
    const engine::Size bubble{340, 124};
    const std::vector<Rect> keepClear{{700, 120, 666, 180}, {350, 394, 436, 300}};
    const auto beside = OpponentViewPlacer::choose(kScreen, kView, kTop, keepClear, bubble);
    const auto alone = OpponentViewPlacer::choose(kScreen, kView, kTop, keepClear);
    ASSERT_GT(alone.box.origin.distanceSquared(beside.box.origin) + std::abs(alone.scale - beside.scale), 1);

    const struct {
        const char* what;
        std::optional<engine::Size> shown;
    } looks[] = {
        {"before the hint", {}},
        {"the hint opens", bubble},
        {"it is read", bubble},
        {"it closes", {}},
        {"two looks on", {}},
        {"three", {}},
        {"four", {}},
        {"five", {}},
        {"six", {}},
    };
    OpponentViewPlacer::Steady steady;
    steady.keepRoomFor(bubble);
    for (const auto& [what, shown] : looks) {
        const auto placement = steady.settle(kScreen, kView, kTop, keepClear, shown);
        EXPECT_NEAR(placement.scale, beside.scale, 0.001f) << what;
        EXPECT_NEAR(placement.box.minX(), beside.box.minX(), 1) << what;
        EXPECT_NEAR(placement.box.minY(), beside.box.minY(), 1) << what;
        EXPECT_EQ(placement.sideways, beside.sideways) << what;
    }
}
