#pragma once

#include "zb/ui/BlurredLayer.h"

// The options screen: volumes and the language, which change at once, and whether the next start is in full screen.
// Screens translate their layouts' texts when they are built, so a change of language builds this screen again at
// once, and closing it afterwards builds the world map again.
class SettingOptions final : public BlurredLayer {
public:
    static constexpr const char* fullscreenConfigKey = "fullscreen";

    ENGINE_CREATE(SettingOptions)
    bool init() override;

    MenuCallback get_callback_by_description(const std::string& description) override;
    void disappearance() override;

    void uiInitialize();
    // Shows the switch and stores the choice for the next start at once.
    void fullscreenUpdate(bool on);
    // Hands the engine the volumes shown, where they differ from its own.
    void synhronizeVolume();

    void callbackClose();
    void callbackSave();
    // The sender is the slider that moved: the engine takes its volume at once.
    void callbackSoundVolume(engine::Ref* sender);
    void callbackMusicVolume(engine::Ref* sender);
    void callbackFullscreen();
    void callbackNextLanguage();

private:
    void rebuild();

    bool _fullscreen = true;
    float _soundVolume = 0;
    float _musicVolume = 0;
    std::string _languageShown;
};
