#pragma once

#include "online/OnlineConnector.h"
#include "support/GameTest.h"
#include "zb/Config.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

// The game with a pretend game server: requests wait in a list until the test answers them, and replies come back in
// a later call, as the engine's HTTP client would deliver them.
class OnlineTest : public GameTest {
protected:
    struct Sent {
        engine::HttpRequest request;
        engine::HttpClient::Callback callback;

        // The form's fields, decoded, in order.
        std::vector<std::pair<std::string, std::string>> fields() const;
        std::string field(const std::string& key) const;
        std::string path() const;
    };

    OnlineTest() {
        Config::shared().set("multiplayerServerURL", "http://game.test");
        connector().setTransport([this](engine::HttpRequest request, engine::HttpClient::Callback callback) {
            _sent.push_back({std::move(request), std::move(callback)});
        });
    }

    // The scenes still running are shut down after this list is gone: what they send on their way out goes nowhere.
    ~OnlineTest() override {
        connector().setTransport([](engine::HttpRequest, engine::HttpClient::Callback) {});
    }

    static OnlineConnector& connector() { return OnlineConnector::shared(); }

    // Answers the oldest request that waits, and returns what it was.
    Sent answer(const std::string& body, int status = 200);
    Sent fail();
    // Answers every waiting request, also those sent meanwhile, with the same body.
    void answerAll(const std::string& body);

    // Lets game time pass, as the frames of a running game do.
    static void pass(float seconds);

    std::size_t waiting() const { return _sent.size(); }
    const Sent& next() const { return _sent.front(); }

    std::deque<Sent> _sent;
};
