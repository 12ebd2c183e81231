/*
 * Turns a launcher's options into an application ready to launch: the folder and the window's
 * shape go through the game's own argument parser, the other settings straight into the
 * configuration.
 */
#include "desktop/Launch.h"

#include "app/AppArguments.h"
#include "app/GameApplication.h"
#include "desktop/DesktopHost.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"

#include <iterator>

std::unique_ptr<engine::Application> makeGameApplication(const LaunchOptions& options) {
    const char* const arguments[] = {"tinwall", "-root", options.root.c_str(), "-screenratio",
                                     options.screenRatio.c_str()};
    AppArguments::inst.parse(std::size(arguments), arguments);
    for (const auto& [key, value] : options.settings) {
        Config::shared().set(key, value);
    }
    // The game's own default is a phone's.
    if (UserData::shared().get_string("fullscreen").empty()) {
        // Written only while nothing is stored, so a choice made earlier is kept.
        UserData::shared().write("fullscreen", false);
    }
    DesktopHost::install();
    return std::make_unique<GameApplication>();
}
