#include "map/settings/SettingOptions.h"

#include "engine/scene/Director.h"
#include "map/MapLayer.h"
#include "map/settings/VolumeSliders.h"
#include "playerdata/UserData.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbSlider.h"

namespace {

constexpr float kRebuildFadeSeconds = 0.4f;

} // namespace

bool SettingOptions::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    setDisapparanceOnBackButton(true);
    _languageShown = Language::shared().getCurrentId();
    load("ini/maings/setting_options.xml");
    uiInitialize();
    return true;
}

MenuCallback SettingOptions::get_callback_by_description(const std::string& description) {
    if (description == "callbackClose") {
        return [this](engine::Ref*) { disappearance(); };
    }
    if (description == "callbackSave") {
        return [this](engine::Ref*) { callbackSave(); };
    }
    if (description == "callbackSoundVolume") {
        return setSoundVolumeFromSlider;
    }
    if (description == "callbackMusicVolume") {
        return setMusicVolumeFromSlider;
    }
    if (description == "callbackFullscreen") {
        return [this](engine::Ref*) { fullscreenUpdate(!_fullscreen); };
    }
    if (description == "callbackNextLanguage") {
        return [](engine::Ref*) { Language::shared().setNext(); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

void SettingOptions::uiInitialize() {
    fullscreenUpdate(UserData::shared().get<bool>(fullscreenConfigKey, _fullscreen));
    if (auto* slider = getPart<zbSlider>("soundVolume")) {
        slider->setProgress(AudioEngine::shared().getSoundVolume());
    }
    if (auto* slider = getPart<zbSlider>("musicVolume")) {
        slider->setProgress(AudioEngine::shared().getMusicVolume());
    }
    // Given as a key, so that it follows the language while the rest of the screen waits to be built again.
    if (auto* label = getPartByParam<Text>("pathto_language_name")) {
        label->setString("language_name");
    }
}

void SettingOptions::fullscreenUpdate(bool on) {
    _fullscreen = on;
    if (Node* item = getPart("content/fullscreen_on")) {
        item->setVisible(on);
    }
    if (Node* item = getPart("content/fullscreen_off")) {
        item->setVisible(!on);
    }
    UserData::shared().write(fullscreenConfigKey, on);
    UserData::shared().save();
}

void SettingOptions::disappearance() {
    BlurredLayer::disappearance();
    if (Language::shared().getCurrentId() != _languageShown) {
        _languageShown = Language::shared().getCurrentId();
        engine::director().replaceScene(MapLayer::scene(), kRebuildFadeSeconds);
    }
}

void SettingOptions::callbackSave() {
    UserData::shared().save();
    disappearance();
}
