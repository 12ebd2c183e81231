#pragma once

#include <csignal>
#include <string>
#include <vector>

// The game server program in a child process on a free loopback port: started, waited for until it says where it
// listens, and stopped. The game's own local server, the benchmarks and the server's tests all start it so. It
// uses nothing of the game, so that programs that link none of it can have it too.
class ServerProcess final {
public:
    struct Options {
        std::string program;
        std::string database;
        // After "--port 0 --db DATABASE".
        std::vector<std::string> arguments;
        // How long it may take to say where it listens.
        int startMilliseconds = 5000;
        // For tests: a limit on its open descriptors, soft and hard (0 leaves this program's), and a file that
        // its standard error goes to (empty leaves this program's).
        int maxDescriptors = 0;
        std::string errorLog;
    };
    struct Exit {
        // As waitpid gives it.
        int status = 0;
        // It did not end on the signal within the time given, and was killed.
        bool wasKilled = false;
    };

    // Whether the constructor waits for the program to say where it listens, or leaves that to waitUntilListening().
    enum class Readiness { Wait, Later };

    // Throws std::runtime_error when the program does not start or does not say where it listens in time. It
    // is sent SIGTERM should the thread that starts it end first, so it never outlives a program that crashes.
    explicit ServerProcess(const Options& options, Readiness readiness = Readiness::Wait);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    // Stops it with SIGTERM, unless stop() has.
    ~ServerProcess();

    // "tinwall-server" in the folder of the program that is running, or empty when that cannot be told.
    static std::string besideThisProgram();

    // Throws as the constructor does; does nothing once it has been told. A server that takes a while to open its
    // file can so start while its caller does something else.
    void waitUntilListening();

    int port() const { return _port; }
    // -1 once it has ended.
    int pid() const { return _pid; }
    // Reaps it, should it have ended by itself, so that it stays no zombie. Does not wait.
    bool hasEnded();
    // "http://127.0.0.1:PORT", without a slash at the end.
    std::string address() const;
    // Sends the signal and waits for the process to end; after `patienceMilliseconds` it is killed.
    Exit stop(int signal = SIGTERM, int patienceMilliseconds = 5000);

private:
    std::string _program;
    int _startMilliseconds = 0;
    int _pid = -1;
    int _port = 0;
    int _output = -1; // its standard output until it has said where it listens
};
