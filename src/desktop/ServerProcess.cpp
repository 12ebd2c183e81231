#include "desktop/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// The one line that the server prints once it listens.
constexpr const char* kListening = "listening on http://127.0.0.1:%d";
constexpr std::size_t kMaxLine = 256;
constexpr auto kStopPoll = std::chrono::milliseconds(20);
// The child's exit statuses. A program that cannot be run gives what a shell gives for a command it cannot find.
constexpr int kOrphaned = 1;
constexpr int kCannotRun = 127;

// The first line that `descriptor` gives within the time, without its end; empty at the end of input or time.
std::string readLine(int descriptor, int milliseconds) {
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    std::string line;
    while (line.size() < kMaxLine) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd ready{descriptor, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) != 1) {
            return {};
        }
        char c = 0;
        if (read(descriptor, &c, 1) != 1) {
            return {};
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
    return {};
}

// After fork, in the child: only calls that are safe while another thread of the parent held a lock.
[[noreturn]] void runProgram(char* const* arguments, pid_t parent, int output, int errors, int maxDescriptors) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) {
        _exit(kOrphaned);
    }
    dup2(output, STDOUT_FILENO);
    if (errors >= 0) {
        dup2(errors, STDERR_FILENO);
    }
    if (maxDescriptors > 0) {
        const rlimit limit{rlim_t(maxDescriptors), rlim_t(maxDescriptors)};
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    // Nothing else of the parent's: its sockets and pipes are not the server's to hold open.
    close_range(STDERR_FILENO + 1, ~0u, 0);
    execv(arguments[0], arguments);
    _exit(kCannotRun);
}

} // namespace

ServerProcess::ServerProcess(const Options& options, Readiness readiness)
    : _program(options.program), _startMilliseconds(options.startMilliseconds) {
    std::vector<std::string> words = {options.program, "--port", "0", "--db", options.database};
    words.insert(words.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe for the server");
    }
    const int errors =
        options.errorLog.empty() ? -1 : open(options.errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t parent = getpid();
    _pid = fork();
    if (_pid == 0) {
        runProgram(arguments.data(), parent, output[1], errors, options.maxDescriptors);
    }
    close(output[1]);
    if (errors >= 0) {
        close(errors);
    }
    if (_pid < 0) {
        close(output[0]);
        throw std::runtime_error("cannot start " + options.program);
    }
    _output = output[0];
    if (readiness == Readiness::Wait) {
        waitUntilListening();
    }
}

ServerProcess::~ServerProcess() {
    if (_output >= 0) {
        close(_output);
    }
    if (_pid > 0) {
        stop();
    }
}

void ServerProcess::waitUntilListening() {
    if (_output < 0) {
        return;
    }
    const std::string line = readLine(_output, _startMilliseconds);
    close(std::exchange(_output, -1));
    if (std::sscanf(line.c_str(), kListening, &_port) != 1) {
        stop(SIGKILL);
        throw std::runtime_error(_program + " did not start");
    }
}

std::string ServerProcess::besideThisProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / "tinwall-server").string();
}

std::string ServerProcess::address() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

bool ServerProcess::hasEnded() {
    int status = 0;
    if (_pid > 0 && waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = -1;
    }
    return _pid <= 0;
}

ServerProcess::Exit ServerProcess::stop(int signal, int patienceMilliseconds) {
    Exit exit;
    if (_pid <= 0) {
        return exit;
    }
    kill(_pid, signal);
    const auto until = Clock::now() + std::chrono::milliseconds(patienceMilliseconds);
    // A server that does not stop would hold its port for good.
    while (waitpid(_pid, &exit.status, WNOHANG) == 0) {
        if (Clock::now() >= until) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &exit.status, 0);
            exit.wasKilled = true;
            break;
        }
        std::this_thread::sleep_for(kStopPoll);
    }
    _pid = -1;
    return exit;
}
