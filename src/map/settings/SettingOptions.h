#pragma once

#include "zb/ui/BlurredLayer.h"

// The options screen: volumes and the language, which change at once, and whether the next start is in full screen.
// Screens translate their layouts' texts when they are built, so closing it after a change of language builds the
// world map again.
class SettingOptions final : public BlurredLayer {
public:
    static constexpr const char* fullscreenConfigKey = "fullscreen";

    ENGINE_CREATE(SettingOptions)
    bool init() override;

    MenuCallback get_callback_by_description(const std::string& description) override;
    void disappearance() override;

private:
    void uiInitialize();
    void fullscreenUpdate(bool on);
    void callbackSave();

    bool _fullscreen = true;
    std::string _languageShown;
};
