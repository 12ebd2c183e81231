// The benchmark "server": duels against the game server on loopback, each side as the game plays one. Every side
// writes a snapshot each half second and keeps two synchronisation requests going, one after the other with no
// pause; the time from the request that carries a snapshot to the other side's reply that hands it over is what
// is measured.

#include "Benchmark.h"

#include "desktop/ServerProcess.h"

#include <event2/buffer.h>
#include <event2/event.h>
#include <event2/http.h>
#include <event2/keyvalq_struct.h>
#include <fmt/format.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kSeconds = 10;
// Must stay under a second: both timers built from it put the whole interval into microseconds and
// leave the seconds at 0. The spread below comes to 500,000 - 1,000 = 499,000.
constexpr double kSnapshotSeconds = 0.5;
constexpr int kChains = 2;
constexpr int kThreads = 6;
constexpr int kCreeps = 12;
// Every pair searches with the same stake, so that they meet.
constexpr int kBet = 50;
// A reply that takes longer than this arrives as a failed request and counts as an error, so it
// has to exceed the time the server holds a request open.
constexpr int kConnectionTimeoutSeconds = 10;
// Each player's first snapshot comes at a random moment within its first interval, so that the writes spread.
constexpr int kFirstWriteSpreadMicroseconds = static_cast<int>(kSnapshotSeconds * 1'000'000) - 1'000;

double now() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The server program beside this one, with a database in a fresh folder.
class ServerChild final {
public:
    ServerChild() : _folder(fs::temp_directory_path() / fmt::format("tinwall-bench-server-{}", getpid())) {
        fs::create_directories(_folder);
        ServerProcess::Options options;
        options.program = ServerProcess::besideThisProgram();
        options.database = (_folder / "server.sqlite").string();
        // Every player of the benchmark connects from one address.
        options.arguments = {"--max-per-address", "1000000"};
        _process = std::make_unique<ServerProcess>(options);
    }
    ~ServerChild() {
        // The server stops before its folder goes, so that its database is not deleted under it.
        _process.reset();
        fs::remove_all(_folder);
    }
    int port() const { return _process->port(); }

private:
    fs::path _folder;
    std::unique_ptr<ServerProcess> _process;
};

// Percent-encodes the snapshot's JSON for a form field: "{" becomes "%7B". The library allocates
// the result with malloc, so it goes back through free once it is copied.
std::string escape(const std::string& text) {
    char* escaped = evhttp_encode_uri(text.c_str());
    std::string result = escaped;
    free(escaped);
    return result;
}

// One request at a time on one connection, answered through a callback on the loop.
class Channel final {
public:
    using Reply = std::function<void(int status, std::string body)>;

    Channel(event_base* loop, int port) : _connection(evhttp_connection_base_new(loop, nullptr, "127.0.0.1", port)) {
        evhttp_connection_set_timeout(_connection, kConnectionTimeoutSeconds);
    }
    ~Channel() { evhttp_connection_free(_connection); }

    // Call this only when no request is outstanding: the channel keeps a single callback, and a
    // second post would overwrite it. The request carries this channel's address, so a channel
    // must not move; chains hold theirs through a pointer, which lets a chain move.
    void post(const char* path, const std::string& body, Reply reply) {
        _reply = std::move(reply);
        evhttp_request* request = evhttp_request_new(onReply, this);
        evhttp_add_header(evhttp_request_get_output_headers(request), "Host", "127.0.0.1");
        evhttp_add_header(evhttp_request_get_output_headers(request), "Content-Type",
                          "application/x-www-form-urlencoded");
        evbuffer_add(evhttp_request_get_output_buffer(request), body.data(), body.size());
        evhttp_make_request(_connection, request, EVHTTP_REQ_POST, path);
    }

private:
    static void onReply(evhttp_request* request, void* self) {
        auto& channel = *static_cast<Channel*>(self);
        std::string body;
        int status = 0;
        // On a timeout or a broken connection libevent can pass no request at all. Status 0 and an
        // empty body then stand for the failure, and both ask() and receive() treat them as one.
        if (request) {
            status = evhttp_request_get_response_code(request);
            evbuffer* input = evhttp_request_get_input_buffer(request);
            body.resize(evbuffer_get_length(input));
            evbuffer_copyout(input, body.data(), body.size());
        }
        // The callback leaves the member before it runs, because it may post again on this same
        // channel, as send() does, and that stores a new callback. Called in place, it would be
        // overwritten while still running.
        Reply reply = std::move(channel._reply);
        reply(status, std::move(body));
    }

    evhttp_connection* _connection;
    Reply _reply;
};

// Posts once and waits for the answer.
std::string ask(event_base* loop, Channel& channel, const char* path, const std::string& body) {
    std::string answer;
    bool isDone = false;
    channel.post(path, body, [&](int status, std::string text) {
        if (status != 200) {
            throw std::runtime_error(fmt::format("{}: status {}", path, status));
        }
        answer = std::move(text);
        isDone = true;
    });
    // Runs the loop one round at a time until the callback sets the flag. The callback refers to
    // locals of this function, so they have to outlive the request.
    while (!isDone) {
        event_base_loop(loop, EVLOOP_ONCE);
    }
    return answer;
}

struct Results {
    std::vector<double> latencies;
    int errors = 0;
};

struct Player;

struct Chain {
    Player* player;
    std::unique_ptr<Channel> channel;
};

struct Player {
    int id = 0;
    // What lets this client act for the player, as the game's own installation keeps it.
    std::string key;
    int game = 0;
    Player* partner = nullptr;
    // "id=...&game_id=...&key=...&game_data=", and the newest snapshot as it goes into the form.
    std::string prefix;
    std::string outgoing;
    // Snapshots written so far, and so also the id of the next one; the one in outgoing has the id
    // written - 1.
    std::uint32_t written = 0;
    // When the snapshot of each id first left for the server.
    std::unordered_map<std::uint32_t, double> sentAt;
    // Ids of the partner's snapshots that have reached this player, kept to notice one that is
    // handed over twice.
    std::unordered_set<std::uint32_t> received;
    std::vector<Chain> chains;
    event* writer = nullptr;
};

// Only the id changes from one snapshot to the next, which keeps their sizes nearly equal. The
// creeps take the ids 10 to 21.
std::string snapshotText(std::uint32_t id) {
    std::string creeps;
    for (int i = 0; i < kCreeps; ++i) {
        creeps += fmt::format("{}{{\"name\":\"creep_raider\",\"id\":{},\"health\":41.5,\"rate\":1.25,\"rst\":0,"
                              "\"routeindex\":1,\"routesegment\":3,\"routesegmentpersent\":0.4375}}",
                              i ? "," : "", i + 10);
    }
    return fmt::format("{{\"id\":{},\"sessionid\":0,\"health\":20,\"state\":0,\"score\":120,\"gears\":250,"
                       "\"creeps\":[{}],\"towers\":[{{\"id\":3,\"name\":\"tower_gunman\",\"pos\":\"415x455\","
                       "\"level\":1}}],\"heroes\":[],\"bonusitems\":[],\"activeskills\":[]}}",
                       id, creeps);
}

// Runs its share of the duels on one event loop. Both players of a duel live in the same worker,
// so receive() can read the partner's sentAt without a lock. The constructor logs in and matches
// the players, one blocking request after another; run() then plays until the deadline.
class Worker final {
public:
    Worker(int port, int duels, Results& results) : _loop(event_base_new()), _port(port), _results(results) {
        Channel setup(_loop, port);
        for (int duel = 0; duel < duels; ++duel) {
            Player& first = *_players.emplace_back(std::make_unique<Player>());
            Player& second = *_players.emplace_back(std::make_unique<Player>());
            for (Player* player : {&first, &second}) {
                static std::atomic<int> lastClient = 0;
                const std::string clientId = fmt::format("bench-{}", ++lastClient);
                const rapidjson::Document login =
                    parse(ask(_loop, setup, "/login.php", "client_id=" + clientId + "&nickname=Bench"));
                player->id = login["id"].GetInt();
                player->key = login["key"].GetString();
            }
            const auto search = [&](const Player& player, std::string_view state) {
                return ask(_loop, setup, "/findopponent.php",
                           fmt::format("id={}&bet={}&state={}&key={}", player.id, kBet, state, player.key));
            };
            // The second search is the one that meets the first player, so its answer is read for
            // the game's id; both sides then report ready. A pair is finished before the next
            // starts, and workers are built one after another, so no two pairs of this benchmark
            // search at once.
            search(first, "wait");
            const rapidjson::Document matched = parse(search(second, "wait"));
            search(first, "ready");
            search(second, "ready");
            first.game = second.game = matched["game_id"].GetInt();
            for (Player* player : {&first, &second}) {
                player->prefix =
                    fmt::format("id={}&game_id={}&key={}&game_data=", player->id, player->game, player->key);
            }
            first.partner = &second;
            second.partner = &first;
        }
    }
    ~Worker() {
        for (auto& player : _players) {
            if (player->writer) {
                event_free(player->writer);
            }
            player->chains.clear();
        }
        event_base_free(_loop);
    }

    void run(double until) {
        std::mt19937 chance(static_cast<unsigned>(_port + _players.size()));
        for (auto& player : _players) {
            player->writer = event_new(_loop, -1, EV_PERSIST, onWrite, player.get());
            const auto offset = std::uniform_int_distribution<int>(1, kFirstWriteSpreadMicroseconds)(chance);
            const timeval first{0, offset};
            event_add(player->writer, &first);
            for (int i = 0; i < kChains; ++i) {
                player->chains.push_back({player.get(), std::make_unique<Channel>(_loop, _port)});
            }
        }
        // The chains are all in place before the first send, since each callback keeps a reference
        // to its chain and a growing vector would move it. The deadline has to be set by then as
        // well: at its initial 0 every send would return at once.
        _until = until;
        for (auto& player : _players) {
            for (Chain& chain : player->chains) {
                send(chain);
            }
        }
        // The writers repeat for ever, so the loop would not end by itself. The fraction is cut
        // off and a whole second added, so the stop does not come before the deadline: 9.99 s left
        // gives 9 + 1 = 10 s.
        event* stop = evtimer_new(_loop, onStop, _loop);
        const timeval rest{static_cast<long>(until - now()) + 1, 0};
        evtimer_add(stop, &rest);
        event_base_dispatch(_loop);
        event_free(stop);
    }

private:
    static rapidjson::Document parse(const std::string& text) {
        rapidjson::Document document;
        document.Parse(text.c_str());
        if (!document.IsObject()) {
            throw std::runtime_error("not JSON: " + text);
        }
        return document;
    }

    static void onStop(evutil_socket_t, short, void* loop) { event_base_loopbreak(static_cast<event_base*>(loop)); }

    static void onWrite(evutil_socket_t, short, void* arg) {
        Player& player = *static_cast<Player*>(arg);
        // Escaped once here rather than for every request that carries it.
        player.outgoing = escape(snapshotText(player.written++));
        static const timeval interval{0, static_cast<long>(kSnapshotSeconds * 1e6)};
        // The timer was first added with the random offset, which a persistent event would go on
        // repeating; adding it again sets the regular half second.
        event_del(player.writer);
        event_add(player.writer, &interval);
    }

    // Each reply leads to the next send, so a chain keeps one request going until the deadline,
    // even after an error. Requests made before the first snapshot carry an empty game_data.
    void send(Chain& chain) {
        if (now() >= _until) {
            return;
        }
        Player& player = *chain.player;
        if (!player.outgoing.empty()) {
            // Both chains, and later requests, carry the same snapshot until a new one is written;
            // try_emplace keeps the time of the first. With nothing written yet, written - 1 would
            // wrap around, hence the check.
            player.sentAt.try_emplace(player.written - 1, now());
        }
        std::string body = player.prefix;
        body += player.outgoing;
        chain.channel->post("/synchronize.php", body, [this, &chain](int status, std::string text) {
            receive(chain, status, text);
            send(chain);
        });
    }

    void receive(Chain& chain, int status, const std::string& text) {
        if (now() >= _until) {
            return;
        }
        // Most replies are the empty answer to a held request.
        if (status == 200 && text == R"({"result":"ok"})") {
            return;
        }
        rapidjson::Document reply;
        reply.Parse(text.c_str());
        if (status != 200 || !reply.IsObject() || std::string_view(reply["result"].GetString()) != "ok") {
            if (_results.errors++ < 5) {
                fmt::print(stderr, "status {}: {}\n", status, text.substr(0, 200));
            }
            return;
        }
        if (!reply.HasMember("game_data")) {
            return;
        }
        rapidjson::Document snapshot;
        snapshot.Parse(reply["game_data"].GetString());
        const std::uint32_t id = snapshot["id"].GetUint();
        Player& player = *chain.player;
        if (!player.received.insert(id).second) {
            if (_results.errors++ < 3) {
                fmt::print(stderr, "handed over twice: {}\n", text.substr(0, 120));
            }
            return;
        }
        // The snapshot is the partner's, so its sending time is kept there. First sent at 3.200 s
        // and received at 3.215 s, it adds 15 ms.
        const auto sent = player.partner->sentAt.find(id);
        if (sent != player.partner->sentAt.end()) {
            _results.latencies.push_back((now() - sent->second) * 1000);
        }
    }

    event_base* _loop;
    int _port;
    Results& _results;
    std::vector<std::unique_ptr<Player>> _players;
    double _until = 0;
};

std::string measureServer(std::span<const int> arguments) {
    const int duels = arguments[0];
    const ServerChild server;
    const int threads = std::max(1, std::min(kThreads, duels));
    std::vector<Results> results(threads);
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < threads; ++i) {
        // Spreads the remainder over the first workers: 500 duels on 6 threads give two workers 84
        // and four 83. The results vector has its final size already, so the references the
        // workers keep stay valid.
        workers.push_back(std::make_unique<Worker>(server.port(), duels / threads + (i < duels % threads), results[i]));
    }
    // Taken after every worker has matched its players, so that logging in is not part of the ten
    // seconds and all threads share one end.
    const double until = now() + kSeconds;
    std::vector<std::thread> running;
    for (auto& worker : workers) {
        running.emplace_back([&worker, until] { worker->run(until); });
    }
    for (std::thread& thread : running) {
        thread.join();
    }
    workers.clear();

    std::vector<double> latencies;
    int errors = 0;
    for (const Results& result : results) {
        latencies.insert(latencies.end(), result.latencies.begin(), result.latencies.end());
        errors += result.errors;
    }
    if (latencies.empty()) {
        throw std::runtime_error("no snapshot was handed over");
    }
    std::ranges::sort(latencies);
    // Of 200 sorted latencies, this takes the one at index 198, and the median below the one at
    // index 100.
    const double p99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    const double p50 = latencies[latencies.size() / 2];
    return fmt::format("duels={} snapshots={} p50_ms={:.2f} p99_ms={:.2f} errors={}", duels, latencies.size(), p50, p99,
                       errors);
}

} // namespace

const Benchmark kServer("server", {{"DUELS", 500}}, measureServer);
