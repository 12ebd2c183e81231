#pragma once

#include "desktop/ServerProcess.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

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
    // Sends the signal and waits for the server to end; returns its wait status. A server that must be killed
    // fails the test.
    int stopServer(int signal = SIGTERM);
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
