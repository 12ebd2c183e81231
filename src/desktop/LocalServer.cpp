/*
 * Keeps a game server process running beside the game, and the address settings pointed at it. The
 * constructor starts the process, waitUntilReady() publishes its address and schedules watch(),
 * and watch() starts it again after it has ended. A failed start or wait comes to giveUp(), which
 * drops the process and the timer. If a server address is already set when the object is made, no
 * process is started.
 */
#include "desktop/LocalServer.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "zb/Config.h"

#include <unistd.h>

#include <stdexcept>

namespace {

constexpr const char* kServerSetting = "multiplayerServerURL";
constexpr const char* kGraphSetting = "socialGraphURL";
constexpr std::string_view kWatchKey = "LocalServer_watch";
constexpr float kWatchSeconds = 1;
// A server that ends as soon as it starts, on a full disk say, is not started for ever.
constexpr int kMostRestarts = 3;

// An empty address empties both settings, instead of leaving a bare path in the second.
void setAddress(const std::string& address) {
    Config::shared().set(kServerSetting, address);
    Config::shared().set(kGraphSetting, address.empty() ? address : address + "/v2.11/");
}

} // namespace

LocalServer::LocalServer(int periodSeconds, Readiness readiness) : _restartsLeft(kMostRestarts) {
    if (!Config::shared().get(kServerSetting).empty()) {
        return;
    }
    _options.program = ServerProcess::besideThisProgram();
    _options.database = engine::files().getWritablePath() + "server.sqlite";
    if (periodSeconds > 0) {
        _options.arguments = {"--period", std::to_string(periodSeconds)};
    }
    if (_options.program.empty() || access(_options.program.c_str(), X_OK) != 0) {
        engine::log("Local game server: there is no {}; online play is off", _options.program);
        return;
    }
    start();
    if (readiness == Readiness::Wait) {
        waitUntilReady();
    }
}

void LocalServer::start() {
    try {
        _process = std::make_unique<ServerProcess>(_options, ServerProcess::Readiness::Later);
    } catch (const std::runtime_error& error) {
        giveUp(error.what());
    }
}

void LocalServer::waitUntilReady() {
    if (!_process || !Config::shared().get(kServerSetting).empty()) {
        return;
    }
    try {
        _process->waitUntilListening();
    } catch (const std::runtime_error& error) {
        giveUp(error.what());
        return;
    }
    setAddress(_process->address());
    engine::logDebug("Local game server: {}", _process->address());
    engine::scheduler().schedule(this, kWatchKey, kWatchSeconds, [this](float) { watch(); });
}

void LocalServer::watch() {
    if (!_process || !_process->hasEnded()) {
        return;
    }
    // Must come before the restart, as waitUntilReady() returns at once while an address is set.
    setAddress("");
    // Three restarts are allowed: the fourth end finds the count at 0 and gives up.
    if (_restartsLeft-- <= 0) {
        giveUp("it has ended once more");
        return;
    }
    engine::log("Local game server: it has ended; starting it again");
    start();
    // If start() failed, _process is null and this does nothing.
    waitUntilReady();
}

void LocalServer::giveUp(const std::string& why) {
    _process.reset();
    engine::scheduler().unschedule(this, kWatchKey);
    engine::log("Local game server: {}; online play is off", why);
}

LocalServer::~LocalServer() {
    // The scheduled call holds `this`, so it must not outlive the object.
    engine::scheduler().unschedule(this, kWatchKey);
}
