#pragma once

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

// The server program, started on a free loopback port with a database of its own.
class ServerProcess final {
public:
    ServerProcess(const std::string& database, std::vector<std::string> options = {});
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    int port() const { return _port; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Sends the signal and waits for the process; returns its wait status.
    int stop(int signal = SIGTERM);

private:
    int _pid = -1;
    int _port = 0;
};

struct HttpReply {
    long status = 0;
    std::string body;
    double milliseconds = 0;
};

HttpReply httpPost(const std::string& url, const std::string& body);
HttpReply httpGet(const std::string& url);

// A form body with its values escaped.
std::string form(std::initializer_list<std::pair<std::string, std::string>> fields);

// A server in a fresh folder, and shorthands for its paths.
class ServerTest : public testing::Test {
protected:
    ServerTest();
    ~ServerTest() override;

    void startServer(std::vector<std::string> options = {});
    HttpReply post(const std::string& path, std::initializer_list<std::pair<std::string, std::string>> fields);
    // Posts and parses; fails the test when the status is not 200 or the body is not a JSON object.
    rapidjson::Document ask(const std::string& path, std::initializer_list<std::pair<std::string, std::string>> fields);

    int logIn(const std::string& clientId, const std::string& nickname = "Tester");
    // Two players matched, both ready: the game id.
    int startDuel(int first, int second);

    std::string _folder;
    std::unique_ptr<ServerProcess> _server;
};

rapidjson::Document parse(const std::string& text);
