// Time, the application's life cycle, and scripts within scripts.

#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/Nodes.h"
#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"

namespace drive {
namespace {

constexpr double kDefaultPatienceSeconds = 30;

double getPatience(const Words& arguments) {
    return arguments.size() > 1 ? toNumber(arguments[1]) : kDefaultPatienceSeconds;
}

void wait(Driver& driver, const Words& arguments) {
    const std::string& path = arguments[0];
    // A scene that is still fading in would lose the tap that comes next.
    const auto isReady = [&] { return engine::events().isInputEnabled() && findNode(path); };
    if (!driver.stepUntil(isReady, getPatience(arguments))) {
        getNode(path);
        fail("{} is there, but input is still off", path);
    }
}

void gone(Driver& driver, const Words& arguments) {
    if (!driver.stepUntil([&] { return !findNode(arguments[0]); }, getPatience(arguments))) {
        fail("{} is still there", arguments[0]);
    }
}

void expectFailure(Driver& driver, const Words& arguments) {
    try {
        runCommand(driver, Words(arguments.begin() + 1, arguments.end()));
    } catch (const std::runtime_error& failure) {
        if (std::string_view(failure.what()).find(arguments[0]) == std::string_view::npos) {
            throw;
        }
        return;
    }
    fail("it did not fail");
}

void expectLogged(Driver& driver, const Words& arguments) {
    if (const long lines = driver.getLoggedLines(); lines != std::lround(toNumber(arguments[0]))) {
        fail("the log has {} lines{}{}", lines, lines > 0 ? ", the first: " : "", driver.getFirstLogged());
    }
}

// The game ended itself, as its own quit button or the window's close does, and has shut down.
void expectQuit(Driver& driver, const Words&) {
    if (driver.getApplication().isLaunched()) {
        fail("the game is still running");
    }
}

// Hands over to the real main loop until the window is closed.
void play(Driver& driver, const Words&) {
    driver.getApplication().run();
    driver.quit();
}

const CommandTable kCommands{
    {"frames N", [](Driver& driver, const Words& arguments) { driver.step(std::lround(toNumber(arguments[0]))); }},
    {"seconds S", [](Driver& driver, const Words& arguments) { driver.step(toFrames(toNumber(arguments[0]))); }},
    {"wait NODE [S]", wait},
    {"gone NODE [S]", gone},
    {"clock +S", [](Driver&, const Words& arguments) { engine::shiftWallClock(toNumber(arguments[0])); }},
    {"expect-logged N", expectLogged},
    {"background", [](Driver& driver, const Words&) { driver.getApplication().enterBackground(); }},
    {"foreground", [](Driver& driver, const Words&) { driver.getApplication().enterForeground(); }},
    {"quit", [](Driver& driver, const Words&) { driver.quit(); }},
    {"expect-quit", expectQuit},
    {"play", play},
    {"expect-failure TEXT COMMAND...", expectFailure},
    {"include FILE", [](Driver& driver, const Words& arguments) { driver.playScript(arguments[0]); },
     Command::kWithoutLaunch},
};

} // namespace
} // namespace drive
