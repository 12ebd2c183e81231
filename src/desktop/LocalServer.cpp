#include "desktop/LocalServer.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "zb/Config.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kServerSetting = "multiplayerServerURL";
constexpr const char* kGraphSetting = "socialGraphURL";
constexpr int kStartMilliseconds = 5000;

// Beside the game's own program.
std::string findProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / "tinwall-server").string();
}

} // namespace

LocalServer::LocalServer(int periodSeconds) : _periodSeconds(periodSeconds) {
    if (!Config::shared().get(kServerSetting).empty()) {
        return;
    }
    const std::string program = findProgram();
    if (program.empty() || access(program.c_str(), X_OK) != 0) {
        engine::log("Local game server: there is no {}; online play is off", program);
        return;
    }
    if (!start(program, engine::files().getWritablePath() + "server.sqlite")) {
        engine::log("Local game server: it did not start; online play is off");
        return;
    }
    const std::string address = fmt::format("http://127.0.0.1:{}", _port);
    Config::shared().set(kServerSetting, address);
    Config::shared().set(kGraphSetting, address + "/v2.11/");
    engine::log("Local game server: {}", address);
}

LocalServer::~LocalServer() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
}

bool LocalServer::start(const std::string& program, const std::string& database) {
    int output[2];
    if (pipe(output) != 0) {
        return false;
    }
    const pid_t parent = getpid();
    _pid = fork();
    if (_pid == 0) {
        // It must not outlive a game that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(1);
        }
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        if (_periodSeconds > 0) {
            const std::string period = std::to_string(_periodSeconds);
            execl(program.c_str(), "tinwall-server", "--port", "0", "--db", database.c_str(), "--period",
                  period.c_str(), nullptr);
        }
        execl(program.c_str(), "tinwall-server", "--port", "0", "--db", database.c_str(), nullptr);
        _exit(127);
    }
    close(output[1]);
    if (_pid < 0) {
        close(output[0]);
        return false;
    }
    pollfd ready{output[0], POLLIN, 0};
    char line[128] = {};
    ssize_t length = 0;
    if (poll(&ready, 1, kStartMilliseconds) == 1) {
        length = read(output[0], line, sizeof line - 1);
    }
    close(output[0]);
    if (length <= 0 || std::sscanf(line, "listening on http://127.0.0.1:%d", &_port) != 1) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
        return false;
    }
    return true;
}
