#include "map/settings/SettingsLayer.h"

#include "engine/scene/Director.h"
#include "map/settings/SettingControls.h"
#include "map/settings/SettingOptions.h"
#include "map/settings/VolumeSliders.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/SmartScene.h"

void SettingsLayer::onLoaded() {
    BlurredLayer::onLoaded();
    setDisapparanceOnBackButton(true);
    _music = findControls("music");
    _sound = findControls("sound");
    checkAudio();
}

void SettingsLayer::onEnter() {
    BlurredLayer::onEnter();
    // The options screen has sliders for the same volumes.
    checkAudio();
}

MenuCallback SettingsLayer::get_callback_by_description(const std::string& description) {
    if (description == "music_on" || description == "music_off") {
        return [this, enable = description == "music_off"](engine::Ref*) { cb_music(enable); };
    }
    if (description == "sound_on" || description == "sound_off") {
        return [this, enable = description == "sound_off"](engine::Ref*) { cb_sound(enable); };
    }
    if (description == "sound_volume") {
        return setSoundVolumeFromSlider;
    }
    if (description == "music_volume") {
        return setMusicVolumeFromSlider;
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

SettingsLayer::ChannelControls SettingsLayer::findControls(const std::string& channel) {
    const std::string prefix = "pathto_" + channel;
    return {getPartByParam(prefix + "_on"), getPartByParam(prefix + "_off"),
            getPartByParam<zbSlider>(prefix + "_volume")};
}

void SettingsLayer::ChannelControls::show(bool enabled, float level) const {
    if (onItem) {
        onItem->setVisible(enabled);
    }
    if (offItem) {
        offItem->setVisible(!enabled);
    }
    if (volume) {
        volume->setProgress(level);
    }
}

void SettingsLayer::checkAudio() {
    const AudioEngine& audio = AudioEngine::shared();
    _sound.show(audio.isSoundEnabled(), audio.getSoundVolume());
    _music.show(audio.isMusicEnabled(), audio.getMusicVolume());
}

void SettingsLayer::cb_sound(bool enabled) {
    AudioEngine::shared().soundEnabled(enabled);
    checkAudio();
}

void SettingsLayer::cb_music(bool enabled) {
    AudioEngine::shared().musicEnabled(enabled);
    checkAudio();
}

void SettingsLayer::open(IntrusivePtr<engine::Layer> screen) {
    if (SmartScene* scene = getSmartScene()) {
        scene->pushLayer(std::move(screen));
    }
}
