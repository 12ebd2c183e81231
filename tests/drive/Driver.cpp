#include "drive/Driver.h"

#include "drive/Command.h"
#include "drive/Failure.h"
#include "drive/Stage.h"
#include "engine/app/Device.h"
#include "engine/app/Window.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace drive {
namespace {

// Monday 6 January 2025, noon UTC.
constexpr std::int64_t kStartTime = 1'736'164'800;
constexpr int kFramesPerSecond = 60;
// Drawing takes far longer than stepping, but a crash in it should still be found.
constexpr int kFramesPerDrawing = 120;
constexpr std::size_t kDeepestInclude = 16;

} // namespace

long toFrames(double seconds) {
    return std::lround(seconds * kFramesPerSecond);
}

Driver::Driver(Options options) : _options(std::move(options)) {
    // A test must never touch the player's own save.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); !dataHome || *dataHome != '/') {
        setenv("XDG_DATA_HOME", _dataHome.emplace().getPath().c_str(), 1);
    }
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);

    engine::freezeClocks(kStartTime);
    engine::pinRandomSeed(_options.seed);
    engine::audio().setSilent(true);
    engine::window().setOffscreen(!_options.showsWindow);
    engine::setUrlOpener([](const std::string& url) {
        fmt::print("opened {}\n", url);
        return true;
    });
    // Only noted here: game code is not written to be thrown through.
    engine::setDiagnosticsHook([this](engine::Missing kind, std::string_view name) {
        if (_firstMissing.empty()) {
            _firstMissing = fmt::format("missing {}: {}", toString(kind), name);
        }
    });
}

Driver::~Driver() {
    if (_application) {
        _application->shutDown();
    }
    engine::setDiagnosticsHook(nullptr);
}

void Driver::launch() {
    setUpFolders(_options.launch);
    _application = _options.stage.empty() ? makeGameApplication(_options.launch)
                                          : makeStageApplication(_options.stage, _options.launch);
    const bool launched = _application->launch();
    failIfAnythingIsMissing();
    if (!launched) {
        fail("the application did not launch");
    }
}

void Driver::quit() {
    _application->shutDown();
    failIfAnythingIsMissing();
}

std::filesystem::path Driver::resolve(const std::string& name) const {
    return _positions.empty() ? std::filesystem::path(name) : _positions.back().script.parent_path() / name;
}

void Driver::playScript(const std::string& name) {
    if (_positions.size() == kDeepestInclude) {
        fail("scripts include each other without end");
    }
    const std::filesystem::path script = resolve(name);
    std::ifstream input(name == "-" ? "/dev/stdin" : script);
    if (!input || std::filesystem::is_directory(script)) {
        fail("cannot read {}", script.string());
    }

    _positions.push_back({script});
    while (std::getline(input, _positions.back().line)) {
        ++_positions.back().lineNumber;
        if (const Words words = splitWords(_positions.back().line); !words.empty()) {
            runCommand(*this, words);
            failIfAnythingIsMissing();
        }
    }
    _positions.pop_back();
}

std::string Driver::describePosition() const {
    std::string text;
    for (const auto& [script, lineNumber, line] : _positions) {
        text += fmt::format("{}:{}: {}\n", script.string(), lineNumber, line);
    }
    return text;
}

void Driver::step(long frames) {
    for (; frames > 0; --frames) {
        engine::advanceClocks(1.0 / kFramesPerSecond);
        if (!_application->isLaunched() || _application->isInBackground()) {
            continue;
        }

        // Otherwise the frame in which a picture arrives would depend on the machine's load.
        engine::textures().waitForLoads();
        engine::director().step();
        if (_options.drawsEveryFrame || engine::director().getFrameCount() % kFramesPerDrawing == 0) {
            engine::window().drawFrame();
            engine::window().present();
        }
        failIfAnythingIsMissing();
        if (engine::director().isQuitRequested()) {
            quit();
        }
    }
}

bool Driver::stepUntil(const std::function<bool()>& isDone, double seconds) {
    for (long framesLeft = toFrames(seconds); !isDone(); --framesLeft) {
        if (framesLeft <= 0) {
            return false;
        }
        step();
    }
    return true;
}

void Driver::saveScreenshot(const std::string& path) {
    if (!engine::window().isOpen()) {
        fail("the window is closed");
    }
    engine::window().drawFrame();
    if (!engine::renderer().readScreen().savePng(path)) {
        fail("cannot write {}", path);
    }
}

void Driver::failIfAnythingIsMissing() {
    if (!_firstMissing.empty()) {
        fail("{}", std::exchange(_firstMissing, {}));
    }
}

} // namespace drive
