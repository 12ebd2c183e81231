// The benchmark "startup": the real game, launched as a player launches it on a fresh save, timed from the start of
// its process to the title's first frame and to a world map that takes taps; then the level the player names, from
// the tap that starts it to its battle. Under a display (Xvfb will do) it opens a real window, else an offscreen one.

#include "Benchmark.h"
#include "battle/scene/LoadLevelScene.h"
#include "desktop/Launch.h"
#include "desktop/LocalServer.h"
#include "engine/app/FramePacer.h"
#include "engine/app/Window.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "map/MapLayer.h"
#include "playerdata/UserData.h"
#include "zb/text/Conversions.h"
#include "zb/ui/SmartScene.h"

#include <fmt/format.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Long enough for a machine under load; a screen that never comes is a failure, not a slow figure.
constexpr double kPatienceSeconds = 60;
// How long the battle runs after it has loaded, with its first waves under way.
constexpr double kBattleSeconds = 8;

// From the kernel's record of when this process began, to the tenth of a tick (10 ms on most machines).
double getSecondsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), {});
    // The program's name, which may hold spaces, ends at the last parenthesis; the start time is the 22nd field.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field) {
        fields >> skipped;
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) {
        throw std::runtime_error("cannot read when the process started");
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double getResidentMebibytes() {
    long totalPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

bool isRunning(const char* sceneName) {
    const engine::Scene* scene = engine::director().getRunningScene();
    return scene && scene->getName() == sceneName && engine::events().isInputEnabled();
}

// Runs the frames as the game's own loop does, sixty a second in real time, until `isDone` holds after a frame has
// been shown.
class RealTimeLoop final {
public:
    void runUntil(const std::function<bool()>& isDone, std::string_view what) {
        const Stopwatch patience;
        while (!isDone()) {
            if (patience.getSeconds() > kPatienceSeconds) {
                throw std::runtime_error(fmt::format("{} did not come within {} s", what, kPatienceSeconds));
            }
            runFrame();
        }
        // A frame counts once its picture is finished, not when its drawing was handed over.
        engine::renderer().readScreen();
    }

    void runFor(double seconds, const std::function<void()>& afterEachFrame) {
        const Stopwatch stopwatch;
        while (stopwatch.getSeconds() < seconds) {
            runFrame();
            afterEachFrame();
        }
    }

private:
    void runFrame() {
        const engine::FramePacer::Frame frame = _pacer.next(engine::FramePacer::Clock::now());
        std::this_thread::sleep_until(frame.start);
        engine::window().pollEvents([](engine::Window::Request) {});
        engine::director().step(frame.seconds);
        engine::window().drawFrame();
        engine::window().present();
    }

    engine::FramePacer _pacer{engine::FramePacer::Clock::now()};
};

// A fresh save in a folder of its own, thrown away at the end.
class FreshSave final {
public:
    FreshSave() : _folder(fs::temp_directory_path() / fmt::format("tinwall-bench-startup-{}", getpid())) {
        fs::create_directories(_folder);
        setenv("XDG_DATA_HOME", _folder.c_str(), 1);
    }
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;
    ~FreshSave() { fs::remove_all(_folder); }

private:
    fs::path _folder;
};

std::string measureStartup(std::span<const int> arguments) {
    const double launchedAt = getSecondsSinceProcessStart();
    const Stopwatch sinceLaunch;
    const auto sinceProcessStart = [&] { return (launchedAt + sinceLaunch.getSeconds()) * 1000; };

    const FreshSave save;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Offscreen, nothing holds the graphics driver back from queueing frames, which costs memory that a real window
    // does not: the figures of a real window are the ones to judge by.
    const bool isOffscreen = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    engine::window().setOffscreen(isOffscreen);

    // As the game's own main() does.
    LaunchOptions options;
    setUpFolders(options);
    const std::unique_ptr<engine::Application> game = makeGameApplication(options);
    LocalServer server(0, LocalServer::Readiness::Later);
    if (!game->launch()) {
        throw std::runtime_error("the game did not launch");
    }
    server.waitUntilReady();

    RealTimeLoop loop;
    loop.runUntil([] { return isRunning("TitleScene"); }, "the title");
    const double titleMilliseconds = sinceProcessStart();
    loop.runUntil([] { return isRunning("MapScene"); }, "the world map");
    const double mapMilliseconds = sinceProcessStart();
    const double mapMebibytes = getResidentMebibytes();

    // The level as the launch popup starts it; the story's first cut-scene, before level 1, is not part of loading.
    const LevelDescriptor level(std::max(arguments[0], 1) - 1, GameMode::Normal);
    UserData::shared().write("cutscene_level0", true);
    const auto* scene = dynamic_cast<SmartScene*>(engine::director().getRunningScene());
    auto* map = scene ? dynamic_cast<MapLayer*>(scene->getMainLayer()) : nullptr;
    const Stopwatch loading;
    if (!map || !map->runLevel(level)) {
        throw std::runtime_error("the map did not start the level");
    }
    // A level with a boss shows its cut-scene once it has loaded.
    loop.runUntil([] { return isRunning("gameScene") || engine::director().getSceneCount() > 1; }, "the level");
    const double levelMilliseconds = loading.getMilliseconds();
    // As the loading screen's layout states it.
    LoadLevelScene* loader = LoadLevelScene::getInstance();
    const double minimumSeconds = loader ? strToFloat(loader->getParamCollection().get("minloading_duration", "0")) : 0;

    double battleMebibytes = getResidentMebibytes();
    loop.runFor(kBattleSeconds, [&] { battleMebibytes = std::max(battleMebibytes, getResidentMebibytes()); });
    game->shutDown();

    return fmt::format("title_ms={:.0f} map_ms={:.0f} rss_mib={:.0f} level_ms={:.0f} level_minimum_ms={:.0f} "
                       "battle_rss_mib={:.0f} window={}",
                       titleMilliseconds, mapMilliseconds, mapMebibytes, levelMilliseconds, minimumSeconds * 1000,
                       battleMebibytes, isOffscreen ? "offscreen" : "display");
}

const Benchmark kStartup("startup", {{"LEVEL", 20}}, measureStartup);

} // namespace
