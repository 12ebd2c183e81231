#include "drive/Driver.h"

#include "drive/Command.h"
#include "drive/Failure.h"
#include "drive/Stage.h"
#include "engine/app/Device.h"
#include "engine/app/Window.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/net/Http.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "support/CrashReport.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>
#include <utility>

namespace drive {
namespace {

// Monday 6 January 2025, noon UTC.
constexpr std::int64_t kStartTime = 1'736'164'800;
constexpr int kFramesPerSecond = 60;
// Drawing takes far longer than stepping, but a crash in it should still be found.
constexpr int kFramesPerDrawing = 120;
constexpr std::size_t kDeepestInclude = 16;
// Tells the process after a restart the time, and where in which scripts to go on.
constexpr const char* kHandoverVariable = "TINWALL_DRIVE_HANDOVER";
// Names the data home that the driver made itself, which the process after a restart removes in the end.
constexpr const char* kOwnDataHomeVariable = "TINWALL_DRIVE_OWN_DATA_HOME";

} // namespace

long toFrames(double seconds) {
    return std::lround(seconds * kFramesPerSecond);
}

double getResidentMebibytes() {
    long totalPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

Driver::Driver(Options options) : _options(std::move(options)) {
    // A test must never touch the player's own save.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (const char* own = std::getenv(kOwnDataHomeVariable); own && dataHome && std::string_view(own) == dataHome) {
        _dataHome.emplace(TemporaryFolder::Adopt(), own);
    } else if (!dataHome || *dataHome != '/') {
        setenv("XDG_DATA_HOME", _dataHome.emplace().getPath().c_str(), 1);
    }
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    // The game starts in the device's language when it has one: a journey reads the same on any machine. A saved
    // choice still wins, as it would on a phone.
    setenv("LANG", "en_GB.UTF-8", 1);
    for (const char* over : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        unsetenv(over);
    }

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
    // Written where the game writes it, and counted.
    engine::setLogSink([this](std::string_view line) {
        if (_loggedLines++ == 0) {
            _firstLogged = line;
        }
        fmt::print(stderr, "{}\n", line);
    });
}

Driver::~Driver() {
    if (_application) {
        _application->shutDown();
    }
    engine::setDiagnosticsHook(nullptr);
    engine::setLogSink(nullptr);
}

void Driver::play() {
    setUpFolders(_options.launch);
    const char* handover = std::getenv(kHandoverVariable);
    if (!handover) {
        playScript(_options.script);
        return;
    }

    std::istringstream state(handover);
    std::int64_t wallSeconds = 0;
    state >> wallSeconds;
    engine::freezeClocks(wallSeconds);
    for (Position position; state >> position.script >> position.lineNumber >> std::quoted(position.line);) {
        _positions.push_back(position);
    }
    while (!_positions.empty()) {
        playInnermostScript();
    }
}

void Driver::restart(double secondsAway, bool replaysLine) {
    if (replaysLine) {
        --_positions.back().lineNumber;
    }
    std::ostringstream state;
    state << engine::wallClockSeconds() + std::llround(secondsAway);
    for (const auto& [script, lineNumber, line] : _positions) {
        state << ' ' << script << ' ' << lineNumber << ' ' << std::quoted(line);
    }
    setenv(kHandoverVariable, state.str().c_str(), 1);

    std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<char*> arguments{program.data()};
    for (std::string& word : _options.commandLine) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    if (_dataHome) {
        setenv(kOwnDataHomeVariable, _dataHome->getPath().c_str(), 1);
    }

    // In place of this process, which would otherwise hold all its memory until the new one ends: a monkey that
    // quits the game many times would pile them up.
    std::fflush(stdout);
    std::fflush(stderr);
    execv(program.c_str(), arguments.data());
    fail("cannot start {} again", program);
}

void Driver::launch() {
    if (hasLaunched()) {
        return;
    }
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
    _positions.push_back({name == "-" ? std::filesystem::path(name) : resolve(name)});
    playInnermostScript();
}

void Driver::playInnermostScript() {
    const std::filesystem::path script = _positions.back().script;
    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file || std::filesystem::is_directory(script)) {
            _positions.pop_back();
            fail("cannot read {}", script.string());
        }
        // The lines that were played before a restart.
        for (int skipped = 0; skipped < _positions.back().lineNumber; ++skipped) {
            file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
    }

    while (std::getline(script == "-" ? std::cin : file, _positions.back().line)) {
        ++_positions.back().lineNumber;
        crashReport::setPosition(describePosition());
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
        for (const auto& check : _frameChecks) {
            check();
        }
        if (engine::director().isQuitRequested()) {
            quit();
        }
    }
}

bool Driver::stepUntil(const std::function<bool()>& isDone, double seconds) {
    // Game time runs far faster here than a clock does, but a server's reply comes in real time: a wait in which one
    // was awaited gives up only once as many real seconds have passed too. What the game does in its own time is
    // waited for in game seconds alone, so that a busy machine and an idle one see it on the same frame.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool hasAwaitedServer = false;
    for (long framesLeft = toFrames(seconds); !isDone(); --framesLeft) {
        hasAwaitedServer = hasAwaitedServer || engine::http().getPendingCount() > 0;
        if (framesLeft <= 0 && (!hasAwaitedServer || std::chrono::steady_clock::now() >= giveUp)) {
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
