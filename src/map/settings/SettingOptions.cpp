/*
 * Runs the options screen for volume, fullscreen and language. init() loads the layout and
 * uiInitialize() fills its controls from the audio engine and the save. The callbacks apply each
 * change at once, so closing undoes nothing. A new language rebuilds this screen in place, and the
 * map is replaced only when the screen is left.
 */
#include "map/settings/SettingOptions.h"

#include "engine/actions/Composites.h"
#include "engine/scene/Director.h"
#include "map/MapLayer.h"
#include "playerdata/UserData.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbSlider.h"

#include <map>

namespace {

constexpr float kRebuildFadeSeconds = 0.4f;
constexpr const char* kLayout = "ini/maings/setting_options.xml";

} // namespace

bool SettingOptions::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    setDisapparanceOnBackButton(true);
    // Remembers the language that the map below was opened with, for disappearance() to compare.
    // rebuild() leaves it alone, so stepping through the languages back to the first replaces no
    // scene.
    _languageShown = Language::shared().getCurrentId();
    load(kLayout);
    uiInitialize();
    return true;
}

// The layout's texts were translated as it was loaded, so a new language needs it loaded again. The layer stays, and
// with it the blur and the appearance it has already made.
void SettingOptions::rebuild() {
    // The old children must go first, or the layout would stand twice. The fresh nodes know
    // nothing of the present settings, so uiInitialize() has to run again after loading.
    removeAllChildren();
    load(kLayout);
    uiInitialize();
}

MenuCallback SettingOptions::get_callback_by_description(const std::string& description) {
    using Callback = void (*)(SettingOptions&, engine::Ref*);
    // One table serves every instance, so its functions take the screen as an argument and capture
    // nothing.
    static const std::map<std::string, Callback, std::less<>> kCallbacks{
        {"callbackClose", [](SettingOptions& screen, engine::Ref*) { screen.callbackClose(); }},
        {"callbackSave", [](SettingOptions& screen, engine::Ref*) { screen.callbackSave(); }},
        {"callbackSoundVolume",
         [](SettingOptions& screen, engine::Ref* sender) { screen.callbackSoundVolume(sender); }},
        {"callbackMusicVolume",
         [](SettingOptions& screen, engine::Ref* sender) { screen.callbackMusicVolume(sender); }},
        {"callbackFullscreen", [](SettingOptions& screen, engine::Ref*) { screen.callbackFullscreen(); }},
        {"callbackNextLanguage", [](SettingOptions& screen, engine::Ref*) { screen.callbackNextLanguage(); }},
    };
    if (const auto found = kCallbacks.find(description); found != kCallbacks.end()) {
        return [this, callback = found->second](engine::Ref* sender) { callback(*this, sender); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

void SettingOptions::uiInitialize() {
    // With nothing stored, the member's present value counts. The call also writes and saves, so
    // merely opening the screen stores the setting.
    fullscreenUpdate(UserData::shared().get<bool>(fullscreenConfigKey, _fullscreen));
    _soundVolume = AudioEngine::shared().getSoundVolume();
    if (auto* slider = getPart<zbSlider>("soundVolume")) {
        slider->setProgress(_soundVolume);
    }
    _musicVolume = AudioEngine::shared().getMusicVolume();
    if (auto* slider = getPart<zbSlider>("musicVolume")) {
        slider->setProgress(_musicVolume);
    }
    // Given as a key, so that it follows the language while the rest of the screen waits to be built again.
    if (auto* label = getPartByParam<Text>("pathto_language_name")) {
        label->setString("language_name");
    }
}

// Sets the member, the buttons and the save together, so that they agree. Either button may be
// missing from the layout.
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
        // Updated before the scene is replaced, so that a second call finds no difference and does
        // not replace it again.
        _languageShown = Language::shared().getCurrentId();
        engine::director().replaceScene(MapLayer::scene(), kRebuildFadeSeconds);
    }
}

// The slider callbacks have already passed their values on, so this writes only where the engine's
// volume has since come to differ from the one kept here.
void SettingOptions::synhronizeVolume() {
    AudioEngine& audio = AudioEngine::shared();
    if (_soundVolume != audio.getSoundVolume()) {
        audio.setSoundVolume(_soundVolume);
    }
    if (_musicVolume != audio.getMusicVolume()) {
        audio.setMusicVolume(_musicVolume);
    }
}

// The volumes have already gone to the audio engine, which stores them itself.
void SettingOptions::callbackClose() {
    disappearance();
}

// Differs from closing only in matching the volumes once more and saving at once.
void SettingOptions::callbackSave() {
    synhronizeVolume();
    UserData::shared().save();
    disappearance();
}

void SettingOptions::callbackSoundVolume(engine::Ref* sender) {
    // The cast gives null for a sender that is no slider, and the volume then stays. The value is
    // also kept in the member, for synhronizeVolume() to compare.
    if (const auto* slider = dynamic_cast<zbSlider*>(sender)) {
        _soundVolume = slider->getProgress();
        AudioEngine::shared().setSoundVolume(_soundVolume);
    }
}

void SettingOptions::callbackMusicVolume(engine::Ref* sender) {
    if (const auto* slider = dynamic_cast<zbSlider*>(sender)) {
        _musicVolume = slider->getProgress();
        AudioEngine::shared().setMusicVolume(_musicVolume);
    }
}

void SettingOptions::callbackFullscreen() {
    fullscreenUpdate(!_fullscreen);
}

void SettingOptions::callbackNextLanguage() {
    // The language changes at once, the screen's other texts follow when rebuild() runs, and the
    // map waits for disappearance().
    Language::shared().setNext();
    // Not from within the callback of the button that the rebuild removes.
    runAction(engine::callAfter(0, [this] { rebuild(); }));
}
