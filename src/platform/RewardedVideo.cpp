#include "platform/RewardedVideo.h"

#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "platform/AdsPlugin.h"
#include "zb/nodes/LayerExt.h"

#include <utility>

namespace {

constexpr float kBlockSeconds = 10;
constexpr const char* kWaitingImage = "other::loading.png";

} // namespace

void RewardedVideo::show(LayerExt* screen, const std::string& place, ResultCallback onResult,
                         std::function<void()> onStarted) {
    std::string reward = std::exchange(_offer, {});
    if (isWaiting() && engine::monotonicSeconds() - _askedAt < kBlockSeconds) {
        return;
    }
    if (_waiting) {
        _waiting->cancel();
    }
    _waiting = this;
    _askedAt = engine::monotonicSeconds();
    _onResult = std::move(onResult);
    _onStarted = std::move(onStarted);
    _reward = std::move(reward);

    // All is set up before asking, since the answer can come at once, and be the end of this object.
    listen();
    if (screen) {
        block(*screen);
    }
    AdsPlugin::shared().showVideo(place);
}

void RewardedVideo::cancel() {
    if (!isWaiting()) {
        return;
    }
    _waiting = nullptr;
    _onStarted = nullptr;
    _onResult = nullptr;
    _reward.clear();
    _screen.reset();
    // Not at once: the scene may be in the middle of dropping the screen.
    if (const auto layer = std::exchange(_blockLayer, {}).lock(); layer && layer->getParent()) {
        layer->runAction(engine::make<engine::RemoveSelf>());
    }
}

// One lasting subscription serves all requests: one made inside a result callback would miss an answer given at once.
void RewardedVideo::listen() {
    static const Subscription started = AdsPlugin::shared().videoStartedObserver.subscribe([] {
        if (const auto onStarted = _waiting ? std::exchange(_waiting->_onStarted, nullptr) : nullptr) {
            onStarted();
        }
    });
    static const Subscription finished = AdsPlugin::shared().videoFinishedObserver.subscribe([](bool watched) {
        if (_waiting) {
            _waiting->finish(watched);
        }
    });
}

void RewardedVideo::block(LayerExt& screen) {
    if (!screen.getBlockLayer()) {
        screen.initBlockLayer(kWaitingImage);
    }
    _screen = &screen;
    _blockLayer = screen.getBlockLayer();
    screen.pushBlockLayer(true, kBlockSeconds);
}

void RewardedVideo::finish(bool watched) {
    // The callback may close the screen that owns this object.
    const auto screen = _screen.lock();
    const ResultCallback onResult = std::move(_onResult);
    cancel();
    if (screen) {
        screen->popBlockLayer();
    }
    if (onResult) {
        onResult(watched);
    }
}
