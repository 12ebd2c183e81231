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
// In any other input these stand for a duel player's id and key, and a tournament player's, so that a request
// gets past the key to what the path does.
constexpr std::string_view kPlayerId = "@id";
constexpr std::string_view kPlayerKey = "@key";
constexpr std::string_view kTournamentId = "@tid";
constexpr std::string_view kTournamentKey = "@tkey";
constexpr const char* kMemoryFolder = "/dev/shm";

class ServerOnLoopback final {
public:
    ServerOnLoopback() : _server(makeOptions(_folder)), _thread([this] { _server.run(); }) {
        const std::string player = ask("/login.php", "client_id=fuzz-player&nickname=Fuzz");
        _player = {number(player, "id"), text(player, "key")};
        const std::string tournamentPlayer = ask("/login.php", "id=");
        _tournamentPlayer = {number(tournamentPlayer, "id"), text(tournamentPlayer, "key")};
    }
    ~ServerOnLoopback() {
        _server.stop();
        _thread.join();
    }

    int port() const { return _server.port(); }

    // The input with the stand-ins for the players' ids and keys filled in.
    std::string fillIn(std::string_view input) const {
        std::string filled(input);
        const std::pair<std::string_view, const std::string*> standIns[] = {
            {kTournamentKey, &_tournamentPlayer.key},
            {kTournamentId, &_tournamentPlayer.id},
            {kPlayerKey, &_player.key},
            {kPlayerId, &_player.id},
        };
        for (const auto& [standIn, value] : standIns) {
            for (std::size_t at = filled.find(standIn); at != std::string::npos;
                 at = filled.find(standIn, at + value->size())) {
                filled.replace(at, standIn.size(), *value);
            }
        }
        return filled;
    }

    // "id=...&game_id=...&key=..." of a side in a duel that is going on; a new duel once the last one is over.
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

    struct Identity {
        std::string id;
        std::string key;
    };

    // The server is asked directly for what is not being tried.
    std::string ask(const char* path, const std::string& fields) {
        return _server.respond(path, HttpServer::Method::post, fields).body;
    }
    static std::string number(const std::string& reply, std::string_view name) {
        const std::size_t at = reply.find("\"" + std::string(name) + "\":");
        return std::to_string(at == std::string::npos ? 0 : std::atoll(reply.c_str() + at + name.size() + 3));
    }
    // A text of plain characters, as a key is.
    static std::string text(const std::string& reply, std::string_view name) {
        const std::string start = "\"" + std::string(name) + "\":\"";
        const std::size_t at = reply.find(start);
        if (at == std::string::npos) {
            return {};
        }
        const std::size_t from = at + start.size();
        return reply.substr(from, reply.find('"', from) - from);
    }

    // Each duel has players of its own.
    void startDuel() {
        const std::string duel = std::to_string(++_duels);
        Identity sides[2];
        for (int i = 0; i < 2; ++i) {
            const std::string login = ask("/login.php", "client_id=fuzz-" + duel + "-" + std::to_string(i));
            sides[i] = {number(login, "id"), text(login, "key")};
        }
        const auto search = [&](const Identity& side, const char* state) {
            return ask("/findopponent.php", "id=" + side.id + "&bet=1&state=" + state + "&key=" + side.key);
        };
        search(sides[0], "wait");
        const std::string game = number(search(sides[1], "wait"), "game_id");
        search(sides[0], "ready");
        search(sides[1], "ready");
        _duelSide = "id=" + sides[0].id + "&game_id=" + game + "&key=" + sides[0].key;
    }

    TemporaryFolder _folder{kMemoryFolder};
    GameServer _server;
    std::thread _thread;
    Identity _player;
    Identity _tournamentPlayer;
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
        exchange(server.port(), makeRequest(server.fillIn(input)));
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
