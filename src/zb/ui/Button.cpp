/*
 * Sets up the engine's button in init() with part names, a press effect and a default sound, and
 * lets code trigger its click.
 */
#include "zb/ui/Button.h"

#include "zb/ui/AudioEngine.h"

namespace {

// Negative, so that a press shrinks the button.
constexpr float kPressZoom = -0.1f;

} // namespace

bool Button::init() {
    if (!engine::ui::Button::init()) {
        return false;
    }
    getNormalSprite()->setName("normal");
    getPressedSprite()->setName("selected");
    getDisabledSprite()->setName("disabled");
    setZoomScale(kPressZoom);
    setPressedActionEnabled(true);
    setSoundOnClick("audio/sound/button.mp3");
    return true;
}

engine::Node* Button::getChildByName(std::string_view name) const {
    if (name == "text" && getTitleLabel()) {
        return getTitleLabel();
    }
    return engine::ui::Button::getChildByName(name);
}

void Button::setSoundOnClick(const std::string& sound) {
    setTouchCallback([sound](engine::Ref*, TouchEventType type) {
        // Plays on release only, so a cancelled touch is silent; playEffect() ignores an empty
        // path.
        if (type == TouchEventType::Ended) {
            AudioEngine::shared().playEffect(sound);
        }
    });
}

void Button::simulateClick() {
    // The callback may remove the button, or replace itself.
    const IntrusivePtr<Button> keepAlive(this);
    // Holds its own copy, which lasts until the call returns.
    if (const ClickCallback callback = getClickCallback()) {
        callback(this);
    }
}
