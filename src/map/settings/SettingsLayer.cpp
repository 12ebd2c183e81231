#include "map/settings/SettingsLayer.h"

#include "engine/scene/Director.h"
#include "map/settings/SettingControls.h"
#include "map/settings/SettingOptions.h"
#include "map/settings/VolumeSliders.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/SmartScene.h"

#include <map>

void SettingsLayer::onLoaded() {
    BlurredLayer::onLoaded();
    setDisapparanceOnBackButton(true);
    _audio = {.music = findControls("music"), .sound = findControls("sound")};
    checkAudio();
}

void SettingsLayer::onEnter() {
    BlurredLayer::onEnter();
    // The options screen has sliders for the same volumes.
    checkAudio();
}

MenuCallback SettingsLayer::get_callback_by_description(const std::string& description) {
    using Callback = void (*)(SettingsLayer&, engine::Ref*);
    static const std::map<std::string, Callback, std::less<>> kCallbacks{
        {"music_on", [](SettingsLayer& layer, engine::Ref* sender) { layer.cb_music(sender, false); }},
        {"music_off", [](SettingsLayer& layer, engine::Ref* sender) { layer.cb_music(sender, true); }},
        {"sound_on", [](SettingsLayer& layer, engine::Ref* sender) { layer.cb_sound(sender, false); }},
        {"sound_off", [](SettingsLayer& layer, engine::Ref* sender) { layer.cb_sound(sender, true); }},
        {"sound_volume", [](SettingsLayer& layer, engine::Ref* sender) { layer.cb_soundVolume(sender); }},
        {"music_volume", [](SettingsLayer& layer, engine::Ref* sender) { layer.cb_musicVolume(sender); }},
        {"more_settings", [](SettingsLayer& layer, engine::Ref*) { layer.cb_moreSettings(); }},
        {"help_hotkeys", [](SettingsLayer& layer, engine::Ref*) { layer.cb_helpHotKeys(); }},
        {"exit", [](SettingsLayer&, engine::Ref*) { engine::director().quit(); }},
    };
    if (const auto found = kCallbacks.find(description); found != kCallbacks.end()) {
        return [this, callback = found->second](engine::Ref* sender) { callback(*this, sender); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

void SettingsLayer::checkAudio() {
    _audio.checkAudio();
}

void SettingsLayer::cb_sound(engine::Ref* /*sender*/, bool enabled) {
    AudioEngine::shared().soundEnabled(enabled);
    checkAudio();
}

void SettingsLayer::cb_music(engine::Ref* /*sender*/, bool enabled) {
    AudioEngine::shared().musicEnabled(enabled);
    checkAudio();
}

void SettingsLayer::cb_soundVolume(engine::Ref* sender) {
    setSoundVolumeFromSlider(sender);
}

void SettingsLayer::cb_musicVolume(engine::Ref* sender) {
    setMusicVolumeFromSlider(sender);
}

void SettingsLayer::cb_moreSettings() {
    open(SettingOptions::create());
}

void SettingsLayer::cb_helpHotKeys() {
    open(SettingControls::create());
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
