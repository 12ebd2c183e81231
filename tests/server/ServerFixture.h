#pragma once

#include "desktop/ServerProcess.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct HttpReply {
    long status = 0;
    std::string body;
    double milliseconds = 0;
};

HttpReply httpPost(const std::string& url, const std::string& body);
HttpReply httpGet(const std::string& url);

// Requests one after another on one connection, kept open between them as the game's own are.
class KeptConnection final {
public:
    KeptConnection();
    KeptConnection(const KeptConnection&) = delete;
    KeptConnection& operator=(const KeptConnection&) = delete;
    ~KeptConnection();

    HttpReply post(const std::string& url, const std::string& body);

private:
    void* _curl;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

// A form body with its values escaped.
std::string form(const Fields& fields);
// A request with its headers, as a proxy in front of the server sends them.
HttpReply httpPost(const std::string& url, const std::string& body, const std::vector<std::string>& headers);
HttpReply httpGet(const std::string& url, const std::vector<std::string>& headers);

// What a few players have done, for a test to find again: two players with a duel that Ann won, and a tournament
// player with a record.
struct History {
    int ann = 0;
    int bob = 0;
    int tournamentPlayer = 0;
};

// A server in a fresh folder, and shorthands for its paths.
class ServerTest : public testing::Test {
protected:
    // Longer than any answer takes on a busy machine under the sanitizers; a request still unanswered then has
    // been stalled.
    static constexpr double kPatienceMilliseconds = 5000;

    ServerTest();
    ~ServerTest() override;

    // Under `_maxDescriptors` when that is set, writing its errors to `_errorLog` when that is.
    void startServer(std::vector<std::string> options = {});
    // Stops it cleanly, which it must do, and starts it again on the same file with the same options.
    void restartServer();
    // Sends the signal and waits for the server to end; returns its wait status. A server that must be killed
    // fails the test.
    int stopServer(int signal = SIGTERM);
    // A request that names a player ("id", or "client_id" at login) carries his key, as the game's do, unless it
    // gives a "key" itself. The keys are those that the server has handed out to this test.
    HttpReply post(const std::string& path, Fields fields);
    // Posts and parses; fails the test when the status is not 200 or the body is not a JSON object.
    rapidjson::Document ask(const std::string& path, Fields fields);

    // Posts, and expects an error whose "refused" is `reason`.
    void expectRefused(const std::string& path, const Fields& fields, const char* reason);

    int logIn(const std::string& clientId, const std::string& nickname = "Tester");
    // The key that the server handed out for a duel player, or for a tournament player.
    std::string keyOf(int id);
    std::string tournamentKeyOf(int id);
    // Two players matched, both ready: the game id.
    int startDuel(int first, int second);

    History makeHistory();
    // Before the server starts: the file of an older one, from before keys, that ranked a computer rival (id 1, Bolt,
    // 1840) above its one duel player (id 500, Olga, 1234) and kept one tournament player (id 900, Olga, 321.5).
    void writeOlderServerFile();
    // The server still tells all of it as it was.
    void expectHistory(const History& history);
    // The same, with the file whole, and again after the server has stopped cleanly and started on its file.
    void expectHistoryThroughARestart(const History& history);

    // A player's ordinary request, on a new connection or on `connection`; it must come back right and within the
    // patience. Returns how long it took.
    double expectPromptAnswer(KeptConnection* connection = nullptr);
    // How long the requests asked during an attack took. It is printed and kept among the test's properties, not
    // judged: the machine may be busy.
    struct Latency {
        int answers = 0;
        double medianMilliseconds = 0;
        double slowestMilliseconds = 0;
    };
    // Runs `attack` on a thread of its own, and meanwhile asks one ordinary request after another, on a new
    // connection or on `connection`; every one of them must come back right and within the patience. The attack is
    // bounded in time on its own.
    void expectPromptAnswersDuring(const std::function<void()>& attack, KeptConnection* connection = nullptr);
    // The same with the rankings asked for again and again, as a lobby does, each on a new connection; every answer
    // must come back right.
    Latency answersDuring(const std::function<void()>& attack);
    Latency reportLatency(const std::string& what, std::vector<double> times);
    // The server's file passes the database's own check of its structure, read beside the running server.
    void expectDatabaseWhole();
    // How many rows a table of the server's file holds, read beside the running server.
    int countRows(const std::string& table);

    std::string _folder;
    std::unique_ptr<ServerProcess> _server;
    std::vector<std::string> _options;
    // The server's own limit on open descriptors, soft and hard; 0 leaves it this program's.
    int _maxDescriptors = 0;
    std::string _errorLog;

private:
    // The fields with the key of the player that they name, if the test knows it.
    Fields withKey(const std::string& path, Fields fields);
    void keepKey(const std::string& path, const Fields& fields, const rapidjson::Document& reply);

    std::mutex _keysLock;
    std::map<std::string, std::string> _clientKeys;
    std::map<int, std::string> _keys;
    std::map<int, std::string> _tournamentKeys;
};

rapidjson::Document parse(const std::string& text);

// A board snapshot as the game sends it: its id, its play, and the sender's state (1 won, 2 lost) and lives.
std::string snapshot(int id, int session, int state = 0, int health = 20);
