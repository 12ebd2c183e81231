#include "ServerFixture.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// With `kept`, on its connection when that is still open; otherwise on a new one.
HttpReply transfer(const std::string& url, const std::string* body, CURL* kept = nullptr) {
    CURL* curl = kept ? kept : curl_easy_init();
    HttpReply reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    }
    const auto start = std::chrono::steady_clock::now();
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    }
    reply.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!kept) {
        curl_easy_cleanup(curl);
    }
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

HttpReply httpGet(const std::string& url) {
    return transfer(url, nullptr);
}

std::string form(std::initializer_list<std::pair<std::string, std::string>> fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        body += (body.empty() ? "" : "&") + key + "=" + escaped;
        curl_free(escaped);
    }
    return body;
}

rapidjson::Document parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

ServerTest::ServerTest() {
    char pattern[] = "/tmp/tinwall-server-test.XXXXXX";
    _folder = mkdtemp(pattern);
}

ServerTest::~ServerTest() {
    if (_server) {
        stopServer();
    }
    std::filesystem::remove_all(_folder);
}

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

void ServerTest::restartServer() {
    EXPECT_EQ(stopServer(SIGTERM), 0) << "a clean exit";
    startServer(_options);
}

int ServerTest::stopServer(int signal) {
    const ServerProcess::Exit exit = _server->stop(signal);
    EXPECT_FALSE(exit.wasKilled) << "the server did not stop on signal " << signal;
    return exit.status;
}

HttpReply ServerTest::post(const std::string& path, std::initializer_list<std::pair<std::string, std::string>> fields) {
    return httpPost(_server->address() + path, form(fields));
}

rapidjson::Document ServerTest::ask(const std::string& path,
                                    std::initializer_list<std::pair<std::string, std::string>> fields) {
    const HttpReply reply = post(path, fields);
    EXPECT_EQ(reply.status, 200) << path << ": " << reply.body;
    rapidjson::Document document = parse(reply.body);
    EXPECT_TRUE(document.IsObject()) << path << ": " << reply.body;
    return document;
}

int ServerTest::logIn(const std::string& clientId, const std::string& nickname) {
    const rapidjson::Document reply = ask("/login.php", {{"client_id", clientId}, {"nickname", nickname}});
    return reply["id"].GetInt();
}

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

History ServerTest::makeHistory() {
    History history;
    history.ann = logIn("a", "Ann");
    history.bob = logIn("b", "Bob");
    const std::string game = std::to_string(startDuel(history.ann, history.bob));
    ask("/gamefinish.php", {{"id", std::to_string(history.ann)}, {"game_id", game}, {"state", "win"}});
    history.tournamentPlayer = ask("/login.php", {{"id", ""}})["id"].GetInt();
    ask("/profile.php", {{"id", std::to_string(history.tournamentPlayer)}, {"record", "77.5"}});
    return history;
}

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
        found |=
            row["id"].GetInt() == history.tournamentPlayer && std::string_view(row["record"].GetString()) == "77.500";
    }
    EXPECT_TRUE(found);
}

void ServerTest::expectHistoryThroughARestart(const History& history) {
    expectHistory(history);
    restartServer();
    expectHistory(history);
}

void ServerTest::expectPromptAnswer(KeptConnection* connection) {
    const std::string body = form({{"scores_count", "5"}, {"scores_skip", "0"}});
    const std::string url = _server->address() + "/statistic.php";
    const HttpReply reply = connection ? connection->post(url, body) : httpPost(url, body);
    EXPECT_EQ(reply.status, 200) << "an ordinary request was not answered";
    EXPECT_LT(reply.milliseconds, kPatienceMilliseconds) << "an ordinary request was stalled";
    EXPECT_TRUE(parse(reply.body).IsObject()) << reply.body;
}

void ServerTest::expectPromptAnswersDuring(const std::function<void()>& attack, KeptConnection* connection) {
    std::atomic<bool> isOver = false;
    std::thread attacker([&] {
        attack();
        isOver = true;
    });
    int asked = 0;
    while (!isOver || asked == 0) {
        expectPromptAnswer(connection);
        ++asked;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    attacker.join();
}
