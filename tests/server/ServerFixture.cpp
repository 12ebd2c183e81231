#include "ServerFixture.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

HttpReply transfer(const std::string& url, const std::string* body) {
    CURL* curl = curl_easy_init();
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
    curl_easy_cleanup(curl);
    return reply;
}

} // namespace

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
    // Slow to start under the sanitizers, on a busy machine.
    _server = std::make_unique<ServerProcess>(
        ServerProcess::Options{SERVER_PROGRAM, _folder + "/server.sqlite", std::move(options), 30'000});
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
