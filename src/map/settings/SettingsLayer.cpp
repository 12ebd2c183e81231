#include "map/settings/SettingsLayer.h"

#include "engine/scene/Director.h"
#include "map/settings/SettingControls.h"
#include "map/settings/SettingOptions.h"
#include "zb/ui/SmartScene.h"

void SettingsLayer::onLoaded() {
    BlurredLayer::onLoaded();
    setDisapparanceOnBackButton(true);
    _audio = {.music = findControls("music"), .sound = findControls("sound")};
    _audio.checkAudio();
}

void SettingsLayer::onEnter() {
    BlurredLayer::onEnter();
    // The options screen has sliders for the same volumes.
    _audio.checkAudio();
}

MenuCallback SettingsLayer::get_callback_by_description(const std::string& description) {
    if (MenuCallback callback = _audio.findCallback(description)) {
        return callback;
    }
    if (description == "more_settings") {
        return [this](engine::Ref*) { open(SettingOptions::create()); };
    }
    if (description == "help_hotkeys") {
        return [this](engine::Ref*) { open(SettingControls::create()); };
    }
    if (description == "exit") {
        return [](engine::Ref*) { engine::director().quit(); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

AudioControls::Channel SettingsLayer::findControls(const std::string& channel) {
    const std::string prefix = "pathto_" + channel;
    return {getPartByParam(prefix + "_on"), getPartByParam(prefix + "_off"),
            getPartByParam<zbSlider>(prefix + "_volume")};
}

void SettingsLayer::open(IntrusivePtr<engine::Layer> screen) {
    if (SmartScene* scene = getSmartScene()) {
        scene->pushLayer(std::move(screen));
    }
}
