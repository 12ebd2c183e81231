#include "ServerFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace {

std::string floodClient(int thread, int index) {
    return "flood-" + std::to_string(thread) + "-" + std::to_string(index);
}

// Three threads call `ask(thread, index)` without pause for three seconds, each up to 20,000 times.
void floodForThreeSeconds(const std::function<void(int thread, int index)>& ask) {
    std::atomic<bool> isDone = false;
    std::vector<std::thread> flood;
    for (int thread = 0; thread < 3; ++thread) {
        flood.emplace_back([&, thread] {
            for (int i = 0; i < 20'000 && !isDone; ++i) {
                ask(thread, i);
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    isDone = true;
    for (std::thread& thread : flood) {
        thread.join();
    }
}

using Clock = std::chrono::steady_clock;

// A connection to the server on loopback from `source`, another loopback address than the players' own; -1 when
// it cannot be made.
int connectFrom(const char* source, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, source, &address.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        if (socket >= 0) {
            close(socket);
        }
        return -1;
    }
    return socket;
}

// Whether the server has closed its end.
bool isClosedByServer(int socket) {
    char byte = 0;
    const ssize_t got = recv(socket, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// Sends one byte of a request a second on each socket, for at most `seconds` or until the server has closed them
// all; closes them and returns how many it closed.
int sendSlowly(const std::vector<int>& sockets, double seconds) {
    const std::string request = "POST /statistic.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 30\r\n\r\n";
    std::vector<bool> isClosed(sockets.size(), false);
    int closed = 0;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    for (std::size_t sent = 0; Clock::now() < until && closed < static_cast<int>(sockets.size()); ++sent) {
        for (std::size_t i = 0; i < sockets.size(); ++i) {
            if (!isClosed[i] && (isClosedByServer(sockets[i]) ||
                                 send(sockets[i], &request[sent % request.size()], 1, MSG_NOSIGNAL) != 1)) {
                isClosed[i] = true;
                ++closed;
            }
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    for (const int socket : sockets) {
        close(socket);
    }
    return closed;
}

// The processor time that a process has had, in seconds.
double cpuSeconds(int pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // After the name in brackets, which may hold spaces: the state is the third field, user and system time the
    // fourteenth and fifteenth.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The lowest descriptor number that a process has free: the next one that it opens.
int lowestFreeDescriptor(int pid) {
    std::set<int> used;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        used.insert(std::stoi(entry.path().filename().string()));
    }
    int free = 0;
    while (used.contains(free)) {
        ++free;
    }
    return free;
}

// Posts a body of `bytes` on a socket of its own, declared up front or sent in chunks, for as long as the server
// reads it; returns the status line of the answer, or empty when none came.
std::string postHugeBody(int port, const char* path, std::size_t bytes, bool isChunked) {
    const int socket = connectFrom("127.0.0.1", port);
    if (socket < 0) {
        return {};
    }
    const timeval patience{10, 0};
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string head = std::string("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    head += isChunked ? "Transfer-Encoding: chunked\r\n\r\n" : "Content-Length: " + std::to_string(bytes) + "\r\n\r\n";
    const auto sendAll = [&](const std::string& data) {
        return send(socket, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
    };
    constexpr std::size_t kPiece = 64 * 1024;
    const std::string piece = (isChunked ? "10000\r\n" : "") + std::string(kPiece, 'a') + (isChunked ? "\r\n" : "");
    bool isSending = sendAll(head);
    // Until the server answers, which it may do before the body is all there.
    const auto hasAnswered = [&] {
        pollfd watched{socket, POLLIN, 0};
        return poll(&watched, 1, 0) > 0;
    };
    for (std::size_t sent = 0; isSending && sent < bytes && !hasAnswered(); sent += kPiece) {
        isSending = sendAll(piece);
    }
    if (isSending && isChunked) {
        sendAll("0\r\n\r\n");
    }
    std::string reply;
    char buffer[512];
    for (ssize_t got; reply.find("\r\n") == std::string::npos && (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) {
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    close(socket);
    return reply.substr(0, reply.find("\r\n"));
}

std::size_t countLines(const std::string& path, std::string_view holding) {
    std::ifstream file(path);
    std::size_t count = 0;
    for (std::string line; std::getline(file, line);) {
        count += line.find(holding) != std::string::npos;
    }
    return count;
}

// Posts a request whole on `socket`; the status line of the answer, or empty when the connection ends without one.
// The connection is left open, the rest of the answer unread.
std::string postWhole(int socket) {
    const std::string request =
        "POST /statistic.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 28\r\n\r\nscores_count=5&scores_skip=0";
    send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char bytes[512];
    pollfd readable{socket, POLLIN, 0};
    while (answer.find("\r\n") == std::string::npos && poll(&readable, 1, 30'000) == 1) {
        const ssize_t got = recv(socket, bytes, sizeof bytes, 0);
        if (got <= 0) {
            break;
        }
        answer.append(bytes, static_cast<std::size_t>(got));
    }
    return answer.substr(0, answer.find("\r\n"));
}

// The same on a new connection from loopback address `source`, closed afterwards.
std::string postAtOnce(const char* source, int port) {
    const int socket = connectFrom(source, port);
    if (socket < 0) {
        return {};
    }
    std::string status = postWhole(socket);
    close(socket);
    return status;
}

} // namespace

TEST_F(ServerTest, KeepsPlayersAndRecordsThroughAKill) {
    startServer();
    const History history = makeHistory();
    EXPECT_TRUE(WIFSIGNALED(stopServer(SIGKILL)));
    startServer();
    expectHistory(history);
}

TEST_F(ServerTest, RefusesMalformedRequestsAndChangesNothing) {
    startServer();
    const int ann = logIn("a", "Ann");
    const struct {
        const char* path;
        std::string body;
        long status;
    } cases[] = {
        {"/login.php", "client_id=x&client_id=y", 200},
        {"/login.php", "client_id=%zz", 200},
        {"/login.php", "client_id=a%00b", 200},
        {"/login.php", "client_id=", 200},
        {"/statistic.php", "scores_count=ten&scores_skip=0", 200},
        {"/statistic.php", "scores_count=99999999999999999999&scores_skip=0", 200},
        {"/findopponent.php", "id=1&bet=50&state=maybe", 200},
        {"/findopponent.php", "id=-5&bet=50&state=wait", 200},
        {"/gamefinish.php", "id=1&game_id=1", 200},
        {"/gamefinish.php", "id=1&game_id=1&state=win&action=wait", 200},
        {"/gamefinish.php", "id=1&game_id=1&action=dance", 200},
        {"/rating.php", "id=1&type=7", 200},
        {"/nowhere.php", "id=1", 404},
        {"/../etc/passwd", "", 404},
        {"/avatar/../../server.sqlite", "", 404},
    };
    // A known path answers 200 all the same, as the game drops a repeating request at any other status.
    for (const auto& [path, body, status] : cases) {
        const HttpReply reply = httpPost(_server->address() + path, body);
        EXPECT_EQ(reply.status, status) << path << " " << body.substr(0, 60);
        EXPECT_NE(reply.body.find("\"result\":\"error\""), std::string::npos) << path << " " << body.substr(0, 60);
    }
    // Sent whole, a body the server refuses unread can meet a reset that drops its answer; sent as a client that
    // listens while it sends, it reads the refusal.
    EXPECT_EQ(postHugeBody(_server->port(), "/login.php", 300 * 1024, false).substr(9, 3), "413");
    EXPECT_EQ(httpGet(_server->address() + "/login.php?client_id=a").status, 405);

    // Text that would change a query is only ever a name.
    const int robert = logIn("x'); DROP TABLE players; --", "Robert'); DROP TABLE players; --");
    EXPECT_GT(robert, ann);
    EXPECT_EQ(logIn("a", "Ann"), ann);
    const rapidjson::Document own =
        ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", std::to_string(robert)}});
    EXPECT_STREQ(own["nickname"].GetString(), "Robert'); DROP TABLE pla");
}

TEST_F(ServerTest, AnswersEveryPathRightWhenAskedFromManyConnectionsAtOnce) {
    startServer();
    std::vector<std::thread> players;
    std::atomic<int> failures = 0;
    for (int i = 0; i < 8; ++i) {
        players.emplace_back([&, i] {
            const std::string id = std::to_string(ask("/login.php", {{"id", ""}})["id"].GetInt());
            const std::string graph =
                _server->address() + "/v2.11/me?fields=id,name,picture&access_token=token000" + std::to_string(i);
            for (int k = 0; k < 40; ++k) {
                const HttpReply replies[] = {
                    post("/profile.php", {{"id", id}, {"record", std::to_string(k)}, {"name", "P"}}),
                    post("/info.php", {{"id", id}}), httpGet(graph), post("/game.php", {{"id", id}, {"type", "1"}}),
                    post("/login.php", {{"client_id", "c" + std::to_string(i)}, {"nickname", "N"}})};
                for (const HttpReply& reply : replies) {
                    failures += reply.status != 200 || !parse(reply.body).IsObject() ||
                                reply.body.find("\"error\"") != std::string::npos;
                }
            }
        });
    }
    for (std::thread& player : players) {
        player.join();
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(ServerTest, SurvivesGarbage) {
    startServer();
    std::mt19937 chance(7);
    const char* paths[] = {"/login.php",         "/statistic.php",  "/findopponent.php", "/synchronize.php",
                           "/loadingreport.php", "/gamefinish.php", "/file.php",         "/profile.php",
                           "/info.php",          "/rating.php",     "/game.php"};
    const char* words[] = {"id",  "game_id", "state",    "action",      "game_data", "client_id",  "nickname",
                           "bet", "type",    "record",   "arr_id",      "=",         "&",          "%",
                           "%FF", "-1",      "0",        "1",           "101",       "9999999999", "{",
                           "}",   "\"",      "[",        "wait",        "ready",     "break",      "restart",
                           "win", "bots",    "\xC3\x28", "\xF0\x9F\x98"};
    for (int i = 0; i < 600; ++i) {
        std::string body;
        const int length = static_cast<int>(chance() % 24);
        for (int k = 0; k < length; ++k) {
            body += chance() % 5 == 0 ? std::string(1, static_cast<char>(chance() % 256))
                                      : words[chance() % std::size(words)];
        }
        const HttpReply reply = httpPost(_server->address() + paths[chance() % std::size(paths)], body);
        ASSERT_NE(reply.status, 0) << "the server stopped answering after: " << body;
        ASSERT_NE(reply.status, 500) << body;
        if (reply.status == 200 && !reply.body.starts_with("{\"actions\"")) {
            ASSERT_TRUE(parse(reply.body).IsObject()) << reply.body;
        }
    }
    EXPECT_GT(logIn("still-here"), 0);
    EXPECT_EQ(stopServer(SIGTERM), 0) << "a clean exit";
}

TEST_F(ServerTest, RefusesASecondConnectionFromAnAddressWhoseRequestHasComeAndStaysUp) {
    _errorLog = _folder + "/errors.log";
    startServer({"--max-per-address", "1"});
    // Answered, so counted.
    const int holder = connectFrom("127.0.0.4", _server->port());
    ASSERT_EQ(postWhole(holder), "HTTP/1.1 200 OK");
    // The request is whole before the server looks at the connection: the answer it would have given cannot be sent.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(postAtOnce("127.0.0.4", _server->port()), "") << "a connection over the count was answered";
    }
    EXPECT_GE(countLines(_errorLog, "refused a connection"), 1u);
    expectPromptAnswer();
    close(holder);
    EXPECT_EQ(stopServer(SIGTERM), 0) << "a clean exit";
}

TEST_F(ServerTest, AnswersAPlayerWhoComesJustAsItIsFull) {
    startServer({"--max-connections", "2"});
    expectPromptAnswer();
    // Both answered, so both counted.
    const int first = connectFrom("127.0.0.5", _server->port());
    const int second = connectFrom("127.0.0.6", _server->port());
    ASSERT_EQ(postWhole(first), "HTTP/1.1 200 OK");
    ASSERT_EQ(postWhole(second), "HTTP/1.1 200 OK");
    // The first to come after the server has filled up is one that it has taken already: it waits, or is answered,
    // but is not dropped.
    std::string status;
    std::thread player([&] { status = postAtOnce("127.0.0.7", _server->port()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    close(first);
    player.join();
    EXPECT_EQ(status, "HTTP/1.1 200 OK");
    close(second);
    EXPECT_EQ(stopServer(SIGTERM), 0) << "a clean exit";
}

TEST_F(ServerTest, RefusesSnapshotsNestedDeeperThanAnyBoardAndStaysUp) {
    startServer();
    const History history = makeHistory();
    const std::string carl = std::to_string(logIn("c", "Carl"));
    const std::string game = std::to_string(startDuel(std::stoi(carl), logIn("d", "Dora")));
    // Brackets need no escape in a form: the body stays within the size allowed.
    const std::string key = keyOf(std::stoi(carl));
    const auto sync = [&](const std::string& data) {
        return httpPost(_server->address() + "/synchronize.php",
                        "id=" + carl + "&game_id=" + game + "&key=" + key + "&game_data=" + data);
    };
    const std::string deep = std::string(800, '[') + std::string(800, ']');
    const std::string refused[] = {
        std::string(160'000, '['),
        "{\"id\":1,\"creeps\":" + deep + "}",
        "{\"id\":1,\"towers\":[[[[[[[[{}]]]]]]]]}",
    };
    expectPromptAnswersDuring([&] {
        for (int round = 0; round < 3; ++round) {
            for (const std::string& text : refused) {
                const HttpReply reply = sync(text);
                EXPECT_EQ(reply.status, 200) << text.substr(0, 40);
                EXPECT_NE(reply.body.find("\"result\":\"error\""), std::string::npos) << text.substr(0, 40);
            }
        }
    });
    const std::string board =
        R"({"id":1,"sessionid":0,"health":20,"state":0,"score":5,"gears":100,"creeps":[{"name":"creep_raider","id":4,)"
        R"("health":41.5,"rate":1,"rst":0,"routeindex":0,"routesegment":2,"routesegmentpersent":0.5}],"towers":[{"id":3,)"
        R"("name":"tower_gunman","pos":"415x455","level":1}],"heroes":[{"id":7,"name":"hero_knight","pos":"10x20",)"
        R"("state":2,"health":90,"level":1,"skills":"3,5"}],"bonusitems":[],"activeskills":[]})";
    EXPECT_NE(sync(board).body.find("\"result\":\"ok\""), std::string::npos);
    expectHistoryThroughARestart(history);
}

TEST_F(ServerTest, KeepsAnsweringWhileSlowClientsTryToTakeAllItsDescriptors) {
    // Debian's usual soft limit, made smaller so that a few hundred clients are more than it allows.
    _maxDescriptors = 256;
    startServer();
    const History history = makeHistory();
    constexpr int kSlowClients = 300;
    int cut = 0;
    expectPromptAnswersDuring([&] {
        std::vector<int> sockets;
        for (int i = 0; i < kSlowClients; ++i) {
            const int socket = connectFrom("127.0.0.2", _server->port());
            if (socket >= 0) {
                sockets.push_back(socket);
            }
        }
        EXPECT_EQ(sockets.size(), std::size_t(kSlowClients));
        // Too slow by far: the server allows ten seconds and a little more for a request of this size.
        cut = sendSlowly(sockets, 20);
    });
    EXPECT_EQ(cut, kSlowClients) << "slow clients that were not cut off";
    expectHistoryThroughARestart(history);
}

TEST_F(ServerTest, HoldsAThousandSlowClientsUnderItsDescriptorLimitAndCutsThemAll) {
    // Debian's usual limit, with a thousand slow clients: more than the server will take at once. They come from a
    // few addresses, each below the count allowed for one, so that only the count in all holds them back.
    _maxDescriptors = 1024;
    _errorLog = _folder + "/errors.log";
    startServer();
    const History history = makeHistory();
    KeptConnection player;
    expectPromptAnswer(&player);
    constexpr int kSlowClients = 1000;
    constexpr int kAddresses = 8;
    const double cpuBefore = cpuSeconds(_server->pid());
    const auto start = Clock::now();
    int cut = 0;
    double newcomerMilliseconds = 0;
    // The player who is connected already is answered all the while; one who comes new waits for room.
    expectPromptAnswersDuring(
        [&] {
            std::vector<int> sockets;
            for (int i = 0; i < kSlowClients; ++i) {
                const std::string source = "127.0.1." + std::to_string(1 + i % kAddresses);
                const int socket = connectFrom(source.c_str(), _server->port());
                if (socket >= 0) {
                    sockets.push_back(socket);
                }
            }
            EXPECT_EQ(sockets.size(), std::size_t(kSlowClients));
            std::thread newcomer([&] {
                const HttpReply reply = post("/statistic.php", {{"scores_count", "5"}, {"scores_skip", "0"}});
                EXPECT_EQ(reply.status, 200) << "a new player was never let in";
                newcomerMilliseconds = reply.milliseconds;
            });
            // Each is cut some ten seconds after it was let in; those that waited for room, ten seconds later. The
            // bound, far beyond that, leaves a busy machine's late cuts room and only ends a server that cuts none.
            cut = sendSlowly(sockets, 90);
            newcomer.join();
        },
        &player);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpuUsed = cpuSeconds(_server->pid()) - cpuBefore;
    std::printf("a new player waited %.0f ms for room; the server used %.2f s of processor in %.1f s\n",
                newcomerMilliseconds, cpuUsed, seconds);

    EXPECT_EQ(cut, kSlowClients) << "slow clients that were not cut off";
    EXPECT_LT(cpuUsed, seconds / 4) << "the server spun while it was full";
    // A line of each kind at most once a second: of clients cut, clients refused, and accepting held back.
    EXPECT_GE(countLines(_errorLog, "too slowly"), 1u);
    EXPECT_LE(countLines(_errorLog, ""), 3 * (static_cast<std::size_t>(seconds) + 2)) << "its log was flooded";
    expectPromptAnswer();
    expectHistoryThroughARestart(history);
}

TEST_F(ServerTest, HoldsFloodsOfRequestsAndRefusesHugeBodies) {
    startServer();
    const History history = makeHistory();
    const int carl = logIn("c", "Carl");
    const std::string game = std::to_string(startDuel(carl, logIn("d", "Dora")));
    const std::string key = keyOf(carl);
    std::atomic<int> failures = 0;
    expectPromptAnswersDuring([&] {
        // Thirty thousand requests as fast as eight kept connections carry them.
        constexpr int kFlooders = 8;
        constexpr int kEach = 30'000 / kFlooders;
        const std::string bodies[] = {
            form({{"scores_count", "10"}, {"scores_skip", "0"}}),
            form({{"id", std::to_string(carl)}, {"game_id", game}, {"loading_percent", "50"}, {"key", key}}),
            form({{"id", std::to_string(carl)}, {"game_id", game}, {"game_data", snapshot(1, 0)}, {"key", key}}),
        };
        const std::string paths[] = {"/statistic.php", "/loadingreport.php", "/synchronize.php"};
        std::vector<std::thread> flooders;
        for (int i = 0; i < kFlooders; ++i) {
            flooders.emplace_back([&] {
                KeptConnection connection;
                for (int k = 0; k < kEach; ++k) {
                    const HttpReply reply = connection.post(_server->address() + paths[k % 3], bodies[k % 3]);
                    failures += reply.status != 200 || reply.body.find("\"result\":\"ok\"") == std::string::npos;
                }
            });
        }
        // Ten-megabyte bodies beside them, each refused before it is read whole.
        for (const bool isChunked : {false, true}) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(postHugeBody(_server->port(), "/synchronize.php", 10 << 20, isChunked).substr(9, 3), "413")
                    << (isChunked ? "in chunks" : "declared");
            }
        }
        for (std::thread& flooder : flooders) {
            flooder.join();
        }
    });
    EXPECT_EQ(failures, 0);
    expectHistoryThroughARestart(history);
}

TEST_F(ServerTest, BacksOffFromAcceptingWhileDescriptorsAreShortAndSaysSoRarely) {
    _errorLog = _folder + "/errors.log";
    startServer();
    const History history = makeHistory();
    KeptConnection player;
    expectPromptAnswer(&player);

    // Beneath the running server, its limit drops to what it has open: it cannot accept any connection.
    rlimit limit{};
    ASSERT_EQ(prlimit(_server->pid(), RLIMIT_NOFILE, nullptr, &limit), 0);
    const rlimit lowered{rlim_t(lowestFreeDescriptor(_server->pid())), limit.rlim_max};
    ASSERT_EQ(prlimit(_server->pid(), RLIMIT_NOFILE, &lowered, nullptr), 0);
    constexpr double kSeconds = 4;
    const double cpuBefore = cpuSeconds(_server->pid());
    // Clients knock all the while; they wait in the queue of connections not yet taken.
    expectPromptAnswersDuring(
        [&] {
            std::vector<int> waiting;
            const auto until = Clock::now() + std::chrono::duration<double>(kSeconds);
            while (Clock::now() < until) {
                for (int i = 0; i < 10; ++i) {
                    const int socket = connectFrom("127.0.0.3", _server->port());
                    if (socket >= 0) {
                        waiting.push_back(socket);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            for (const int socket : waiting) {
                close(socket);
            }
        },
        &player);
    const double cpuUsed = cpuSeconds(_server->pid()) - cpuBefore;
    ASSERT_EQ(prlimit(_server->pid(), RLIMIT_NOFILE, &limit, nullptr), 0);

    EXPECT_LT(cpuUsed, kSeconds / 4) << "the server spun on a socket that it could not accept from";
    EXPECT_GE(countLines(_errorLog, "accept"), 1u);
    EXPECT_LE(countLines(_errorLog, "accept"), static_cast<std::size_t>(kSeconds) + 2) << "its log was flooded";
    expectPromptAnswer();
    expectHistoryThroughARestart(history);
}

TEST_F(ServerTest, ClaimsAPlayerFromBeforeKeysAtHisFirstLoginAndLetsNobodyClaimHimAgain) {
    ASSERT_NO_FATAL_FAILURE(writeOlderServerFile());
    startServer();

    // Her own game's first login gives her a key, and keeps her id and record.
    const rapidjson::Document first = ask("/login.php", {{"client_id", "olga"}, {"nickname", "Olga"}});
    EXPECT_EQ(first["id"].GetInt(), 500);
    ASSERT_TRUE(first.HasMember("key"));
    const std::string key = first["key"].GetString();
    EXPECT_EQ(key.size(), 32u);
    const rapidjson::Document own = ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", "500"}});
    EXPECT_STREQ(own["score"].GetString(), "1234");
    // After that, a login without it is refused, and hers gives no new one.
    for (const std::string& other : {std::string(), std::string(32, 'f')}) {
        const rapidjson::Document again = ask("/login.php", {{"client_id", "olga"}, {"nickname", "X"}, {"key", other}});
        EXPECT_STREQ(again["result"].GetString(), "error");
        EXPECT_STREQ(again["refused"].GetString(), "key");
    }
    const rapidjson::Document back = ask("/login.php", {{"client_id", "olga"}, {"nickname", "Olga"}, {"key", key}});
    EXPECT_EQ(back["id"].GetInt(), 500);
    EXPECT_FALSE(back.HasMember("key"));
    // A computer rival is nobody's to log in as.
    EXPECT_STREQ(ask("/login.php", {{"client_id", "rival:0"}, {"nickname", "X"}})["result"].GetString(), "error");

    // The tournament player likewise, claimed by his group's request, which his game sends first.
    const rapidjson::Document group = ask("/info.php", {{"id", "900"}, {"key", ""}});
    ASSERT_TRUE(group.HasMember("key"));
    const std::string tournamentKey = group["key"].GetString();
    for (const auto& [path, fields] : std::initializer_list<std::pair<const char*, Fields>>{
             {"/info.php", {{"id", "900"}, {"key", ""}}},
             {"/login.php", {{"id", "900"}, {"key", ""}}},
             {"/game.php", {{"id", "900"}, {"key", ""}}},
             {"/profile.php", {{"id", "900"}, {"record", "99999"}, {"key", ""}}}}) {
        EXPECT_STREQ(ask(path, fields)["refused"].GetString(), "key") << path;
    }
    ask("/profile.php", {{"id", "900"}, {"record", "400"}, {"key", tournamentKey}});
    const rapidjson::Document login = ask("/login.php", {{"id", "900"}, {"key", tournamentKey}});
    EXPECT_EQ(login["id"].GetInt(), 900);
    EXPECT_FALSE(login.HasMember("key"));
    bool found = false;
    const rapidjson::Document top = ask("/rating.php", {{"id", "900"}, {"type", "0"}});
    for (const auto& row : top["data"].GetArray()) {
        found |= row["id"].GetInt() == 900 && std::string_view(row["record"].GetString()) == "400.000";
    }
    EXPECT_TRUE(found);
}

TEST_F(ServerTest, LimitsNewPlayersFromOneAddressAndAnswersOthersMeanwhile) {
    startServer();
    const int ann = logIn("a", "Ann");
    const auto counts = [this] {
        const rapidjson::Document reply = ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}});
        return std::pair(reply["player_count"].GetInt(), reply["online_count"].GetInt());
    };
    const auto [playersBefore, onlineBefore] = counts();
    const auto from = [this](const std::string& address, const std::string& path, const Fields& fields) {
        return parse(httpPost(_server->address() + path, form(fields), {"X-Forwarded-For: 10.0.0.1, " + address}).body);
    };

    // For three seconds, through a proxy on the server's machine, one address asks for new players without pause:
    // new client ids and empty tournament ids.
    std::atomic<int> made = 0;
    std::atomic<int> refused = 0;
    answersDuring([&] {
        floodForThreeSeconds([&](int thread, int i) {
            const rapidjson::Document reply =
                i % 2
                    ? from("203.0.113.7", "/login.php", {{"id", ""}})
                    : from("203.0.113.7", "/login.php", {{"client_id", floodClient(thread, i)}, {"nickname", "Flood"}});
            made += reply.IsObject() && std::string_view(reply["result"].GetString()) == "ok";
            refused += reply.IsObject() && reply.HasMember("refused") &&
                       std::string_view(reply["refused"].GetString()) == "busy";
        });
    });
    EXPECT_LE(made, 20);
    EXPECT_GT(refused, 100);

    // One IPv6 network counts as one address, and so do all the requests whose proxy names no address.
    int sixMade = 0;
    int nobodyMade = 0;
    for (int i = 1; i <= 30; ++i) {
        sixMade += from("2001:db8:5:7::" + std::to_string(i), "/login.php",
                        {{"client_id", floodClient(9, i)}, {"nickname", "Six"}})
                       .HasMember("key");
        nobodyMade +=
            from(i % 2 ? "unknown" : "", "/login.php", {{"client_id", floodClient(10, i)}, {"nickname", "Nobody"}})
                .HasMember("key");
    }
    EXPECT_EQ(sixMade, 20);
    EXPECT_EQ(nobodyMade, 20);
    const auto [playersAfter, onlineAfter] = counts();
    EXPECT_LE(playersAfter - playersBefore, 20 + 20 + 20) << "at most the allowance of each address";
    EXPECT_LE(onlineAfter - onlineBefore, 20 + 20 + 20);

    // Another address, a known player from the flooded one, and the server's own machine are not held back.
    EXPECT_STREQ(from("198.51.100.9", "/login.php", {{"client_id", "fair"}, {"nickname", "Fay"}})["result"].GetString(),
                 "ok");
    EXPECT_EQ(from("203.0.113.7", "/login.php", {{"client_id", "a"}, {"nickname", "Ann"}, {"key", keyOf(ann)}})["id"]
                  .GetInt(),
              ann);
    for (int i = 0; i < 40; ++i) {
        EXPECT_GT(logIn("local-" + std::to_string(i)), 0);
    }
    const rapidjson::Document own =
        ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", std::to_string(ann)}});
    EXPECT_STREQ(own["nickname"].GetString(), "Ann");
    expectDatabaseWhole();
}

TEST_F(ServerTest, LimitsNewSocialPeopleFromOneAddressAndKeepsThoseItKnows) {
    startServer();
    const History history = makeHistory();
    const auto me = [this](const std::string& token) {
        return _server->address() + "/v2.11/me?fields=id,name,picture&access_token=" + token;
    };
    const auto from = [&](const std::string& address, const std::string& token) {
        return parse(httpGet(me(token), {"X-Forwarded-For: 10.0.0.1, " + address}).body);
    };
    const rapidjson::Document ann = from("203.0.113.7", "known-token-ann");
    const std::string annId = ann["id"].GetString();
    const std::string annName = ann["name"].GetString();
    const int peopleBefore = countRows("social");

    // For three seconds one address asks with new tokens without pause, each of which would be a new person.
    std::atomic<int> made = 0;
    std::atomic<int> refused = 0;
    answersDuring([&] {
        floodForThreeSeconds([&](int thread, int i) {
            const rapidjson::Document reply = from("203.0.113.7", "flood000" + floodClient(thread, i));
            made += reply.IsObject() && reply.HasMember("id");
            refused += reply.IsObject() && reply.HasMember("error");
        });
    });
    EXPECT_LE(made, 20);
    EXPECT_GT(refused, 100);
    EXPECT_LE(countRows("social") - peopleBefore, 20) << "at most the allowance of the address";

    // A person already known is answered as before from the flooded address; another address and the server's own
    // machine are not held back.
    const rapidjson::Document again = from("203.0.113.7", "known-token-ann");
    ASSERT_TRUE(again.HasMember("id"));
    EXPECT_EQ(again["id"].GetString(), annId);
    EXPECT_EQ(again["name"].GetString(), annName);
    EXPECT_TRUE(from("198.51.100.9", "another-address").HasMember("id"));
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(parse(httpGet(me("local-token-" + std::to_string(i))).body).HasMember("id"));
    }
    expectHistoryThroughARestart(history);
    EXPECT_EQ(std::string(from("203.0.113.7", "known-token-ann")["id"].GetString()), annId);
}

TEST_F(ServerTest, WritesNoKeyToItsLog) {
    _errorLog = _folder + "/errors.log";
    startServer({"--request-seconds", "1"});
    const History history = makeHistory();
    const std::string ann = std::to_string(history.ann);
    const std::string secret = "5ec2e75ec2e75ec2e75ec2e75ec2e700";
    // Keys in requests that the server refuses, or cannot read, or that come too slowly.
    const std::string bodies[] = {
        "id=" + ann + "&key=" + keyOf(history.ann) + "&key=" + secret,
        "id=" + ann + "&bet=50&state=wait&key=" + secret + std::string(200, '0'),
        "id=" + ann + "&bet=50&state=wait&key=" + secret + "%zz",
        "id=" + ann + "&bet=50&state=wait&key=" + secret + "%00",
    };
    for (const std::string& body : bodies) {
        EXPECT_NE(httpPost(_server->address() + "/findopponent.php", body).body.find("\"error\""), std::string::npos);
    }
    const int slow = connectFrom("127.0.0.4", _server->port());
    ASSERT_GE(slow, 0);
    const std::string head = "POST /findopponent.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 9999\r\n\r\nkey=";
    send(slow, (head + secret).data(), head.size() + secret.size(), MSG_NOSIGNAL);
    sendSlowly({slow}, 10);
    EXPECT_EQ(stopServer(SIGTERM), 0);
    _server.reset();

    std::ifstream log(_errorLog);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("too slowly"), std::string::npos) << "the slow request was written about";
    for (const std::string& key :
         {secret, keyOf(history.ann), keyOf(history.bob), tournamentKeyOf(history.tournamentPlayer)}) {
        EXPECT_EQ(text.find(key), std::string::npos) << text;
    }
}

TEST_F(ServerTest, CountsAsOnlineOnlyThePlayersSeenInTheLastMinute) {
    startServer();
    const auto online = [this] {
        return ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}})["online_count"].GetInt();
    };
    for (int i = 0; i < 30; ++i) {
        logIn("gone-" + std::to_string(i));
    }
    EXPECT_EQ(online(), 30);
    // A minute later only those who have asked anything since are online; the others are still players.
    std::this_thread::sleep_for(std::chrono::seconds(61));
    const int stays = logIn("stays");
    const int ann = logIn("a", "Ann");
    const int bob = logIn("b", "Bob");
    startDuel(ann, bob);
    EXPECT_EQ(online(), 3);
    const rapidjson::Document reply = ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}});
    EXPECT_GE(reply["player_count"].GetInt(), 33);
    EXPECT_GT(stays, 0);
}
