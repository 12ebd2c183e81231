#pragma once

#include "Database.h"
#include "Duels.h"
#include "HttpServer.h"
#include "Ladder.h"
#include "Registrations.h"
#include "SocialGraph.h"
#include "Tournament.h"

#include <mutex>
#include <string>

// The whole server: the paths that the game asks, each read from its form and handed to the part that keeps it.
class GameServer final {
public:
    struct Options {
        std::string address = "127.0.0.1";
        int port = 8650;
        std::string database = "tinwall-server.sqlite";
        double periodSeconds = 48 * 3600;
        ConnectionLimits limits;
    };

    explicit GameServer(const Options& options);
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;
    ~GameServer();

    int port() const { return _port; }
    // Until SIGINT or SIGTERM, or stop().
    void run();
    void stop() { _http.stop(); }
    // A request handled as if it had come over the network, answered at once; for tests and fuzzing.
    HttpServer::Answer respond(const std::string& path, HttpServer::Method method, std::string_view fields) {
        return _http.respond(path, method, fields, "");
    }

private:
    void addDuelPaths();
    void addTournamentPaths();
    void addFilePaths();
    // The handler, run while holding the state.
    HttpServer::Handler locked(HttpServer::Handler handler);
    static void onSweep(evutil_socket_t, short, void* self);
    static void onSignal(evutil_socket_t, short, void* self);

    // Held by every handler and timer while it reads or changes what the parts below keep.
    std::mutex _state;
    // Destroyed last: the parts free their timers on its loops.
    HttpServer _http;
    Database _database;
    Ladder _ladder;
    Duels _duels;
    Tournament _tournament;
    SocialGraph _social;
    Registrations _registrations;
    int _port = 0;
    event* _sweep = nullptr;
    event* _interrupt = nullptr;
    event* _terminate = nullptr;
};
