/*
 * Brings the game up and carries it through background, foreground and shutdown. Launching opens
 * the save, finds the files for the current language, applies the configuration, opens the window
 * and fits the design size to it before the title scene runs. The window's width, the design size
 * and the screen shape come from three free functions, each building on the one before.
 */
#include "app/GameApplication.h"

#include "app/AppArguments.h"
#include "app/MainThreadFunc.h"
#include "app/Registration.h"
#include "app/TitleLayer.h"
#include "engine/app/Window.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "platform/AdsPlugin.h"
#include "platform/PlayServises.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"
#include "zb/xml/Documents.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWindowHeight = 768;
constexpr int kUsualWindowWidth = 1366;
// Bounds only a width asked for by "-screenratio"; a greater one falls back to the usual width.
constexpr int kWidestWindow = 16384;
// The shapes that the layouts are made for, from the narrowest to the widest: 4:3 and 21:9.
constexpr std::int64_t kNarrowestWindow = 4 * kWindowHeight / 3;
// With a height of 768 the limits come to 1024 and 1792.
constexpr std::int64_t kWidestShapedWindow = 21 * kWindowHeight / 9;
constexpr float kDesignHeight = 768;
constexpr float kLeastDesignWidth = 1024;
constexpr float kGreatestDesignWidth = 1136;
// The full-screen layouts' wide variants span this much.
constexpr float kLeastWideWidth = 1340;

void createWindow() {
    if (!engine::window().isOpen()) {
        engine::window().open(
            {.title = Language::shared().string("window_title"),
             .icon = "images/icon.png",
             .width = chooseWindowWidth(AppArguments::inst.get("-screenratio"), engine::window().findDesktopSize()),
             .height = kWindowHeight,
             .fullScreen = UserData::shared().get<bool>("fullscreen", true)});
    }
}

void setDesignResolution() {
    const engine::Size design = chooseDesignSize(engine::window().getFrameSize());
    engine::director().setDesignSize(design);
    // Must be set before the layouts that use the macro are loaded.
    xmlLoader::macros::set("screen_shape", chooseScreenShape(design));
}

} // namespace

// Without a ratio the desktop's shape decides: 1920 by 1080 gives 1365, while 1280 by 1024 gives
// 960 and is raised to 1024. A given ratio isn't held to those shapes: "32:9" gives 2730.
int chooseWindowWidth(std::string_view screenRatio, std::optional<engine::Size> desktop) {
    // Sides of at least 1 stay above zero when cut to whole numbers, so the division is sound.
    if (screenRatio.empty() && desktop && desktop->width >= 1 && desktop->height >= 1) {
        const auto width =
            static_cast<std::int64_t>(desktop->width) * kWindowHeight / static_cast<std::int64_t>(desktop->height);
        return static_cast<int>(std::clamp(width, kNarrowestWindow, kWidestShapedWindow));
    }
    std::vector<std::string_view> sides;
    split(sides, screenRatio, ':');
    if (sides.size() < 2 || strToInt(sides[1]) <= 0) {
        return kUsualWindowWidth;
    }
    // Counted in 64 bits, since a large side times 768 would overflow an int.
    const std::int64_t width = std::int64_t{strToInt(sides[0])} * kWindowHeight / strToInt(sides[1]);
    return width > 0 && width <= kWidestWindow ? static_cast<int>(width) : kUsualWindowWidth;
}

// Both ways keep the frame's proportions, and its sides must not be zero. A frame of 1366 by 768
// stays as it is by height; otherwise its width is cut to 1136 and the height becomes about 639.
engine::Size chooseDesignSize(engine::Size frame) {
    if (Config::shared().get("designresolution") == "byheight") {
        return {frame.width * kDesignHeight / frame.height, kDesignHeight};
    }
    const float width = std::clamp(frame.width, kLeastDesignWidth, kGreatestDesignWidth);
    return {width, width * frame.height / frame.width};
}

// Only a design by height can be wide, as the other kind ends at 1136, below the 1340 needed.
std::string_view chooseScreenShape(engine::Size design) {
    return design.width >= kLeastWideWidth ? "wide" : "narrow";
}

bool GameApplication::onLaunch() {
    engine::seedRandomFromClock();
    if (!xmlLoader::tests()) {
        std::exit(EXIT_SUCCESS);
    }
    MainThreadFunc::shared();
    openSaveStore();
    configurePath();
    registration();
    applyConfigurations();
    if (Config::shared().get<bool>("useLeaderboards")) {
        PlayServises::init(false);
    }
    connectAudioSettings();
    // The order matters: the design size is read off the open window's frame, and it settles the
    // screen shape before the values and the title scene are loaded.
    createWindow();
    setDesignResolution();
    loadXmlValues();
    linkPlugins();
    engine::director().runScene(TitleLayer::scene());
    return true;
}

void GameApplication::configurePath() {
    const std::string root = AppArguments::inst.get("-root");
    // The list of languages may itself lie under the root.
    engine::files().setSearchPaths(root.empty() ? std::vector<std::string>() : std::vector{root});
    const std::string& language = Language::shared().getCurrentId();
    // The language's folder stands ahead of the common one: root "data" and language "en" give
    // "data/en", then "data".
    engine::files().setSearchPaths({root.empty() ? language : root + "/" + language, root});
    // Documents read under the first paths may have another version in the language's folder.
    xmlLoader::flushDocumentCache();
}

void GameApplication::linkPlugins() {
    const Config& config = Config::shared();
    AdsPlugin& plugin = AdsPlugin::shared();
    if (config.get<bool>("useStatistic")) {
        std::vector<std::string> services;
        split(services, config.get("statisticServices"));
        for (const std::string& service : services) {
            plugin.use(AdsPlugin::Type::statistic, service);
        }
    }
    // The advertising services are set whether or not statistics are on.
    plugin.use(AdsPlugin::Type::interstitial, config.get("adsTypeInterstitial"));
    plugin.use(AdsPlugin::Type::rewardedVideo, config.get("adsTypeRewardVideo"));
}

void GameApplication::onBackground() {
    AudioEngine::shared().pauseAllEffects();
    AudioEngine::shared().pauseBackgroundMusic();
    engine::events().dispatchCustom("appDidEnterBackground");
    // A phone may end the game from here without another word.
    UserData::shared().saveUnlessCleared();
}

// The two events stand on either side of the sound's return, so listeners to the second find it
// already resumed.
void GameApplication::onForeground() {
    engine::events().dispatchCustom("game_on_show");
    AudioEngine::shared().resumeAllEffects();
    AudioEngine::shared().resumeBackgroundMusic();
    engine::events().dispatchCustom("appWillEnterForeground");
}

void GameApplication::onShutDown() {
    // Keeps what has changed since the last save in the background.
    UserData::shared().saveUnlessCleared();
}
