/*
 * Checks buttons, images, layouts, sliders and scroll views by their visible state and by the
 * events they report. Widgets are placed on a running scene where they need touches or frames, and
 * expected positions follow from the sizes of the blank pictures.
 */
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

#include "WidgetStage.h"

using namespace engine;
using testing::ElementsAre;

using WidgetTest = WidgetStage;

TEST_F(WidgetTest, AButtonClicksOnlyWhenReleasedOnIt) {
    const auto panel = place(ui::Layout::create(), {0, 0});
    const auto button = place(ui::Button::create(picture(100, 40), picture(98, 38)), {100, 100}, panel);
    std::string heard;
    // The event type picks the letter: b for began, m for moved, e for ended, c for cancelled. The
    // first touch gives "bmc" as it ends off the button, the tap gives "be" and the click "!".
    button->setTouchCallback([&](Ref*, ui::Widget::TouchEventType type) { heard += "bmec"[static_cast<int>(type)]; });
    button->setClickCallback([&](Ref*) { heard += '!'; });
    button->setPressedActionEnabled(true);
    // The zoom is added to the scale of 1, so a pressed button shrinks to 0.9.
    button->setZoomScale(-0.1f);

    press({100, 100});
    step(10);
    EXPECT_TRUE(button->getPressedSprite()->isVisible());
    EXPECT_FLOAT_EQ(button->getPressedSprite()->getScale(), 0.9f);
    moveTo({300, 100});
    step(10);
    EXPECT_TRUE(button->getNormalSprite()->isVisible());
    EXPECT_FLOAT_EQ(button->getNormalSprite()->getScale(), 1);
    release({300, 100});
    tap({100, 100});
    EXPECT_EQ(std::exchange(heard, {}), "bmcbe!");

    // A disabled parent silences its children, so this tap leaves no letter. Disabling the button
    // in mid-touch turns the end into a cancel.
    panel->setEnabled(false);
    tap({100, 100});
    panel->setEnabled(true);
    press({100, 100});
    button->setEnabled(false);
    release({100, 100});
    EXPECT_EQ(heard, "bc");
}

TEST_F(WidgetTest, KeepsASizeThatItWasGiven) {
    const auto image = ui::ImageView::create(picture(10, 20));
    EXPECT_EQ(image->getContentSize(), Size(10, 20));
    image->setContentSize({50, 60});
    // The size set by hand outranks that of the new picture, so the sprite is stretched from 30x30
    // to 50x60.
    image->loadTexture(picture(30, 30));
    EXPECT_EQ(image->getSprite()->getBoundingBox(), Rect(0, 0, 50, 60));
}

TEST_F(WidgetTest, ARowMakesRoomWhenATextGrows) {
    const auto row = place(ui::Layout::create(), {0, 0});
    row->setLayoutType(ui::Layout::Type::Horizontal);
    const auto price = place(ui::Text::create("5", "", 20.f), {}, row);
    const auto coin = place(ui::ImageView::create(picture(30, 30)), {}, row);
    // No layout call follows: the longer text alone must push the coin along.
    price->setString("5000");
    EXPECT_NEAR(coin->getBoundingBox().minX(), price->getContentSize().width, 0.01);
    EXPECT_NEAR(coin->getPositionY(), price->getPositionY(), 0.01);
    row->fitToChildren();
    EXPECT_NEAR(row->getContentSize().width, price->getContentSize().width + 30, 0.01);

    row->setLayoutType(ui::Layout::Type::Vertical);
    row->fitToChildren();
    // The first child is on top and y grows upwards, so the price stands on the coin's height of
    // 30 and the coin at the origin.
    EXPECT_NEAR(price->getBoundingBox().minY(), 30, 0.01);
    EXPECT_NEAR(coin->getBoundingBox().origin.length(), 0, 0.01);
}

TEST_F(WidgetTest, ASliderFollowsTheTouchAndTellsOfEachChangeOnce) {
    const auto slider = place(ui::Slider::create(), {200, 100});
    slider->loadBarTexture(picture(200, 10));
    slider->loadBallTextureNormal(picture(40, 40));
    std::vector<int> heard;
    slider->setEventCallback([&](Ref*, ui::Slider::EventType type) {
        if (type == ui::Slider::EventType::PercentageChanged) {
            heard.push_back(slider->getPercent());
        }
    });
    // The value is clamped to 100, and a change made from code is not reported: 100 is missing
    // from what was heard.
    slider->setPercent(150);
    EXPECT_EQ(slider->getPercent(), 100);

    press({310, 115}); // on the ball, off the bar
    // The bar runs from x = 100 to 300, so 250 gives 150 / 200 = 75. At 250.2 the percentage is
    // still 75 and is not told again, and -50 is clamped to 0. The height of the finger does not
    // matter once the ball is held.
    for (const float x : {250.f, 250.2f, -50.f}) {
        moveTo({x, 400});
    }
    release({-50, 400});
    // The ball now sits at x = 100 and the bar is only 10 high, so this tap misses both. The next
    // one hits the bar at 40 / 200 = 20.
    tap({200, 115});
    tap({140, 100});
    EXPECT_THAT(heard, ElementsAre(75, 0, 20));
}

class ScrollViewTest : public WidgetStage {
protected:
    ScrollViewTest() {
        _view->setInnerContainerSize({0, 1000});
        _view->setContentSize({200, 200});
    }
    // Distance from the top. The content is 1000 high in a view of 200, so its top shows at y =
    // -800, which gives 0, and its bottom at y = 0, which gives 800. Pulled past the top, it is
    // negative.
    float scrolled() const { return _view->getInnerContainerPosition().y + 800; }

    IntrusivePtr<ui::ScrollView> _view = place(ui::ScrollView::create(), {100, 100});
};

TEST_F(ScrollViewTest, ADragTakesTheTouchFromAButtonAndClippedButtonsAreOutOfReach) {
    // Without inertia the content moves exactly as far as the finger does.
    _view->setInertiaScrollEnabled(false);
    const auto button = place(ui::Button::create(picture(100, 40)), {100, 950}, _view);
    EXPECT_EQ(button->getParent(), _view->getInnerContainer());
    int clicks = 0;
    button->setClickCallback([&](Ref*) { ++clicks; });

    for (const bool swallows : {true, false}) {
        button->setSwallowTouches(swallows);
        _view->setInnerContainerPosition({0, -800});
        clicks = 0;
        // A move of (3, 4) is only 5 long, too short to count as scrolling, so the button still
        // gets its click.
        drag({200, 250}, {203, 254});
        EXPECT_EQ(clicks, 1);
        drag({200, 250}, {230, 350});
        step(30);
        EXPECT_NEAR(scrolled(), 100, 0.01);
        EXPECT_EQ(_view->getInnerContainerPosition().x, 0);
        // The button went up by 100 with the content, from y = 250 to 350, beyond the view's upper
        // edge at 300, so it cannot be touched there.
        tap({200, 350});
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(ScrollViewTest, GlidesBouncesAndTurnsWithTheWheel) {
    drag({200, 120}, {200, 220});
    step(200);
    EXPECT_GT(scrolled(), 200);
    // The pointer is outside the view, so this turn of the wheel must not carry the content
    // further down.
    events().dispatchMouseScroll({0, -50}, {500, 500});
    EXPECT_LT(scrolled(), 400);
    events().dispatchMouseScroll({0, 50}, {200, 200});
    EXPECT_EQ(scrolled(), 0);

    drag({200, 280}, {200, 180});
    EXPECT_EQ(scrolled(), 0);
    // Only with bounce on can the content be pulled past its top; it then has to return to exactly
    // 0 by itself.
    _view->setBounceEnabled(true);
    drag({200, 280}, {200, 180});
    EXPECT_LT(scrolled(), -20);
    step(90);
    EXPECT_EQ(scrolled(), 0);
}
