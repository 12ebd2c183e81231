#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// An HTTP server on a free port of this machine, for tests of what talks to one.
class LoopbackServer final {
public:
    // Gets a whole request, head and body, on the connection's own thread and gives the whole reply. An empty one
    // leaves the client waiting.
    using Handler = std::function<std::string(const std::string& request)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();

    // Each of the extra headers ends in "\r\n".
    static std::string reply(int status, const std::string& body, const std::string& extraHeaders = "");

    std::string getUrl(const std::string& path) const;
    int getConnectionCount() const { return _connectionCount; }

private:
    void acceptConnections();
    void serve(int connection) const;

    Handler _handler;
    int _socket;
    int _port = 0;
    std::atomic<int> _connectionCount = 0;
    std::thread _acceptor;
};
