// Requests to the game server, over real HTTP on loopback to a server in this process, so that all it does with a
// request is tried: the routing, the form and each path's handler. A duel is kept going beside, so that snapshots
// reach what reads them.

#include "Targets.h"

#include "GameServer.h"
#include "support/TemporaryFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace fuzz {
namespace {

// A server that has not answered by then never will: that is a fault too. The fuzzer's own limit on one input is
// shorter, and reports it first.
constexpr int kPatienceSeconds = 60;
constexpr std::string_view kGet = "GET ";
// "@snapshot\nJSON" sends the JSON as a side's snapshot in the running duel.
constexpr std::string_view kSnapshot = "@snapshot";
constexpr const char* kMemoryFolder = "/dev/shm";

class ServerOnLoopback final {
public:
    ServerOnLoopback() : _server(makeOptions(_folder)), _thread([this] { _server.run(); }) {}
    ~ServerOnLoopback() {
        _server.stop();
        _thread.join();
    }

    int port() const { return _server.port(); }

    // "id=...&game_id=..." of a side in a duel that is going on; a new duel once the last one is over.
    const std::string& duelSide() {
        if (_duelSide.empty()) {
            startDuel();
        }
        return _duelSide;
    }
    // The duel answered with its end, or did not know the side.
    void duelEnded() { _duelSide.clear(); }

private:
    // In memory where the machine has such a folder: a disk that is busy with other work can stall the database's
    // writes for seconds, which would look like a server that does not answer.
    static GameServer::Options makeOptions(const TemporaryFolder& folder) {
        GameServer::Options options;
        options.port = 0;
        options.database = folder.getPath() + "/server.sqlite";
        return options;
    }

    // Asked of the server directly: these are not what is being tried. Each duel has players of its own.
    void startDuel() {
        const auto ask = [this](const char* path, const std::string& fields) {
            return _server.respond(path, HttpServer::Method::post, fields).body;
        };
        const auto number = [](const std::string& reply, std::string_view key) {
            const std::size_t at = reply.find("\"" + std::string(key) + "\":");
            return std::to_string(at == std::string::npos ? 0 : std::atoll(reply.c_str() + at + key.size() + 3));
        };
        const std::string duel = std::to_string(++_duels);
        const std::string first = number(ask("/login.php", "client_id=fuzz-a" + duel), "id");
        const std::string second = number(ask("/login.php", "client_id=fuzz-b" + duel), "id");
        const auto search = [&](const std::string& id, const char* state) {
            return ask("/findopponent.php", "id=" + id + "&bet=1&state=" + state);
        };
        search(first, "wait");
        const std::string game = number(search(second, "wait"), "game_id");
        search(first, "ready");
        search(second, "ready");
        _duelSide = "id=" + first + "&game_id=" + game;
    }

    TemporaryFolder _folder{kMemoryFolder};
    GameServer _server;
    std::thread _thread;
    std::string _duelSide;
    int _duels = 0;
};

// As a form's value: only what the form would read otherwise is escaped, so that a snapshot stays its own size.
std::string escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        if (c == '%' || c == '+' || c == '&' || c == '\0') {
            const auto byte = static_cast<unsigned char>(c);
            escaped += {'%', kHex[byte >> 4], kHex[byte & 15]};
        } else {
            escaped += c;
        }
    }
    return escaped;
}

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

[[noreturn]] void giveUp(const char* what) {
    std::fprintf(stderr, "fuzz: %s: %s\n", what, std::strerror(errno));
    std::abort();
}

// libFuzzer's timer interrupts system calls now and then, which is no fault of the server's.
void connectTo(int socket, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return;
    }
    if (errno != EINTR) {
        giveUp("cannot reach the server");
    }
    pollfd connecting{socket, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    while (poll(&connecting, 1, kPatienceSeconds * 1000) < 0) {
        if (errno != EINTR) {
            giveUp("cannot reach the server");
        }
    }
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        errno = error;
        giveUp("cannot reach the server");
    }
}

// Sends the request and returns what came back.
std::string exchange(int port, const std::string& request) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const timeval patience{kPatienceSeconds, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    connectTo(socket, port);
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t count = send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno != EINTR) {
            break; // The server may close on a request that it refuses before reading all of it.
        }
        sent += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    std::string reply;
    char buffer[4096];
    for (;;) {
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && errno == ECONNRESET)) {
            break;
        }
        if (got < 0 && errno != EINTR) {
            giveUp("the server has not answered");
        }
        reply.append(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    close(socket);
    return reply;
}

} // namespace

void serverRequests(std::string_view input) {
    static ServerOnLoopback server;
    if (!input.starts_with(kSnapshot)) {
        exchange(server.port(), makeRequest(input));
        return;
    }
    input.remove_prefix(std::min(input.size(), kSnapshot.size() + 1));
    const std::string form = server.duelSide() + "&game_data=" + escape(input);
    const std::string reply = exchange(server.port(), makeRequest("/synchronize.php\n" + form));
    if (reply.find("\"outcome\"") != std::string::npos || reply.find("not in") != std::string::npos) {
        server.duelEnded();
    }
}

} // namespace fuzz
