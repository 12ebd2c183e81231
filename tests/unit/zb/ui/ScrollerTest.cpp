#include "zb/ui/Scroller.h"

#include "unit/zb/ui/ToolkitTest.h"
#include "zb/ui/MouseHoverScroll.h"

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
    EXPECT_EQ(_scroller->fitPosition({-5000, 50}), Vec2(-1000, 0));
    EXPECT_FLOAT_EQ(_scroller->fitScale(0.1f), 0.8f);
    _scroller->setScale(0.5f);
    EXPECT_EQ(_scroller->fitPosition({-5000, 50}), Vec2(0, 150));
}

TEST_F(ScrollerTest, APanIsATapUpToFiftyPoints) {
    for (const float distance : {50.f, 51.f}) {
        const auto finger = make<Touch>(0, Vec2(500, 400));
        _scroller->touchesBegan({finger});
        finger->moveTo({500 - distance, 400});
        _scroller->touchesMoved({finger});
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
    EXPECT_EQ(map->getPositionY(), 184);
}

TEST_F(ScrollerTest, ArrowKeysDriftWhileHeld) {
    _scroller->initKeyboardListener();
    _scroller->setPosition({-500, -100});
    const struct {
        KeyCode key;
        Vec2 drifted;
    } cases[] = {
        {KeyCode::LeftArrow, {-200, -100}},
        {KeyCode::RightArrow, {-800, -100}},
        {KeyCode::UpArrow, {-500, -200}},
        {KeyCode::DownArrow, {-500, 0}},
    };
    for (const auto& [key, drifted] : cases) {
        _scroller->setPosition({-500, -100});
        events().dispatchKey(key, true);
        step(1);
        events().dispatchKey(key, false);
        step(1);
        EXPECT_NEAR(_scroller->getPositionX(), drifted.x, 6) << int(key);
        EXPECT_NEAR(_scroller->getPositionY(), drifted.y, 6) << int(key);
    }
}

} // namespace
