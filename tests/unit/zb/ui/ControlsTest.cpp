/*
 * Drives the toolkit's controls with simulated touches and time, and checks what they report and
 * how they lay themselves out. Observers and callbacks append words to one string, so a single
 * comparison covers which of them ran, how often and in what order. stroke() sends a whole touch
 * through the given points, while touch() sends one phase for tests that need something to happen
 * in between. step() advances time, which delayed calls and a draggable item's enabling wait for.
 */
#include "engine/audio/Audio.h"
#include "unit/zb/ui/ToolkitTest.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Button.h"
#include "zb/ui/DraggableItem.h"
#include "zb/ui/MenuItemTextBG.h"
#include "zb/ui/zbSlider.h"

#include <fmt/format.h>

#include <string_view>

namespace {

using namespace engine;
using ControlsTest = ToolkitTest;

constexpr auto kPicture = "images/ui/button_teal_normal.png"; // 220x76

TEST_F(ControlsTest, AMenuItemDelaysOnlyItsCallback) {
    std::string heard;
    const auto item = zbMenuItem::create(kPicture, [&](Ref*) { heard += "callback"; });
    item->observerClick.add(1, [&] { heard += "click,"; });
    item->setSound("");
    item->setDelayOnActivate(0.5f);
    _screen->addChild(item);

    item->activate();
    step(0.4f);
    // At 0.4 of the 0.5 seconds only the click observer has been told; it does not wait for the
    // delay.
    EXPECT_EQ(heard, "click,");
    step(0.2f);
    EXPECT_EQ(heard, "click,callback");

    // The delayed call takes the callback that the button has when the delay is over.
    item->setCallback(nullptr);
    item->activate();
    item->setCallback([&](Ref*) { heard += ",later"; });
    step(0.6f);
    // The observer's "click," follows the first callback directly, and the new callback brings a
    // comma of its own, hence the two in a row.
    EXPECT_EQ(heard, "click,callbackclick,,later");
}

TEST_F(ControlsTest, AMenuItemsCaptionFitsItsPictureAndOutlivesIt) {
    const auto item = zbMenuItem::create(kPicture, kPicture, "", "A caption that is long enough", nullptr);
    Text* caption = item->getLabelNormal();
    // The long caption is scaled down to 0.8 of the picture's width: 220 * 0.8 = 176.
    EXPECT_NEAR(caption->getBoundingBox().size.width, 176, 0.1f);

    item->setImageSize({320, 76});
    // Changing the picture must carry the same caption node over, because callers may still hold
    // the pointer.
    item->setImageNormal("images/ui/button_red_normal.png");
    EXPECT_EQ(item->getChildByPath("normal/text"), caption);
    // The rectangle is centred on the item's origin, so it starts at minus half of 320x76, while
    // the caption sits at plus half, measured from the picture's corner.
    EXPECT_EQ(item->rect(), Rect(-160, -38, 320, 76));
    EXPECT_EQ(caption->getPosition(), Vec2(160, 38));

    item->setText("");
    EXPECT_FALSE(caption->isVisible());
}

TEST_F(ControlsTest, ATextButtonsBackgroundFollowsItsText) {
    const auto item = MenuItemTextBG::create("A", {1, 0, 0, 0.5f}, kWhite, nullptr);
    // The text grows after creation, so a background sized only once would be too small.
    item->setText("A longer text");
    EXPECT_EQ(item->getBG()->getBoundingBox().size, item->getText()->getContentSize());
}

TEST_F(ControlsTest, AButtonClicksAloudUnlessTheClickIsSimulated) {
    // Silent audio still lists the effects as playing, which lets the test count them.
    audio().setSilent(true);
    int clicks = 0;
    const auto button = ::Button::create();
    button->loadTextureNormal(kPicture);
    button->setClickCallback([&](Ref*) { ++clicks; });
    _screen->addChild(button);

    button->simulateClick();
    EXPECT_EQ(AudioEngine::shared().getPlayingEffects().size(), 0u);
    stroke({{10, 10}});
    EXPECT_EQ(AudioEngine::shared().getPlayingEffects().size(), 1u);
    // Both clicks reach the callback, though only the touch made a sound.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ASliderCutsFractionsButGivesBackWhatItShowed) {
    const auto slider = zbSlider::create();
    slider->setProgress(0.999f);
    EXPECT_EQ(slider->getPercent(), 99);
    for (int percent = 0; percent <= 100; ++percent) {
        // A float often cannot hold a hundredth exactly: 0.29 is stored as about 0.28999999, and
        // cutting a hundred times that could give 28. Every whole percent therefore has to survive
        // the round trip.
        slider->setPercent(percent);
        slider->setProgress(slider->getProgress());
        EXPECT_EQ(slider->getPercent(), percent);
    }
}

class DraggableItemTest : public ToolkitTest {
protected:
    DraggableItemTest() {
        _item->setContentSize({100, 100});
        _item->setPosition(100, 100);
        _item->observerTap.add(1, [this](DraggableItem*) { _heard += "tap "; });
        _item->observerDragEnded.add(1, [this](DraggableItem*, Vec2) { _heard += "drop "; });
        _screen->addChild(_item);
        // This only asks for enabling; the item takes touches after the next step().
        _item->setEnabled(true, false);
    }

    IntrusivePtr<DraggableItem> _item = DraggableItem::create();
    std::string _heard;
};

TEST_F(DraggableItemTest, IsEnabledAFrameLaterAndDragsFromFifteenPoints) {
    // Sent before the first step, so it must leave no "tap" in the string.
    stroke({{100, 100}});
    step();
    // 14 points are still a tap, and 15 make a drag. The item must start the second stroke from
    // 100 to end at 115.
    stroke({{100, 100}, {114, 100}});
    stroke({{100, 100}, {115, 100}});
    EXPECT_EQ(_heard, "tap drop ");
    EXPECT_EQ(_item->getPosition(), Vec2(115, 100));
}

TEST_F(DraggableItemTest, RefusesASecondFinger) {
    step();
    touch(TouchPhase::Began, {100, 100}, 1);
    touch(TouchPhase::Moved, {130, 100}, 1);
    // Comes while finger 1 is dragging; if it were accepted, a "tap" would be heard before the
    // drop.
    stroke({{90, 90}});
    touch(TouchPhase::Ended, {130, 100}, 1);
    EXPECT_EQ(_heard, "drop ");
    EXPECT_EQ(_item->getLocalZOrder(), 0);
}

TEST_F(DraggableItemTest, TakesTouchesAgainAfterBeingCoveredInMidDrag) {
    step();
    touch(TouchPhase::Began, {100, 100});
    const auto dialog = Layer::create();
    // The layer has to arrive between the two phases, so that the item misses the end of its
    // touch. It must not stay held by that touch, or the tap below would be refused.
    _scene->pushLayer(dialog);
    touch(TouchPhase::Ended, {100, 100});
    dialog->removeFromParent();

    stroke({{100, 100}});
    EXPECT_EQ(_heard, "tap ");
    EXPECT_EQ(_item->getLocalZOrder(), 0);
}

TEST_F(DraggableItemTest, AnOwnerMayTakeATouchThatSetsOffSidewaysAsASweep) {
    const struct {
        const char* what;
        bool enabled;
        bool takes;
        std::vector<Vec2> stroke;
        const char* heard;
    } cases[] = {
        {"across", true, true, {{100, 100}, {125, 104}, {160, 100}}, "began 25 moved 60 ended 60 "},
        {"at a slant", true, true, {{100, 100}, {120, 115}, {160, 100}}, "drop "},
        {"declined", true, false, {{100, 100}, {125, 104}, {160, 100}}, "began 25 drop "},
        {"disabled, across", false, true, {{100, 100}, {125, 104}, {160, 100}}, "began 25 moved 60 ended 60 "},
        {"disabled, a tap", false, true, {{100, 100}}, ""},
    };
    for (const auto& [what, enabled, takes, points, heard] : cases) {
        _heard.clear();
        // An earlier row may have dragged the item away.
        _item->setPosition(100, 100);
        _item->setEnabled(enabled, false);
        // "takes" is copied because the item keeps the function beyond this turn of the loop.
        _item->setSweepFunction([&, takes](DraggableItem::Sweep phase, Vec2 offset) {
            constexpr const char* kPhases[] = {"began", "moved", "ended"};
            _heard += fmt::format("{} {:.0f} ", kPhases[static_cast<int>(phase)], offset.x);
            return takes;
        });
        step();
        stroke(points);
        EXPECT_EQ(_heard, heard) << what;
        EXPECT_EQ(_item->getLocalZOrder(), 0) << what;
        // Picks the rows where the owner took the sweep, in which the item must not move. The
        // declined row has the same beginning but never reaches "moved".
        if (std::string_view(heard).starts_with("began 25 moved")) {
            EXPECT_EQ(_item->getPosition(), Vec2(100, 100)) << what;
        }
    }
}

} // namespace
