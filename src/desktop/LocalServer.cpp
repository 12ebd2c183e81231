#include "desktop/LocalServer.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "zb/Config.h"

#include <unistd.h>

#include <stdexcept>

namespace {

constexpr const char* kServerSetting = "multiplayerServerURL";
constexpr const char* kGraphSetting = "socialGraphURL";

} // namespace

LocalServer::LocalServer(int periodSeconds, Readiness readiness) {
    if (!Config::shared().get(kServerSetting).empty()) {
        return;
    }
    ServerProcess::Options options;
    options.program = ServerProcess::besideThisProgram();
    options.database = engine::files().getWritablePath() + "server.sqlite";
    if (periodSeconds > 0) {
        options.arguments = {"--period", std::to_string(periodSeconds)};
    }
    if (options.program.empty() || access(options.program.c_str(), X_OK) != 0) {
        engine::log("Local game server: there is no {}; online play is off", options.program);
        return;
    }
    try {
        _process = std::make_unique<ServerProcess>(options, ServerProcess::Readiness::Later);
    } catch (const std::runtime_error& error) {
        engine::log("Local game server: {}; online play is off", error.what());
        return;
    }
    if (readiness == Readiness::Wait) {
        waitUntilReady();
    }
}

void LocalServer::waitUntilReady() {
    if (!_process || !Config::shared().get(kServerSetting).empty()) {
        return;
    }
    try {
        _process->waitUntilListening();
    } catch (const std::runtime_error& error) {
        _process.reset();
        engine::log("Local game server: {}; online play is off", error.what());
        return;
    }
    const std::string address = _process->address();
    Config::shared().set(kServerSetting, address);
    Config::shared().set(kGraphSetting, address + "/v2.11/");
    engine::log("Local game server: {}", address);
}

LocalServer::~LocalServer() = default;
