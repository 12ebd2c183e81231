/*
 * Counts four seconds of real time down on a panel laid over the running scene, and reports once
 * whether they ran out or were cut short. play() builds the panel and fills in its texts before it
 * shows it and calls onStarted. From then on update() redraws the time left until the clock
 * reaches _endTime. Running out and closing early both end in finish().
 */
#include "desktop/Intermission.h"

#include "engine/base/Clock.h"
#include "engine/render/ProgressTimer.h"
#include "engine/scene/Director.h"
#include "meta/daily/DailyReward.h"
#include "platform/RewardedVideo.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"

#include <cmath>

namespace {

constexpr double kSeconds = 4;
// Above all of a scene, and below message boxes.
constexpr float kGlobalZ = 1e8f;

void liftAboveScene(engine::Node& node) {
    node.setGlobalZOrder(kGlobalZ);
    for (const auto& child : node.getOwnChildren()) {
        liftAboveScene(*child);
    }
}

} // namespace

void Intermission::play(const std::function<void()>& onStarted, std::function<void(bool)> onFinished) {
    const auto panel = engine::create<Intermission>();
    panel->_onFinished = std::move(onFinished);
    panel->_endTime = engine::monotonicSeconds() + kSeconds;
    panel->load("ini/desktop/intermission.xml");
    panel->nameReward(RewardedVideo::offeredReward());
    panel->showTimeLeft(kSeconds);
    panel->blockInput();
    panel->scheduleUpdate();
    // Coming back to the foreground resumes all audio.
    panel->_onForeground = {"appWillEnterForeground", [] { AudioEngine::shared().pauseBackgroundMusic(); }};
    // Comes after load(), since it walks the children that exist at this moment; one added later
    // would keep its own global order.
    liftAboveScene(*panel);
    engine::director().getOverlay().addChild(panel);
    onStarted();
}

void Intermission::update(float) {
    const double secondsLeft = std::max(_endTime - engine::monotonicSeconds(), 0.0);
    showTimeLeft(secondsLeft);
    if (secondsLeft == 0) {
        finish(true);
    }
}

void Intermission::blockInput() {
    const auto touches = engine::make<engine::TouchListener>();
    touches->swallowsTouches = true;
    touches->onBegan = [](engine::Touch&) { return true; };
    engine::events().add(touches, this);

    const auto mouse = engine::make<engine::MouseListener>();
    mouse->onDown = mouse->onMove = mouse->onScroll = &engine::PassingEvent::stopPropagation;
    engine::events().add(mouse, this);
}

// Skipping gives the reward up, so the player should know what he would be giving up.
void Intermission::nameReward(const std::string& reward) {
    if (auto* hint = getPart<Text>("window/hint"); hint && !reward.empty()) {
        hint->setVerbatim(formatText(Language::shared().string("intermission_reward"), reward));
    }
}

void Intermission::showTimeLeft(double seconds) {
    if (auto* fill = getPart<engine::ProgressTimer>("window/bar/fill")) {
        // The bar fills as the time runs out: with 3 of the 4 seconds left it stands at 25, with
        // none left at 100.
        fill->setPercentage(static_cast<float>(100 * (1 - seconds / kSeconds)));
    }
    // Rounded up, so 3.2 seconds count as 4, and zero appears only when the time is up.
    if (auto* text = getPart<Text>("window/bar/text")) {
        // A bare number would not say what it counts.
        const std::string left = daily::countdownText(static_cast<int>(std::ceil(seconds)));
        text->setVerbatim(formatText(Language::shared().string("intermission_left"), left));
    }
}

void Intermission::finish(bool completed) {
    // Taking the callback out first leaves _onFinished empty, so a second call does nothing, even
    // one made during the lines below. The base class's disappearance() is named outright, because
    // the override would only lead back here.
    if (const auto onFinished = std::exchange(_onFinished, nullptr)) {
        unscheduleUpdate();
        _onForeground = {};
        LayerExt::disappearance();
        onFinished(completed);
    }
}
