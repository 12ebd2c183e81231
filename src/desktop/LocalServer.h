#pragma once

#include "desktop/ServerProcess.h"

#include <memory>

// The game server in a process of its own on a free loopback port, so that online play needs no set-up. It keeps
// its file in the player's folder, and ends with the game (or with this object). One that ends by itself is started
// again, on the same file and a new port, a few times; after that online play is off.
class LocalServer final {
public:
    using Readiness = ServerProcess::Readiness;

    // Starts it, unless "multiplayerServerURL" is already set, and then points that setting and the social graph's
    // "socialGraphURL" at it. If the program is missing or does not start, online play stays off and a line is
    // logged. The player's folder must be set. A period other than 0 shortens the server's tournament periods, for
    // tests. A server that takes a while to open its file can start while the game starts, and be waited for after.
    explicit LocalServer(int periodSeconds = 0, Readiness readiness = Readiness::Wait);
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer();

    // Waits for the server's address and sets the settings to it, and from then on looks after it once a second of
    // game time. Does nothing the second time.
    void waitUntilReady();

    bool isRunning() const { return _process != nullptr; }
    // -1 when it is not running.
    int getPid() const { return _process ? _process->pid() : -1; }

private:
    void start();
    void watch();
    // Clears the settings, as a server that is not there is no address to ask.
    void giveUp(const std::string& why);

    ServerProcess::Options _options;
    std::unique_ptr<ServerProcess> _process;
    int _restartsLeft;
};
