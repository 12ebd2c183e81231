/*
 * Adapts the engine's slider, which counts in whole per cent, to a value from 0 to 1 and to a
 * callback that hears only changes of that value.
 */
#include "zb/ui/zbSlider.h"

bool zbSlider::init(const std::string& bar, const std::string& progressBar, const std::string& ballNormal,
                    const std::string& ballPressed, const std::string& ballDisabled, Callback callback) {
    if (!Slider::init()) {
        return false;
    }
    setCallback(std::move(callback));
    setBarTexture(bar);
    setProgressBarTexture(progressBar);
    setSlidBallTextureNormal(ballNormal);
    setSlidBallTexturePressed(ballPressed);
    setSlidBallTextureDisabled(ballDisabled);
    return true;
}

void zbSlider::setProgress(float progress) {
    // 0.53f is a hair under 0.53: without this, a value that is saved and shown again would creep downwards.
    constexpr float kRoundingSlack = 1e-3f;
    // 0.53f * 100 comes to about 52.999996, which the cast alone would cut to 52. Real fractions
    // are still cut: 0.537 gives 53.
    setPercent(static_cast<int>(progress * 100 + kRoundingSlack));
}

void zbSlider::setCallback(Callback callback) {
    setEventCallback([this, callback = std::move(callback)](engine::Ref*, EventType type) {
        // Other slider events are dropped, and an empty callback is allowed.
        if (type == EventType::PercentageChanged && callback) {
            callback(this);
        }
    });
}
