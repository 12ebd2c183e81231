#pragma once

#include "engine/app/Application.h"
#include "engine/base/Rect.h"

#include <optional>
#include <string_view>

// The game as the engine sees it. Launching brings up every service in a fixed order and runs the title screen. The
// steps that need no window are public, so that tests and tools can set the game up without one.
class GameApplication : public engine::Application {
public:
    // Reads the save, and lets the framework reach it.
    static void openSaveStore();
    // A file in the folder named after the language hides the one of the same path beside that folder.
    static void configurePath();
    // Fills the gaps in the settings with defaults, and makes the settings macros.
    static void applyConfigurations();
    static void connectAudioSettings();
    // The macros for sounds and for the platform.
    static void loadXmlValues();
    static void linkPlugins();

protected:
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
    void onShutDown() override;
};

// The width of the window for a "-screenratio" of "W:H". Without one, the window takes the desktop's shape, as near as
// the game's layouts go (from 4:3 to 21:9). What makes no sense, or no desktop, gives the usual width.
int chooseWindowWidth(std::string_view screenRatio, std::optional<engine::Size> desktop = std::nullopt);
// By the setting "designresolution".
engine::Size chooseDesignSize(engine::Size frame);
// "wide" or "narrow", the macro "screen_shape" by which full-screen layouts choose how to fit: the wide ones need
// the width of a 16:9 screen, and narrower screens, such as 4:3, get their narrow variants.
std::string_view chooseScreenShape(engine::Size design);
