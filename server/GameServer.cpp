/*
 * Wires the server together: the constructor builds the parts over one database, registers the
 * paths, opens the port and puts a one-second sweep and two signal events on the main loop, and
 * run() then serves. A handler reads its fields from the request's form, passes them to the
 * ladder, the duels, the tournament or the social part, and wraps the text that comes back as an
 * answer. Since several loops may run handlers at once, those that touch shared state hold _state,
 * either through locked() or, for synchronize and file.php, just for the steps that need it.
 */
#include "GameServer.h"

#include "EmbeddedFiles.h"
#include "Json.h"
#include "Keys.h"
#include "Texts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>

namespace {

using Method = HttpServer::Method;
using Request = HttpServer::Request;
using Answer = HttpServer::Answer;

constexpr std::int64_t kMaxId = INT32_MAX;
constexpr std::size_t kMaxNickname = 256;
constexpr std::size_t kMaxClientId = 128;
constexpr std::size_t kMaxKey = 64;
constexpr std::size_t kMaxSnapshot = HttpServer::kMaxBodySize;
constexpr std::int64_t kMaxRows = 100;
// The longest of the one-word fields: a state, an action, a tournament player's id.
constexpr std::size_t kMaxWord = 16;
// What other players see of a nickname, and what they see when nothing of it is left.
constexpr std::size_t kShownNickname = 24;
constexpr const char* kUnnamedPlayer = "Player";
// The game reports 0 to 101; a report far outside is refused rather than clamped.
constexpr std::int64_t kMaxLoadingReport = 1000;
// The two lists of the rating: the best of all, or the asker's friends.
constexpr std::int64_t kRatingTop = 0;
constexpr std::int64_t kRatingFriends = 1;
constexpr std::size_t kMaxFriendIds = 64 * 1024;
constexpr std::size_t kMaxFolderName = 32;
constexpr std::size_t kMaxFileName = 64;
// Loops that take requests side by side; the state they share is locked while a request is handled.
constexpr unsigned kMaxLoops = 4;

// Never jumps when the system's time is set, which makes it fit for intervals. Its zero point is
// arbitrary, so its values mean something only against each other.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Counts from the Unix epoch, so that a value keeps its meaning after a restart, which a steady
// time need not; the tournament gets this clock together with its period.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Answer json(std::string body) {
    return Answer{200, std::move(body)};
}

SearchState readSearchState(const Form& form) {
    const std::string state = form.text("state", kMaxWord);
    if (state == "wait") {
        return SearchState::wait;
    }
    if (state == "ready") {
        return SearchState::ready;
    }
    if (state == "break") {
        return SearchState::leave;
    }
    throw RequestError("state is wait, ready or break");
}

FinishAction readFinishAction(const std::string& action) {
    const auto found = std::ranges::find(kFinishActionWords, action, &FinishActionWord::word);
    if (found == std::end(kFinishActionWords)) {
        throw RequestError("action is wait, restart or break");
    }
    return found->action;
}

// The key that a request carries for the player it acts for; empty when it has none.
std::string keyOf(const Form& form) {
    return form.optionalText("key", kMaxKey).value_or("");
}

// The computer rivals' scripts, the easiest first.
constexpr std::string_view kBotStrengths[] = {"bot_easy", "bot_medium", "bot_hard"};
// A player's first duels meet the easiest rival, the next few the middle one; from then on the two stronger ones
// take turns. A new player would not be made to learn the game against the hardest.
constexpr std::int64_t kDuelsAgainstTheEasiest = 3;
constexpr std::int64_t kDuelsBeforeTheHardest = 6;

// The script that a player meets who has played that many duels, against anyone.
std::string_view botScriptFor(std::int64_t duels) {
    if (duels < kDuelsAgainstTheEasiest) {
        return kBotStrengths[0];
    }
    if (duels < kDuelsBeforeTheHardest) {
        return kBotStrengths[1];
    }
    // From 6 duels on the remainder picks between entries 1 and 2: 6 gives 1 + 0, the middle one,
    // 7 gives 1 + 1, the hardest, and 8 the middle one again. The tests above keep the difference
    // from being negative, where an odd one would yield index 0.
    return kBotStrengths[1 + (duels - kDuelsBeforeTheHardest) % 2];
}

// The result points into the caller's files rather than to a copy, so it lasts as long as they do;
// it is null when no name matches exactly.
const EmbeddedFile* findFile(std::span<const EmbeddedFile> files, std::string_view name) {
    for (const EmbeddedFile& file : files) {
        if (file.name == name) {
            return &file;
        }
    }
    return nullptr;
}

} // namespace

// hardware_concurrency() may return 0 when the count is unknown, and the clamp turns that into one
// loop; 16 cores give kMaxLoops, 4. The duels get _state itself, since synchronize() locks it on
// its own. Paths and limits are set before the port is opened.
GameServer::GameServer(const Options& options)
    : _http(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxLoops))),
      _database(options.database),
      _ladder(_database),
      _duels(_ladder, _database, _http, _state, steadySeconds),
      _tournament(_database, options.periodSeconds, wallSeconds),
      _social(_database) {
    addDuelPaths();
    addTournamentPaths();
    addFilePaths();
    _http.limit(options.limits);
    _port = _http.listen(options.address, options.port);

    // The -1 means no descriptor, just a timer, and EV_PERSIST arms it again after each round;
    // without it the sweep would run once.
    _sweep = event_new(_http.mainLoop(), -1, EV_PERSIST, onSweep, this);
    const timeval second{1, 0};
    event_add(_sweep, &second);
    _interrupt = evsignal_new(_http.mainLoop(), SIGINT, onSignal, this);
    _terminate = evsignal_new(_http.mainLoop(), SIGTERM, onSignal, this);
    event_add(_interrupt, nullptr);
    event_add(_terminate, nullptr);
}

// The body runs before the members are destroyed, so the events leave the main loop while _http
// still exists.
GameServer::~GameServer() {
    event_free(_sweep);
    event_free(_interrupt);
    event_free(_terminate);
}

void GameServer::run() {
    _http.run();
}

// Runs on the main loop beside handlers on other loops, so it takes _state as they do.
void GameServer::onSweep(evutil_socket_t, short, void* self) {
    auto& server = *static_cast<GameServer*>(self);
    const std::lock_guard lock(server._state);
    server._duels.sweep();
}

// Holds _state for the whole handler, until its answer is built, and lets go also when a
// RequestError is thrown. Code inside must not lock _state again, and a slow handler keeps the
// other locked ones waiting.
HttpServer::Handler GameServer::locked(HttpServer::Handler handler) {
    return [this, handler = std::move(handler)](HttpServer::Request& request) {
        const std::lock_guard lock(_state);
        return handler(request);
    };
}

// libevent calls this from the loop and not from within the signal handler, so ordinary code may
// run here.
void GameServer::onSignal(evutil_socket_t, short, void* self) {
    static_cast<GameServer*>(self)->stop();
}

void GameServer::addDuelPaths() {
    _http.route("/login.php", Method::post, locked([this](Request& request) {
                    // With "id" alone it is a tournament's login; the duel login has the game services' id.
                    if (!request.form.has("client_id")) {
                        const std::string id = request.form.text("id", kMaxWord);
                        // The allowance is passed as a function, so the limiter is asked only if
                        // logIn() calls it, not on every login.
                        return json(_tournament.logIn(id, keyOf(request.form), request.host, [&] {
                            return _registrations.allow(request.client, steadySeconds());
                        }));
                    }
                    const std::string clientId = request.form.text("client_id", kMaxClientId);
                    if (clientId.empty()) {
                        throw RequestError("empty client_id");
                    }
                    const std::string nickname =
                        texts::cleanName(request.form.optionalText("nickname", kMaxNickname).value_or(""),
                                         kShownNickname, kUnnamedPlayer);
                    const Ladder::LogIn result = _ladder.logIn(clientId, nickname, keyOf(request.form), [&] {
                        return _registrations.allow(request.client, steadySeconds());
                    });
                    if (result.outcome == Ladder::LogIn::Outcome::wrongKey) {
                        throw keys::wrongKey();
                    }
                    if (result.outcome == Ladder::LogIn::Outcome::full) {
                        throw keys::tooManyPlayers();
                    }
                    _ladder.touch(result.id, steadySeconds());
                    JsonObject reply;
                    reply.add("result", "ok").add("id", result.id);
                    // Sent only when logIn() gives a new key; later requests carry it in their
                    // "key" field, where keyOf() reads it.
                    if (!result.newKey.empty()) {
                        reply.add("key", result.newKey);
                    }
                    return json(reply.finish());
                }));

    _http.route("/statistic.php", Method::post, locked([this](Request& request) {
                    const std::int64_t count = request.form.integer("scores_count", 0, kMaxId);
                    const std::int64_t skip = request.form.integer("scores_skip", 0, kMaxId);
                    const std::optional<std::int64_t> id = request.form.optionalInteger("id", -1, kMaxId);
                    JsonObject reply;
                    reply.add("result", "ok")
                        .add("online_count", _ladder.countOnline(steadySeconds()))
                        .add("player_count", _ladder.countPlayers());
                    // -1 stands for no player, just as a missing id does: both get the list of
                    // leaders.
                    if (id && *id != -1) {
                        const std::optional<Ladder::Player> player = _ladder.find(*id);
                        if (!player) {
                            return json(errorReply("unknown player"));
                        }
                        reply.add("id", std::to_string(player->id))
                            .add("nickname", player->nickname)
                            .add("score", std::to_string(player->score))
                            .add("rank", std::to_string(player->rank))
                            .add("win_count", std::to_string(player->wins))
                            .add("game_count", std::to_string(player->games));
                        return json(reply.finish());
                    }
                    reply.key("scores");
                    // This is the writer that the reply itself is built with, so the array must be
                    // closed before finish().
                    auto& writer = reply.writer();
                    writer.StartArray();
                    // A larger count is cut to kMaxRows rather than refused: 500 gives at most 100
                    // rows, and the next ones are had with a skip of 100.
                    for (const Ladder::Player& player : _ladder.leaders(std::min(count, kMaxRows), skip)) {
                        const std::string fields[][2] = {
                            {"id", std::to_string(player.id)},          {"nickname", player.nickname},
                            {"score", std::to_string(player.score)},    {"rank", std::to_string(player.rank)},
                            {"win_count", std::to_string(player.wins)}, {"game_count", std::to_string(player.games)}};
                        writer.StartObject();
                        for (const auto& [key, value] : fields) {
                            writer.Key(key.c_str());
                            writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
                        }
                        writer.EndObject();
                    }
                    writer.EndArray();
                    return json(reply.finish());
                }));

    _http.route("/findopponent.php", Method::post, locked([this](Request& request) {
                    const std::int64_t id = request.form.integer("id", 0, kMaxId);
                    const std::int64_t bet = request.form.integer("bet", 0, kMaxId);
                    const SearchState state = readSearchState(request.form);
                    // All fields have been read by now, so a malformed request is refused before
                    // any search is touched. The key is checked here because findOpponent() is not
                    // given it.
                    if (!_ladder.find(id)) {
                        return json(errorReply("unknown player"));
                    }
                    if (!_ladder.isKeyOf(id, keyOf(request.form))) {
                        throw keys::wrongKey();
                    }
                    return json(_duels.findOpponent(id, bet, state));
                }));

    _http.route("/loadingreport.php", Method::post, locked([this](Request& request) {
                    const std::int64_t id = request.form.integer("id", 0, kMaxId);
                    const std::int64_t game = request.form.integer("game_id", 0, kMaxId);
                    const auto percent = static_cast<int>(
                        request.form.integer("loading_percent", -kMaxLoadingReport, kMaxLoadingReport));
                    return json(_duels.reportLoading(id, game, keyOf(request.form), percent));
                }));

    // The busiest path: each duel locks only itself, so that duels do not wait for each other.
    _http.route("/synchronize.php", Method::post, [this](Request& request) {
        const std::int64_t id = request.form.integer("id", 0, kMaxId);
        const std::int64_t game = request.form.integer("game_id", 0, kMaxId);
        const std::string_view snapshot = request.form.optionalView("game_data", kMaxSnapshot).value_or("");
        std::optional<std::string> reply = _duels.synchronize(request.raw, id, game, keyOf(request.form), snapshot);
        // No reply means that the duel keeps the request and sends the answer itself later, for
        // example when the other side's snapshot arrives or the wait runs out; the last true says
        // so, and nothing may be sent for it here.
        return reply ? json(std::move(*reply)) : Answer{200, {}, {}, true};
    });

    _http.route("/gamefinish.php", Method::post, locked([this](Request& request) {
                    const std::int64_t id = request.form.integer("id", 0, kMaxId);
                    const std::int64_t game = request.form.integer("game_id", 0, kMaxId);
                    const std::optional<std::string> state = request.form.optionalText("state", kMaxWord);
                    const std::optional<std::string> action = request.form.optionalText("action", kMaxWord);
                    // Equal when both are given or neither is; exactly one may be.
                    if (state.has_value() == action.has_value()) {
                        throw RequestError("either a state or an action");
                    }
                    if (state) {
                        if (*state != "win" && *state != "lose") {
                            throw RequestError("state is win or lose");
                        }
                        const bool againstRival = request.form.optionalText("bot", 8).value_or("") == "yes";
                        if (!againstRival) {
                            // Missing lives stay apart from 0, which is a report of having ended
                            // with none. The upper bound makes the cast to 32 bits exact.
                            const std::optional<std::int64_t> lives =
                                request.form.optionalInteger("health", 0, UINT32_MAX);
                            return json(_duels.reportResult(id, game, keyOf(request.form), *state == "win",
                                                            lives ? std::optional(static_cast<std::uint32_t>(*lives))
                                                                  : std::nullopt));
                        }
                        // reportRivalResult() is not given the key, so it has to be checked before
                        // the call. The game id, though required above, plays no part here.
                        if (!_ladder.isKeyOf(id, keyOf(request.form))) {
                            throw keys::wrongKey();
                        }
                        return json(_duels.reportRivalResult(id, *state == "win"));
                    }
                    const std::optional<std::int64_t> play = request.form.optionalInteger("sessionid", 0, INT32_MAX);
                    return json(_duels.chooseAction(id, game, keyOf(request.form), readFinishAction(*action),
                                                    play ? std::optional(static_cast<int>(*play)) : std::nullopt));
                }));
}

void GameServer::addTournamentPaths() {
    _http.route("/info.php", Method::post, locked([this](Request& request) {
                    return json(
                        _tournament.group(request.form.integer("id", 0, kMaxId), keyOf(request.form), request.host));
                }));
    _http.route("/rating.php", Method::post, locked([this](Request& request) {
                    const std::int64_t id = request.form.integer("id", 0, kMaxId);
                    const std::int64_t type = request.form.integer("type", kRatingTop, kRatingFriends);
                    if (type == kRatingTop) {
                        return json(_tournament.top(id, request.host));
                    }
                    return json(_tournament.friends(id, request.form.text("arr_id", kMaxFriendIds), request.host));
                }));
    _http.route("/game.php", Method::post, locked([this](Request& request) {
                    // The value is not used: the call only refuses a request whose type is not a
                    // 32-bit whole number. Leaving type out is fine.
                    request.form.optionalInteger("type", INT32_MIN, INT32_MAX);
                    return json(_tournament.state(request.form.integer("id", 0, kMaxId), keyOf(request.form)));
                }));
    _http.route("/profile.php", Method::post,
                locked([this](Request& request) { return json(_tournament.changeProfile(request.form)); }));
    _http.route("/v2.11/me", Method::get, locked([this](Request& request) {
                    return json(_social.me(request.form, request.host,
                                           [&] { return _registrations.allow(request.client, steadySeconds()); }));
                }));
}

void GameServer::addFilePaths() {
    // Not under locked(): the scripts are fixed data, and the lock below covers only the ladder
    // and the duels, ending before a script is copied into the answer.
    _http.route("/file.php", Method::post, [this](Request& request) {
        if (request.form.text("dir", kMaxFolderName) != "bots") {
            return json(errorReply("no such folder"));
        }
        std::string name = request.form.optionalText("name", kMaxFileName).value_or("");
        std::optional<std::int64_t> duels;
        // A player who asks for a rival's script begins a game against it: the one result that will count.
        if (const std::optional<std::int64_t> id = request.form.optionalInteger("id", 0, kMaxId)) {
            const std::lock_guard lock(_state);
            // Comes before startRivalGame(), so that a wrong key cannot begin a game in another
            // player's name.
            if (!_ladder.isKeyOf(*id, keyOf(request.form))) {
                throw keys::wrongKey();
            }
            _duels.startRivalGame(*id);
            if (const std::optional<Ladder::Player> player = _ladder.find(*id)) {
                duels = player->games;
            }
        }
        const auto scripts = botScripts();
        // Only an empty name is chosen for; a script asked for by name is never replaced by
        // another. With no scripts built in, the search below finds nothing and the reply says so.
        if (name.empty() && !scripts.empty()) {
            // One who does not say who he is gets each strength in turn.
            static std::atomic<std::size_t> next = 0;
            // The counter is atomic because several loops may come here at once outside the lock.
            // It runs 0, 1, 2, 3, and the remainder by 3 gives easy, medium, hard, easy.
            name = duels ? botScriptFor(*duels) : kBotStrengths[next++ % std::size(kBotStrengths)];
            // If the strength picked is not among the embedded scripts, the first one stands in,
            // so that an empty name still gets a script.
            if (!findFile(scripts, name)) {
                return Answer{200, std::string(scripts.front().bytes), "application/json"};
            }
        }
        const EmbeddedFile* file = findFile(scripts, name);
        return file ? Answer{200, std::string(file->bytes), "application/json"} : json(errorReply("no such file"));
    });
    for (const EmbeddedFile& file : avatars()) {
        // The loop's file refers to the element itself and not to a copy, so the captured
        // reference stays good after the loop. Each picture has a path of its own, so the handler
        // looks up no name from a request.
        _http.route("/avatar/" + std::string(file.name) + ".png", Method::get, [&file](Request&) {
            return Answer{200, std::string(file.bytes), "image/png"};
        });
    }
}
