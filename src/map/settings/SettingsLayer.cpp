/*
 * Runs the settings popup by wiring names from its layout to actions. Loading collects the on, off
 * and volume parts of the music and sound channels into one AudioControls, and the audio calls are
 * handed on to it. Button names are resolved in get_callback_by_description(), first as audio
 * names, then in a local table, then by the base class. The follow-up screens and the quit
 * question are all pushed onto the scene through open().
 */
#include "map/settings/SettingsLayer.h"

#include "engine/scene/Director.h"
#include "map/settings/SettingControls.h"
#include "map/settings/SettingOptions.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/SmartScene.h"

#include <map>

namespace {

const std::string kQuitQuestion = "ini/map/dialog_quit_game.xml";

} // namespace

void SettingsLayer::onLoaded() {
    BlurredLayer::onLoaded();
    setDisapparanceOnBackButton(true);
    // The parts are looked up after the base class has loaded the layout, and checkAudio() needs
    // them in place.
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
    // "exit" ends the game at once, while "quit_game" goes through the question first. The table
    // is static and shared by all instances, so its entries take the layer as an argument instead
    // of capturing one.
    static const std::map<std::string, Callback, std::less<>> kCallbacks{
        {"more_settings", [](SettingsLayer& layer, engine::Ref*) { layer.cb_moreSettings(); }},
        {"help_hotkeys", [](SettingsLayer& layer, engine::Ref*) { layer.cb_helpHotKeys(); }},
        {"exit", [](SettingsLayer&, engine::Ref*) { engine::director().quit(); }},
        {"quit_game", [](SettingsLayer& layer, engine::Ref*) { layer.askToQuit(); }},
    };
    if (MenuCallback audio = findAudioCallback(this, description)) {
        return audio;
    }
    if (const auto found = kCallbacks.find(description); found != kCallbacks.end()) {
        return [this, callback = found->second](engine::Ref* sender) { callback(*this, sender); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

void SettingsLayer::checkAudio() {
    _audio.checkAudio();
}

// The pause menu has the same switches and sliders.
void SettingsLayer::cb_sound(engine::Ref* sender, bool enabled) {
    _audio.cb_sound(sender, enabled);
}

void SettingsLayer::cb_music(engine::Ref* sender, bool enabled) {
    _audio.cb_music(sender, enabled);
}

void SettingsLayer::cb_soundVolume(engine::Ref* sender) {
    AudioControls::cb_soundVolume(sender);
}

void SettingsLayer::cb_musicVolume(engine::Ref* sender) {
    AudioControls::cb_musicVolume(sender);
}

void SettingsLayer::cb_moreSettings() {
    open(SettingOptions::create());
}

void SettingsLayer::cb_helpHotKeys() {
    open(SettingControls::create());
}

// For "sound" this looks up "pathto_sound_on", "pathto_sound_off" and "pathto_sound_volume".
AudioControls::Channel SettingsLayer::findControls(const std::string& channel) {
    const std::string prefix = "pathto_" + channel;
    return {getPartByParam(prefix + "_on"), getPartByParam(prefix + "_off"),
            getPartByParam<zbSlider>(prefix + "_volume")};
}

// A click on the wrong button of the settings must not end the game: it asks first, as the battle's pause does.
void SettingsLayer::askToQuit() {
    open(DialogLayer::create(kQuitQuestion, [](bool yes) {
        if (yes) {
            engine::director().quit();
        }
    }));
}

void SettingsLayer::open(IntrusivePtr<engine::Layer> screen) {
    // Without a scene there is nothing to push onto, and the screen is dropped.
    if (SmartScene* scene = getSmartScene()) {
        scene->pushLayer(std::move(screen));
    }
}
