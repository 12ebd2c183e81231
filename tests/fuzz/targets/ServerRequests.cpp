// Requests to the game server, over real HTTP on loopback to a server in this process, so that all it does with a
// request is tried: the routing, the form and each path's handler.

#include "Targets.h"

#include "GameServer.h"
#include "support/TemporaryFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace fuzz {
namespace {

// A server that has not answered by then never will: that is a fault too.
constexpr int kPatienceSeconds = 10;
constexpr std::string_view kGet = "GET ";

class ServerOnLoopback final {
public:
    ServerOnLoopback() : _server(makeOptions(_folder)), _thread([this] { _server.run(); }) {}
    ~ServerOnLoopback() {
        _server.stop();
        _thread.join();
    }

    int port() const { return _server.port(); }

private:
    static GameServer::Options makeOptions(const TemporaryFolder& folder) {
        GameServer::Options options;
        options.port = 0;
        options.database = folder.getPath() + "/server.sqlite";
        return options;
    }

    TemporaryFolder _folder;
    GameServer _server;
    std::thread _thread;
};

// "PATH\nBODY" is posted; "GET PATH?QUERY" is fetched.
std::string makeRequest(std::string_view input) {
    const std::size_t lineEnd = input.find('\n');
    std::string_view target = input.substr(0, lineEnd);
    const std::string_view body = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    const bool isGet = target.starts_with(kGet);
    if (isGet) {
        target.remove_prefix(kGet.size());
    }
    std::string request = std::string(isGet ? "GET " : "POST ") + std::string(target) + " HTTP/1.1\r\n" +
                          "Host: 127.0.0.1\r\nConnection: close\r\n";
    if (!isGet) {
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\n\r\n" + std::string(body);
    } else {
        request += "\r\n";
    }
    return request;
}

void exchange(int port, const std::string& request) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const timeval patience{kPatienceSeconds, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::perror("fuzz: cannot reach the server");
        std::abort();
    }
    send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = recv(socket, buffer, sizeof buffer, 0)) > 0) {
    }
    if (got < 0) {
        std::fprintf(stderr, "fuzz: the server has not answered in %d s\n", kPatienceSeconds);
        std::abort();
    }
    close(socket);
}

} // namespace

void serverRequests(std::string_view input) {
    static ServerOnLoopback server;
    exchange(server.port(), makeRequest(input));
}

} // namespace fuzz
