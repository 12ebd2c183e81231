/*
 * The fixture sends nothing over a network: requests wait in the _sent queue until a test answers
 * or fails the oldest. The rest reads form-encoded bodies back into fields and moves the engine's
 * clock.
 */
#include "OnlineTest.h"

#include "engine/scene/Director.h"

#include <cmath>

namespace {

std::string decode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A % without two characters after it is kept as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

} // namespace

// The order and any repeated names are kept, so tests can compare the whole body.
std::vector<std::pair<std::string, std::string>> OnlineTest::Sent::fields() const {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string_view body = request.body;
    while (!body.empty()) {
        const std::string_view field = body.substr(0, body.find('&'));
        const std::size_t equals = field.find('=');
        fields.emplace_back(decode(field.substr(0, equals)),
                            equals == std::string_view::npos ? "" : decode(field.substr(equals + 1)));
        // The last field has no & after it, so one more than its size would run past the end.
        body.remove_prefix(std::min(body.size(), field.size() + 1));
    }
    return fields;
}

std::string OnlineTest::Sent::field(const std::string& key) const {
    for (const auto& [name, value] : fields()) {
        if (name == key) {
            return value;
        }
    }
    return "<absent>";
}

std::string OnlineTest::Sent::path() const {
    return request.url.substr(std::string_view("http://game.test").size());
}

OnlineTest::Sent OnlineTest::answer(const std::string& body, int status) {
    Sent sent = std::move(_sent.front());
    // The request leaves the queue before its callback runs, because the callback may send the
    // next one. There must be one waiting.
    _sent.pop_front();
    if (sent.callback) {
        sent.callback({.succeeded = true, .status = status, .body = body});
    }
    return sent;
}

OnlineTest::Sent OnlineTest::fail() {
    Sent sent = std::move(_sent.front());
    _sent.pop_front();
    if (sent.callback) {
        sent.callback({.error = "refused"});
    }
    return sent;
}

void OnlineTest::pass(float seconds) {
    constexpr float kFrame = 1.f / 60;
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) {
        engine::director().step(kFrame);
    }
}

void OnlineTest::answerAll(const std::string& body) {
    // Requests that the replies set off are answered too, so a chain that always sends again would
    // never let this end.
    while (!_sent.empty()) {
        answer(body);
    }
}
