#pragma once

#include "drive/Options.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drive {

// Runs the game, or a test stage, with its clocks and chance held, and plays scripts on it. What does not hold is
// thrown; see fail().
class Driver final {
public:
    explicit Driver(Options options);
    ~Driver();

    // Plays the script of the options or, after a restart, the rest of it.
    void play();

    // Does nothing the second time.
    void launch();
    bool hasLaunched() const { return _application != nullptr; }
    // The game's services last as long as their process, so the rest of the script is played by a new one, on the same
    // save. This one ends as that does, and saves nothing more. The new one goes on after the current line, or with it
    // again when `replaysLine` is set.
    [[noreturn]] void restart(double secondsAway, bool replaysLine = false);
    // Does nothing when the application has quit already.
    void quit();
    engine::Application& getApplication() { return *_application; }
    std::uint32_t getSeed() const { return _options.seed; }

    // "-" is standard input. A script that another one includes is named relative to it.
    void playScript(const std::string& name);
    // Where a file that the current script names lies.
    std::filesystem::path resolve(const std::string& name) const;
    // The line being played, and those that included it. After a failure, the line that failed.
    std::string describePosition() const;

    // Lets frames of 1/60 s pass. In the background, and after quitting, only the clocks move.
    void step(long frames = 1);
    // Answers false if `seconds` of game time pass first, and as many real ones if a server's reply was awaited.
    bool stepUntil(const std::function<bool()>& isDone, double seconds);
    // Runs after every frame from now on, until this process ends; a check fails the script with fail().
    void addFrameCheck(std::function<void()> check) { _frameChecks.push_back(std::move(check)); }

    void saveScreenshot(const std::string& path);

    // The lines written to the log since this process started, and the first of them.
    long getLoggedLines() const { return _loggedLines; }
    const std::string& getFirstLogged() const { return _firstLogged; }

private:
    struct Position {
        std::filesystem::path script;
        int lineNumber = 0;
        std::string line{};
    };

    void playInnermostScript();
    void failIfAnythingIsMissing();

    Options _options;
    std::optional<TemporaryFolder> _dataHome;
    std::unique_ptr<engine::Application> _application;
    std::vector<Position> _positions;
    std::vector<std::function<void()>> _frameChecks;
    std::string _firstMissing;
    long _loggedLines = 0;
    std::string _firstLogged;
};

// How many frames come nearest to that time.
long toFrames(double seconds);

// How much of this process is in memory.
double getResidentMebibytes();

} // namespace drive
