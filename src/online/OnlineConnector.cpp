/*
 * Sends the game's HTTP requests, sorts their outcomes and looks after the keys that let this
 * installation act for a player. A request passes through the replaceable transport, and its reply
 * returns to response(), which updates the connection state, tells the observers and then runs the
 * caller's success or failure callback. The two reporters built in the constructor use the same
 * path and take their pauses from waitThen(). Keys are stored under account names made of the
 * server's host and the player's or tournament's id, so the duel account can be named only once
 * clientId is set.
 */
#include "online/OnlineConnector.h"

#include "devtools/LogLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "platform/PlayServises.h"
#include "zb/Config.h"

namespace {

// The choice after a duel changes only when a player taps, and the server answers it at once: asked without a
// pause, it would be asked every frame.
constexpr float kFinishPause = 0.25f;

// The two parts are joined as they are, so a path brings its own leading slash, as "/v2.11/" does.
std::string serverAddress(const std::string& path) {
    return Config::shared().get("multiplayerServerURL") + path;
}

// The server's host, without its scheme and port: the game's own server takes a new port at every start.
std::string serverHost() {
    const std::string setting = Config::shared().get("multiplayerServerURL");
    std::string_view address = setting;
    if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos) {
        address.remove_prefix(scheme + 3);
    }
    // An IPv6 host has colons inside its brackets, so it ends after "]": "[::1]:80" gives "[::1]".
    // With no port or path the search finds nothing, and the min below keeps the whole address.
    const std::size_t end = address.starts_with('[') ? address.find(']') + 1 : address.find_first_of(":/");
    return std::string(address.substr(0, std::min(end, address.size())));
}

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns text.size() when nothing but space is left, so callers compare with the size before they
// index.
std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isJsonSpace(text[at])) {
        ++at;
    }
    return at;
}

// The reply as a log may show it: the value of every member named "key", at any depth, is shown as "*". It reads
// the text rather than parsing it, so that a reply cut short or otherwise broken hides its key too.
std::string redactedReply(std::string_view text) {
    // The quotes are part of the pattern, so a member such as "monkey" does not match.
    static constexpr std::string_view kName = "\"key\"";
    std::string shown;
    std::size_t from = 0;
    for (std::size_t at = text.find(kName); at != std::string_view::npos; at = text.find(kName, from)) {
        const std::size_t colon = skipSpace(text, at + kName.size());
        // Without a colon after it, "key" is a value and not a name, as in {"refusal":"key"}. It
        // is copied as it stands and the search goes on behind it.
        if (colon == text.size() || text[colon] != ':') {
            shown.append(text.substr(from, at + kName.size() - from));
            from = at + kName.size();
            continue;
        }
        const std::size_t value = skipSpace(text, colon + 1);
        shown.append(text.substr(from, value - from));
        if (value < text.size() && text[value] == '"') {
            std::size_t end = value + 1;
            while (end < text.size() && text[end] != '"') {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the value early and let the rest of the key through.
                end += text[end] == '\\' ? 2 : 1;
            }
            shown += "\"*\"";
            // In a reply cut off inside the key, end is already at or past the end of the text.
            // The limit keeps from within it, as substr() throws for a start beyond the size.
            from = std::min(end + 1, text.size());
        } else {
            // A value without quotes, such as a number, runs up to the next comma or closing
            // bracket: {"key":12,"id":1} is shown as {"key":*,"id":1}.
            shown += '*';
            from = std::min(text.find_first_of(",}]", value), text.size());
        }
    }
    shown.append(text.substr(from));
    return shown;
}

} // namespace

// The lambdas are only stored here and first run when a reporter starts, so they may use members
// that are initialised later. The state reporter gets no pause, so its next snapshot leaves as
// soon as a reply has been handled.
OnlineConnector::OnlineConnector()
    : gameFinishReporter([this](const FinishAction& action, auto onReply,
                                auto onFailure) { gameFinish(action, std::move(onReply), std::move(onFailure)); },
                         [this](const std::string& reply) { responseGameFinish(reply); },
                         [this](float seconds, std::function<void()> next) { waitThen(seconds, std::move(next)); },
                         kFinishPause),
      gameStateReporter([this](const std::string& data, auto onReply,
                               auto onFailure) { gameState(data, std::move(onReply), std::move(onFailure)); },
                        [this](const std::string& reply) { responseGameState(reply); },
                        [this](float seconds, std::function<void()> next) { waitThen(seconds, std::move(next)); }),
      _transport([](engine::HttpRequest request, engine::HttpClient::Callback callback) {
          engine::http().send(std::move(request), std::move(callback));
      }) {
    // An empty store selects the one in memory, so both functions of _keys are set from the start
    // and findKey() can call them unchecked.
    setKeyStore({});
}

// A store is taken only with both functions; with one missing, the map in memory serves for both.
// Keys held by the store before are not carried over.
void OnlineConnector::setKeyStore(KeyStore store) {
    if (store.find && store.keep) {
        _keys = std::move(store);
        return;
    }
    // Both lambdas share this map, which lives as long as either of them does.
    auto kept = std::make_shared<std::map<std::string, std::string>>();
    _keys.find = [kept](const std::string& account) {
        const auto found = kept->find(account);
        return found == kept->end() ? std::string() : found->second;
    };
    _keys.keep = [kept](const std::string& account, const std::string& key) { (*kept)[account] = key; };
}

// For the host "localhost" and the id "42" this is "localhost duel 42". The word in the middle
// keeps a tournament player with the same id apart.
std::string OnlineConnector::duelAccount() const {
    return serverHost() + " duel " + clientId;
}

std::string OnlineConnector::tournamentAccount(const std::string& id) {
    return serverHost() + " tournament " + id;
}

std::string OnlineConnector::findKey(const std::string& account) const {
    return _keys.find(account);
}

// A reply that brings an empty key leaves the one kept earlier in place.
void OnlineConnector::keepKey(const std::string& account, const RapidJsonNode& reply) {
    const std::string key = reply.get<std::string>("key");
    if (!key.empty()) {
        _keys.keep(account, key);
    }
}

namespace {

// Without a key the field is left out altogether, not sent empty.
void addKey(PostString& body, const std::string& key) {
    if (!key.empty()) {
        body.setSecret("key", key);
    }
}

} // namespace

void OnlineConnector::addDuelKey(PostString& body) const {
    addKey(body, _duelKey);
}

// Looked up for each request, since every tournament has an account of its own, while the duel key
// is held in a member.
void OnlineConnector::addTournamentKey(PostString& body, const std::string& id) const {
    addKey(body, findKey(tournamentAccount(id)));
}

std::string OnlineConnector::graphApiBase() {
    const std::string base = Config::shared().get("socialGraphURL");
    return base.empty() ? serverAddress("/v2.11/") : base;
}

void OnlineConnector::request(const std::string& url, const PostString& body, ReplyCallback callback,
                              std::function<void()> onFailure) {
    LogLayer::shared().log("s:" + body.redacted(), engine::kBlack);
    // The monotonic clock keeps the measured seconds right when the system's time is changed
    // during the request.
    const double sentAt = engine::monotonicSeconds();
    _transport({.method = engine::HttpRequest::Method::Post, .url = url, .body = body},
               [this, callback = std::move(callback), onFailure = std::move(onFailure),
                sentAt](const engine::HttpResponse& reply) { response(callback, onFailure, sentAt, reply); });
}

void OnlineConnector::request(const std::string& url, ReplyCallback callback) {
    const double sentAt = engine::monotonicSeconds();
    _transport({.method = engine::HttpRequest::Method::Get, .url = url},
               [this, callback = std::move(callback), sentAt](const engine::HttpResponse& reply) {
                   // There is no failure callback here, so a caller of this overload learns of a
                   // failed request only through the observers.
                   response(callback, {}, sentAt, reply);
               });
}

void OnlineConnector::post(const std::string& path, const PostString& body, ReplyCallback callback,
                           std::function<void()> onFailure) {
    request(serverAddress(path), body, std::move(callback), std::move(onFailure));
}

// A wait is not cancelled when a reporter stops. It still runs, and the reporter's generation
// check then lets it send nothing.
void OnlineConnector::waitThen(float seconds, std::function<void()> next) {
    // A key of its own, as the two chains of a duel may each wait at once.
    engine::scheduler().scheduleOnce(this, "OnlineConnector_wait" + std::to_string(++_waits), seconds,
                                     [next = std::move(next)](float) { next(); });
}

void OnlineConnector::response(const ReplyCallback& callback, const std::function<void()>& onFailure, double sentAt,
                               const engine::HttpResponse& reply) {
    // This comes before the status check because the two are judged apart: a reply with succeeded
    // set and status 500 counts as connected and yet as a failed exchange.
    checkConnection(reply);
    if (reply.status != 200) {
        requestObserver.pushevent(false);
        if (onFailure) {
            onFailure();
        }
        return;
    }
    // Observers hear of the success before the callback has looked at the body, so true here says
    // nothing about its content.
    requestObserver.pushevent(true);
    LogLayer::shared().log("r:" + redactedReply(reply.body), engine::kBlack);
    if (callback) {
        callback(reply.body, static_cast<float>(engine::monotonicSeconds() - sentAt));
    }
}

void OnlineConnector::checkConnection(const engine::HttpResponse& reply) {
    const ConnectionState next = reply.succeeded ? ConnectionState::connected : ConnectionState::disconnected;
    // The first reply only sets the state, as there is nothing to compare it with. After that only
    // a change is told: connected, connected, disconnected gives a single event, false.
    if (connectionState != ConnectionState::unknown && connectionState != next) {
        // Listeners may still read the state that is ending.
        connectionObserver.pushevent(next == ConnectionState::connected);
    }
    connectionState = next;
}

std::string OnlineConnector::playerName() {
    return plainServerText(PlayServises::getUserDisplayName());
}

// The id is asked for until there is one and then kept, while the name is read anew on every
// successful call. When there is no id, the nickname stays as it was.
bool OnlineConnector::checkUserInfo() {
    if (clientId.empty()) {
        clientId = PlayServises::getUserId();
        if (clientId.empty()) {
            return false;
        }
        engine::logDebug("online: signed in to the game services as {}", playerName());
    }
    // A game service may have named the player since the last look.
    localPlayer.nickname = playerName();
    return true;
}
