/*
 * Drives a real server process from GoogleTest cases: it starts and stops the server on a database
 * in a temporary folder, talks to it over HTTP with libcurl and looks into its SQLite file
 * directly. Requests made through `post` and `ask` first get the key known for their player, and
 * the key in a reply is filed for later requests, so a login has to come before calls that need
 * one. Those key maps are shared between threads under `_keysLock`. Checks of whole histories,
 * refusals and response times during an attack are built on top of these calls.
 */
#include "ServerFixture.h"

#include <curl/curl.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// libcurl may call this several times for one reply, so each piece is appended. Returning any
// number other than the bytes received would make libcurl abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Requests about a tournament player; the others name a duel player.
bool isTournamentRequest(const std::string& path, const Fields& fields) {
    // Both kinds of player log in through `/login.php`, and only the presence of `client_id` tells
    // them apart: `{{"id", ""}}` is a tournament login, `{{"client_id", "a"}, ...}` a duel one.
    const bool isLogin = path == "/login.php" &&
                         std::ranges::none_of(fields, [](const auto& field) { return field.first == "client_id"; });
    return isLogin || path == "/info.php" || path == "/game.php" || path == "/profile.php" || path == "/rating.php";
}

// The result points into `fields`, so it holds only until that vector is changed or destroyed.
// Null means the field is absent, while a field that is present but empty gives a pointer to an
// empty string.
const std::string* findField(const Fields& fields, const std::string& key) {
    const auto found = std::ranges::find(fields, key, &std::pair<std::string, std::string>::first);
    return found == fields.end() ? nullptr : &found->second;
}

// With `kept`, on its connection when that is still open; otherwise on a new one.
HttpReply transfer(const std::string& url, const std::string* body, CURL* kept = nullptr,
                   const std::vector<std::string>& headers = {}) {
    // A kept handle remembers its options from one call to the next, including pointers to the
    // previous call's locals. That is why the URL, headers and reply buffer are set anew every
    // time, even when the header list is null.
    CURL* curl = kept ? kept : curl_easy_init();
    curl_slist* list = nullptr;
    for (const std::string& header : headers) {
        list = curl_slist_append(list, header.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    HttpReply reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe here because
    // requests run on several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        // libcurl does not copy the body, so it must live until the transfer ends. The explicit
        // size lets a body with zero bytes in it go out in full.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    }
    const auto start = std::chrono::steady_clock::now();
    // The status is written only for a completed transfer; after a timeout or a lost connection it
    // keeps the value `HttpReply` starts with. The time is measured in either case, and on a new
    // handle it includes connecting.
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    }
    reply.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!kept) {
        curl_easy_cleanup(curl);
    }
    // The list has to outlive the transfer, since libcurl reads it while sending.
    curl_slist_free_all(list);
    return reply;
}

} // namespace

KeptConnection::KeptConnection() : _curl(curl_easy_init()) {}

KeptConnection::~KeptConnection() {
    curl_easy_cleanup(static_cast<CURL*>(_curl));
}

HttpReply KeptConnection::post(const std::string& url, const std::string& body) {
    return transfer(url, &body, static_cast<CURL*>(_curl));
}

HttpReply httpPost(const std::string& url, const std::string& body) {
    return transfer(url, &body);
}

HttpReply httpPost(const std::string& url, const std::string& body, const std::vector<std::string>& headers) {
    return transfer(url, &body, nullptr, headers);
}

HttpReply httpGet(const std::string& url) {
    return transfer(url, nullptr);
}

HttpReply httpGet(const std::string& url, const std::vector<std::string>& headers) {
    return transfer(url, nullptr, nullptr, headers);
}

// Only values are escaped, so keys must be plain names. `{{"bet", "5 0"}, {"state", "wait"}}`
// becomes `bet=5%200&state=wait`. For an empty value libcurl takes the length 0 as a request to
// measure the string itself, which again gives nothing, so `{"id", ""}` becomes `id=`.
std::string form(const Fields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        body += (body.empty() ? "" : "&") + key + "=" + escaped;
        curl_free(escaped);
    }
    return body;
}

// Text that is not valid JSON leaves the document null instead of throwing, so callers check
// `IsObject()` before they read members.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

std::string snapshot(int id, int session, int state, int health) {
    return "{\"id\":" + std::to_string(id) + ",\"sessionid\":" + std::to_string(session) +
           ",\"health\":" + std::to_string(health) + ",\"state\":" + std::to_string(state) +
           ",\"score\":0,\"gears\":100,\"creeps\":[],\"towers\":[],\"heroes\":[],\"bonusitems\":[],"
           "\"activeskills\":[]}";
}

ServerTest::ServerTest() {
    // An array and not a pointer to a literal, because `mkdtemp` replaces the X's in place.
    char pattern[] = "/tmp/tinwall-server-test.XXXXXX";
    _folder = mkdtemp(pattern);
}

ServerTest::~ServerTest() {
    // The server is stopped first: its files are about to be deleted, and a failed stop is itself
    // a test failure that should bring the log out below.
    if (_server) {
        stopServer();
    }
    // What the server said goes with a failure: the folder that holds it is about to go.
    if (HasFailure() && !_errorLog.empty()) {
        std::ifstream log(_errorLog);
        std::printf("the server's log:\n%s\n", std::string(std::istreambuf_iterator<char>(log), {}).c_str());
    }
    std::filesystem::remove_all(_folder);
}

// The options are kept for `restartServer`, which passes `_options` back in; taking them by value
// makes that a copy, so moving it into `_options` is harmless. The database path is the same on
// every start, which is how data survives a restart.
void ServerTest::startServer(std::vector<std::string> options) {
    _options = std::move(options);
    ServerProcess::Options start;
    start.program = SERVER_PROGRAM;
    start.database = _folder + "/server.sqlite";
    start.arguments = _options;
    // Slow to start under the sanitizers, on a busy machine.
    start.startMilliseconds = 30'000;
    start.maxDescriptors = _maxDescriptors;
    start.errorLog = _errorLog;
    _server = std::make_unique<ServerProcess>(start);
}

// The old process must be gone before the new one is made, as both use the same database file. The
// collected keys are not cleared, so requests after the restart carry keys given out before it.
void ServerTest::restartServer() {
    EXPECT_EQ(stopServer(SIGTERM), 0) << "a clean exit";
    startServer(_options);
}

int ServerTest::stopServer(int signal) {
    const ServerProcess::Exit exit = _server->stop(signal);
    EXPECT_FALSE(exit.wasKilled) << "the server did not stop on signal " << signal;
    return exit.status;
}

// A `key` field given by the test is left alone, even an empty or wrong one, so that refusals can
// be tested. With no known key the fields go out unchanged, as in a first login.
Fields ServerTest::withKey(const std::string& path, Fields fields) {
    if (findField(fields, "key")) {
        return fields;
    }
    // Held until the key is copied into the fields, because `key` points into a map that another
    // thread may be changing.
    const std::lock_guard lock(_keysLock);
    const std::string* key = nullptr;
    if (const std::string* client = findField(fields, "client_id")) {
        const auto found = _clientKeys.find(*client);
        key = found == _clientKeys.end() ? nullptr : &found->second;
    } else if (const std::string* id = findField(fields, "id");
               id && !id->empty() && id->size() < 10 && std::ranges::all_of(*id, ::isdigit)) {
        // The checks above let through at most nine digits, so the largest id is 999999999, which
        // fits an `int`, and `std::stoi` cannot throw. Ids that are empty, negative or not numbers
        // simply get no key.
        auto& keys = isTournamentRequest(path, fields) ? _tournamentKeys : _keys;
        const auto found = keys.find(std::stoi(*id));
        key = found == keys.end() ? nullptr : &found->second;
    }
    if (key) {
        fields.emplace_back("key", *key);
    }
    return fields;
}

// Replies without both a key and an integer id, such as errors or bodies that are not JSON, are
// ignored. A newer key replaces the one held for the same player.
void ServerTest::keepKey(const std::string& path, const Fields& fields, const rapidjson::Document& reply) {
    if (!reply.IsObject() || !reply.HasMember("key") || !reply.HasMember("id") || !reply["id"].IsInt()) {
        return;
    }
    const std::lock_guard lock(_keysLock);
    const int id = reply["id"].GetInt();
    const std::string key = reply["key"].GetString();
    // Duel and tournament players are numbered separately, so one id may name a player of each
    // kind; a single map would mix up their keys.
    if (isTournamentRequest(path, fields)) {
        _tournamentKeys[id] = key;
        return;
    }
    _keys[id] = key;
    // A later login names the player by `client_id` and not by id, so the key is filed under that
    // as well.
    if (const std::string* client = findField(fields, "client_id")) {
        _clientKeys[*client] = key;
    }
}

// Returns a copy, since the map may change once the lock is released. An id with no key yet gives
// an empty string.
std::string ServerTest::keyOf(int id) {
    const std::lock_guard lock(_keysLock);
    return _keys[id];
}

std::string ServerTest::tournamentKeyOf(int id) {
    const std::lock_guard lock(_keysLock);
    return _tournamentKeys[id];
}

// The lock is taken inside `withKey` and `keepKey` but not around the transfer, so requests from
// several threads can really overlap.
HttpReply ServerTest::post(const std::string& path, Fields fields) {
    fields = withKey(path, std::move(fields));
    const HttpReply reply = httpPost(_server->address() + path, form(fields));
    keepKey(path, fields, parse(reply.body));
    return reply;
}

// Uses `EXPECT` because `ASSERT` needs a function returning void. After a failure the test goes
// on, and the returned document may not be an object.
rapidjson::Document ServerTest::ask(const std::string& path, Fields fields) {
    const HttpReply reply = post(path, std::move(fields));
    EXPECT_EQ(reply.status, 200) << path << ": " << reply.body;
    rapidjson::Document document = parse(reply.body);
    EXPECT_TRUE(document.IsObject()) << path << ": " << reply.body;
    return document;
}

// A refusal is still expected to arrive with status 200, which `ask` checks; only the body tells
// it from a success.
void ServerTest::expectRefused(const std::string& path, const Fields& fields, const char* reason) {
    const rapidjson::Document reply = ask(path, fields);
    const std::string what = path + " " + form(fields).substr(0, 120);
    EXPECT_STREQ(reply["result"].GetString(), "error") << what;
    ASSERT_TRUE(reply.HasMember("refused")) << what;
    EXPECT_STREQ(reply["refused"].GetString(), reason) << what;
}

int ServerTest::logIn(const std::string& clientId, const std::string& nickname) {
    const rapidjson::Document reply = ask("/login.php", {{"client_id", clientId}, {"nickname", nickname}});
    return reply["id"].GetInt();
}

// The order matters: the first player has to be waiting before the second one's search can be
// matched, and so the game id is read from the second player's reply. Both then report ready. The
// two must have logged in already, so that their keys are known.
int ServerTest::startDuel(int first, int second) {
    const auto search = [this](int id, const char* state) {
        return ask("/findopponent.php", {{"id", std::to_string(id)}, {"bet", "50"}, {"state", state}});
    };
    search(first, "wait");
    const rapidjson::Document matched = search(second, "wait");
    search(first, "ready");
    search(second, "ready");
    return matched["game_id"].GetInt();
}

// Leaves behind exactly what `expectHistory` looks for: two duel players, one win for Ann, and a
// tournament player with a record of 77.5.
History ServerTest::makeHistory() {
    History history;
    history.ann = logIn("a", "Ann");
    history.bob = logIn("b", "Bob");
    const std::string game = std::to_string(startDuel(history.ann, history.bob));
    // A moment of play, and then Bob's lives run out.
    ask("/synchronize.php", {{"id", std::to_string(history.ann)}, {"game_id", game}, {"game_data", snapshot(0, 0)}});
    ask("/synchronize.php", {{"id", std::to_string(history.bob)}, {"game_id", game}, {"game_data", snapshot(0, 0)}});
    ask("/synchronize.php",
        {{"id", std::to_string(history.bob)}, {"game_id", game}, {"game_data", snapshot(1, 0, 2, 0)}});
    ask("/gamefinish.php", {{"id", std::to_string(history.ann)}, {"game_id", game}, {"state", "win"}});
    // An empty id asks for a new tournament player; with no `client_id` the reply's key is filed
    // among the tournament keys.
    history.tournamentPlayer = ask("/login.php", {{"id", ""}})["id"].GetInt();
    ask("/profile.php", {{"id", std::to_string(history.tournamentPlayer)}, {"record", "77.5"}});
    return history;
}

// Logging in with the same client ids has to give the same players back, not new ones. Nothing
// here adds a win or changes the record, so the check can be repeated, as it is around a restart.
void ServerTest::expectHistory(const History& history) {
    EXPECT_EQ(logIn("a", "Ann"), history.ann);
    EXPECT_EQ(logIn("b", "Bob"), history.bob);
    const rapidjson::Document own =
        ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", std::to_string(history.ann)}});
    ASSERT_TRUE(own.HasMember("win_count"));
    EXPECT_STREQ(own["win_count"].GetString(), "1");
    const rapidjson::Document top =
        ask("/rating.php", {{"id", std::to_string(history.tournamentPlayer)}, {"type", "0"}});
    ASSERT_TRUE(top.HasMember("data"));
    bool found = false;
    for (const auto& row : top["data"].GetArray()) {
        // The server sends the record as text with three decimals, so 77.5 is compared as
        // "77.500". The `string_view` makes this a comparison of characters and not of pointers.
        found |=
            row["id"].GetInt() == history.tournamentPlayer && std::string_view(row["record"].GetString()) == "77.500";
    }
    EXPECT_TRUE(found);
}

// Checking before the restart as well shows whether a loss happened earlier or was caused by the
// restart.
void ServerTest::expectHistoryThroughARestart(const History& history) {
    expectDatabaseWhole();
    expectHistory(history);
    restartServer();
    expectHistory(history);
}

// With a connection the time is mostly that of the answer itself; with null each call opens a new
// one, so slow accepting counts too. The request names no player and needs no key.
double ServerTest::expectPromptAnswer(KeptConnection* connection) {
    const std::string body = form({{"scores_count", "5"}, {"scores_skip", "0"}});
    const std::string url = _server->address() + "/statistic.php";
    const HttpReply reply = connection ? connection->post(url, body) : httpPost(url, body);
    EXPECT_EQ(reply.status, 200) << "an ordinary request was not answered";
    EXPECT_LT(reply.milliseconds, kPatienceMilliseconds) << "an ordinary request was stalled";
    EXPECT_TRUE(parse(reply.body).IsObject()) << reply.body;
    return reply.milliseconds;
}

namespace {

// Runs `attack` on a thread of its own and meanwhile `ask`, which says how long its request took, one after another
// until the attack is over; returns those times.
std::vector<double> askDuring(const std::function<void()>& attack, const std::function<double()>& ask,
                              std::chrono::milliseconds pause) {
    // Written by the attacking thread and read by this one, hence atomic. The loop ends only once
    // `attack` returns.
    std::atomic<bool> isOver = false;
    std::thread attacker([&] {
        attack();
        isOver = true;
    });
    std::vector<double> times;
    // At least one request is made even if the attack is over at once, because `reportLatency`
    // needs a time to take the median and the slowest from.
    while (!isOver || times.empty()) {
        times.push_back(ask());
        std::this_thread::sleep_for(pause);
    }
    attacker.join();
    return times;
}

} // namespace

void ServerTest::expectPromptAnswersDuring(const std::function<void()>& attack, KeptConnection* connection) {
    const auto ask = [&] { return expectPromptAnswer(connection); };
    reportLatency("ordinary", askDuring(attack, ask, std::chrono::milliseconds(200)));
}

// Asks ten times as often as `expectPromptAnswersDuring`, pausing 20 ms instead of 200, and on a
// new connection each time. Slowness is not judged here but returned for the caller to check.
ServerTest::Latency ServerTest::answersDuring(const std::function<void()>& attack) {
    const std::string url = _server->address() + "/statistic.php";
    const std::string body = form({{"scores_count", "10"}, {"scores_skip", "0"}});
    const auto ask = [&] {
        const HttpReply reply = httpPost(url, body);
        EXPECT_EQ(reply.status, 200) << "the rankings were not answered during the attack";
        // Each condition guards the next, as RapidJSON must not be asked for a missing member or
        // the wrong type. With 3 players the reply must hold min(10, 3) = 3 rows, with 40 it must
        // hold 10.
        const rapidjson::Document rankings = parse(reply.body);
        // Whole: as many rows as were asked for, or every player when there are fewer.
        EXPECT_TRUE(rankings.IsObject() && rankings.HasMember("scores") && rankings["scores"].IsArray() &&
                    rankings.HasMember("player_count") && rankings["player_count"].IsInt() &&
                    rankings["scores"].Size() ==
                        std::min(10u, static_cast<unsigned>(rankings["player_count"].GetInt())))
            << reply.body.substr(0, 200);
        return reply.milliseconds;
    };
    return reportLatency("rankings", askDuring(attack, ask, std::chrono::milliseconds(20)));
}

ServerTest::Latency ServerTest::reportLatency(const std::string& what, std::vector<double> times) {
    std::ranges::sort(times);
    // Relies on the sorting above and on `times` not being empty. For an even count this takes the
    // upper of the two middle values: of four times, the one at index 2.
    const Latency latency{static_cast<int>(times.size()), times[times.size() / 2], times.back()};
    std::printf("[ latency  ] %s requests during the attack: %d answers, median %.1f ms, slowest %.1f ms\n",
                what.c_str(), latency.answers, latency.medianMilliseconds, latency.slowestMilliseconds);
    // Recorded as whole microseconds to keep the fraction: 1.234 ms becomes 1234.
    RecordProperty(what + "_median_us", static_cast<int>(latency.medianMilliseconds * 1000));
    RecordProperty(what + "_slowest_us", static_cast<int>(latency.slowestMilliseconds * 1000));
    return latency;
}

// Has to run before the first `startServer`, since `CREATE TABLE` fails when the tables exist.
// Neither table has a column for keys. Olga is in both, as duel player 500 with score 1234 and as
// tournament player 900 with record 321.5.
void ServerTest::writeOlderServerFile() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((_folder + "/server.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE players(id INTEGER PRIMARY KEY, client_id TEXT NOT NULL UNIQUE,"
                           "nickname TEXT NOT NULL, score INTEGER NOT NULL, win_count INTEGER NOT NULL DEFAULT 0,"
                           "game_count INTEGER NOT NULL DEFAULT 0, is_rival INTEGER NOT NULL DEFAULT 0);"
                           "INSERT INTO players VALUES(1, 'rival:0', 'Bolt (bot)', 1840, 25, 30, 1);"
                           "INSERT INTO players(id, client_id, nickname, score) VALUES(500, 'olga', 'Olga', 1234);"
                           "CREATE TABLE tplayers(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                           "facebook_id TEXT NOT NULL DEFAULT '', img_path TEXT NOT NULL DEFAULT '',"
                           "progress INTEGER NOT NULL DEFAULT 0, record REAL NOT NULL DEFAULT 0,"
                           "rival INTEGER NOT NULL DEFAULT -1);"
                           "INSERT INTO tplayers(id, name, record) VALUES(900, 'Olga', 321.5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

void ServerTest::expectDatabaseWhole() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((_folder + "/server.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // The server may be writing at this moment; wait up to ten seconds for its lock instead of
    // failing at once.
    sqlite3_busy_timeout(db, 10'000);
    std::string verdict;
    // Captures nothing, so that it converts to the plain function pointer SQLite wants; the string
    // comes in through `target`. SQLite gives the single row "ok" for a sound file and otherwise
    // describes the problems, which are joined so that the failure shows them.
    const auto collectVerdict = [](void* target, int columns, char** values, char**) {
        for (int i = 0; i < columns; ++i) {
            *static_cast<std::string*>(target) += values[i] ? values[i] : "";
        }
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA integrity_check", collectVerdict, &verdict, nullptr), SQLITE_OK);
    EXPECT_EQ(verdict, "ok");
    sqlite3_close(db);
}

// The table name is pasted into the query because SQL cannot bind one as a parameter, so pass only
// fixed names. An empty table gives 0, a failed query -1 along with a test failure.
int ServerTest::countRows(const std::string& table) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((_folder + "/server.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(db, 10'000);
    std::string count;
    const auto keep = [](void* target, int, char** values, char**) {
        *static_cast<std::string*>(target) = values[0] ? values[0] : "";
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(db, ("SELECT COUNT(*) FROM " + table).c_str(), keep, &count, nullptr), SQLITE_OK);
    sqlite3_close(db);
    return count.empty() ? -1 : std::stoi(count);
}
