/*
 * Checks how a large view is moved and zoomed inside a fixed window by touches, the pointer near
 * an edge, the wheel and the arrow keys. The fixture sets a window of 1000 by 800 over content of
 * 2000 by 1000, and the expected numbers follow from those sizes. Touches are handed to the
 * scroller directly, while mouse and key input goes through the event dispatcher, so the key tests
 * call initKeyboardListener() first. Movement that takes time is played out with step() before a
 * position is read.
 */
#include "zb/ui/Scroller.h"

#include "engine/actions/Moves.h"
#include "engine/base/Scheduler.h"
#include "unit/zb/ui/ToolkitTest.h"
#include "zb/ui/MouseHoverScroll.h"

#include <functional>

namespace {

using namespace engine;

class ScrollerTest : public ToolkitTest {
protected:
    ScrollerTest() {
        _scroller->setVisibled({1000, 800});
        _scroller->setContent({2000, 1000});
        _scroller->enableScroller(true);
        _screen->addChild(_scroller);
    }

    IntrusivePtr<Scroller> _scroller = Scroller::create();
};

TEST_F(ScrollerTest, KeepsTheViewCoveredAndCentresWhatCannotCoverIt) {
    // At scale 1 the position can run from -1000 to 0 across and from -200 to 0 upward. The
    // smallest scale that covers the window is the larger of 1000 / 2000 and 800 / 1000, which is
    // 0.8.
    EXPECT_EQ(_scroller->fitPosition({-5000, 50}), Vec2(-1000, 0));
    EXPECT_FLOAT_EQ(_scroller->fitScale(0.1f), 0.8f);
    _scroller->setScale(0.5f);
    // At half size the content is 1000 by 500: it just covers the width, which leaves x only 0,
    // and stands in the middle of the height at (800 - 500) / 2 = 150.
    EXPECT_EQ(_scroller->fitPosition({-5000, 50}), Vec2(0, 150));
}

TEST_F(ScrollerTest, APanIsATapUpToFiftyPoints) {
    for (const float distance : {50.f, 51.f}) {
        const auto finger = make<Touch>(0, Vec2(500, 400));
        _scroller->touchesBegan({finger});
        finger->moveTo({500 - distance, 400});
        _scroller->touchesMoved({finger});
        // touchesEnded() answers whether the touch was a pan, so a caller can treat false as a
        // tap; 50 points is still a tap and 51 is not.
        EXPECT_EQ(_scroller->touchesEnded({finger}), distance > 50);
    }
}

TEST_F(ScrollerTest, APinchZoomsAboutItsMiddleAndLeavesOneFingerPanning) {
    const auto left = make<Touch>(0, Vec2(450, 400));
    const auto right = make<Touch>(1, Vec2(550, 400));
    _scroller->touchesBegan({left, right});
    left->moveTo({400, 400});
    right->moveTo({600, 400});
    EXPECT_TRUE(_scroller->touchesMoved({left, right}));
    _scroller->touchesEnded({left});
    right->moveTo({610, 400});
    _scroller->touchesMoved({right});
    step();

    EXPECT_EQ(_scroller->getScale(), 2);
    // The fingers go from 100 to 200 apart, so the scale doubles. Keeping the point under (500,
    // 400) in place gives 500 - 2 * 500 = -500 and 400 - 2 * 400 = -400, and the remaining finger
    // then adds 10 to x.
    EXPECT_EQ(_scroller->getPosition(), Vec2(-490, -400));
}

TEST_F(ScrollerTest, DriftsFasterTheNearerThePointerIsToTheEdge) {
    const auto map = Node::create();
    map->setContentSize({3000, 400});
    MouseHoverScroll& hover = MouseHoverScroll::shared();
    hover.setNode(map);
    hover.setScroller(make<ScrollTouchInfo>());
    _scroller->enableMouseHover();

    events().dispatchMouseMove({1356, 400});
    hover.update(1);
    step(1);
    EXPECT_NEAR(_scroller->getPositionX(), -150, 0.1f);
    EXPECT_NEAR(map->getPositionX(), -270, 0.1f);
    // The drift is sideways here; y is (768 - 400) / 2 = 184, which centres the map's height in
    // 768.
    EXPECT_EQ(map->getPositionY(), 184);
}

// A press as short as a frame still moves the view by a step that the player sees; a hold pans on at speed, until the
// edge of the content.
TEST_F(ScrollerTest, ArrowKeysStepOnAPressAndPanWhileHeld) {
    _scroller->initKeyboardListener();
    const struct {
        KeyCode key;
        float heldSeconds;
        Vec2 panned;
    } cases[] = {
        {KeyCode::LeftArrow, 0, {-380, -100}},      {KeyCode::RightArrow, 0, {-620, -100}},
        {KeyCode::UpArrow, 0, {-500, -200}},        {KeyCode::DownArrow, 0, {-500, 0}},
        {KeyCode::RightArrow, 0.25f, {-680, -100}}, {KeyCode::LeftArrow, 1, {0, -100}},
    };
    for (const auto& [key, heldSeconds, panned] : cases) {
        _scroller->setPosition({-500, -100});
        events().dispatchKey(key, true);
        step(heldSeconds);
        events().dispatchKey(key, false);
        // Lets the step of a short press play out after the key is up, before the position is
        // read.
        step(1);
        EXPECT_NEAR(_scroller->getPositionX(), panned.x, 0.5f) << int(key) << " held " << heldSeconds;
        EXPECT_NEAR(_scroller->getPositionY(), panned.y, 0.5f) << int(key) << " held " << heldSeconds;
    }
}

// The battle's fast mode speeds up its clock, not the player's hand.
TEST_F(ScrollerTest, ArrowKeysPanAtThePlayersPaceInFastMode) {
    _scroller->initKeyboardListener();
    _scroller->setPosition({-500, -100});
    scheduler().setTimeScale(2);
    events().dispatchKey(KeyCode::RightArrow, true);
    step(0.25f);
    events().dispatchKey(KeyCode::RightArrow, false);
    step(1);
    scheduler().setTimeScale(1);
    // The same 180 points as a quarter of a second gives at normal speed; panning by the scaled
    // clock would go further.
    EXPECT_NEAR(_scroller->getPositionX(), -680, 0.5f);
}

// Letting go of one key of an axis while its other is held leaves the other panning.
TEST_F(ScrollerTest, TheOtherArrowKeyOfAnAxisPansOn) {
    _scroller->initKeyboardListener();
    _scroller->setPosition({-500, -100});
    events().dispatchKey(KeyCode::LeftArrow, true);
    events().dispatchKey(KeyCode::RightArrow, true);
    events().dispatchKey(KeyCode::LeftArrow, false);
    step(0.5f);
    // Half a second at 720 a second is 360, all of it to the right: the released left key neither
    // stops the pan nor pulls against it.
    EXPECT_NEAR(_scroller->getPositionX(), -860, 0.5f);
    events().dispatchKey(KeyCode::RightArrow, false);
}

// A fly-over runs as an action on the view; the player's own pan, zoom or keys end it where it is.
TEST_F(ScrollerTest, ThePlayerTakesTheViewOverFromAMoveOfItsOwn) {
    _scroller->initKeyboardListener();
    const std::function<void()> steers[] = {
        [this] {
            const auto finger = make<Touch>(0, Vec2(500, 400));
            _scroller->touchesBegan({finger});
            finger->moveTo({520, 400});
            _scroller->touchesMoved({finger});
            _scroller->touchesEnded({finger});
        },
        [] {
            events().dispatchMouseScroll({0, 1}, {500, 400});
        },
        [] {
            events().dispatchKey(KeyCode::UpArrow, true);
            events().dispatchKey(KeyCode::UpArrow, false);
        },
    };
    for (const auto& steer : steers) {
        // The wheel case changes the zoom, so scale and position are both put back before the next
        // move starts.
        _scroller->setScrollScale(1);
        _scroller->setPosition({0, 0});
        _scroller->runAction(make<MoveTo>(2, Vec2(-1000, 0)));
        step(0.5f);
        steer();
        step(0.3f);
        const Vec2 taken = _scroller->getPosition();
        // The move covers 500 points a second and has been running for half a second when the
        // player steps in. These two seconds are longer than what was left of it, so a move still
        // alive would carry the view on to -1000.
        step(2);
        EXPECT_EQ(_scroller->getPosition(), taken);
        EXPECT_GT(taken.x, -500);
    }
}

} // namespace
