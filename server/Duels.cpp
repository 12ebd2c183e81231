#include "Duels.h"

#include "Form.h"
#include "HttpServer.h"
#include "Json.h"
#include "Snapshot.h"

#include <algorithm>

namespace {

// A search, or a matched pair not yet started, ends when its player stops asking.
constexpr double kSearchIdleSeconds = 5;
// Nothing from the other side during a play for this long: he has vanished and the one still here wins. The
// game's own patience is the same.
constexpr double kPlayGoneSeconds = 10;
// Outside a play (loading, choosing what next) a side may be quiet for longer.
constexpr double kGoneSeconds = 30;
// A duel that nobody has asked about for this long is forgotten.
constexpr double kGameIdleSeconds = 120;
// How long a request that finds no new snapshot waits for one.
constexpr timeval kKeepTime{0, 50'000};
// The game keeps two requests going; more than this from one side are answered at once.
constexpr std::size_t kMaxKept = 4;
// Snapshots kept for a side that does not ask for them; beyond this the oldest go, so that a peer that writes
// without pause cannot fill the server's memory.
constexpr std::size_t kMaxOutbox = 64;
// How often a duel's requests tell the ladder that its players are online.
constexpr double kTouchSeconds = 1;

// A side reports this once it has loaded and is waiting for the other; a vanished side counts as loaded.
constexpr int kLoadedPercent = 101;
// The answer to a player who asks about a duel that he is not in, or that is gone.
constexpr const char* kNotInThatGame = "not in that game";

// A snapshot's state once its side has won or lost; it is 0 while the play goes on.
constexpr int kStateWon = 1;
constexpr int kStateLost = 2;

const char* wireText(FinishAction action) {
    switch (action) {
    case FinishAction::wait: return "wait";
    case FinishAction::restart: return "restart";
    case FinishAction::leave: return "break";
    }
    return "break";
}

std::string unmatchedReply() {
    return JsonObject().add("result", "ok").add("game_id", 0).finish();
}

} // namespace

Duels::Duels(Ladder& ladder, Database& database, HttpServer& http, std::mutex& state, Clock clock)
    : _ladder(ladder), _database(database), _http(http), _state(state), _clock(std::move(clock)) {
    _database.execute("CREATE TABLE IF NOT EXISTS duels(id INTEGER PRIMARY KEY, first INTEGER, second INTEGER)");
}

Duels::~Duels() {
    // The requests themselves go with their connections.
    for (auto& [id, game] : _games) {
        for (Side& side : game->sides) {
            for (const auto& kept : side.kept) {
                event_free(kept->timer);
            }
        }
    }
}

bool Duels::isGone(const Side& side, double seconds) const {
    return side.hasLeft || _clock() - side.lastSeen >= seconds;
}

std::shared_ptr<Duels::Game> Duels::findGame(std::int64_t gameId) const {
    const std::lock_guard lock(_table);
    const auto found = _games.find(gameId);
    return found == _games.end() ? nullptr : found->second;
}

int Duels::findSide(Game& game, std::int64_t player) {
    if (game.isRemoved) {
        return -1;
    }
    for (int side = 0; side < 2; ++side) {
        if (game.sides[side].player == player) {
            return side;
        }
    }
    return -1;
}

std::optional<Duels::Seat> Duels::takeSeat(std::int64_t player, std::int64_t gameId) {
    Seat seat{findGame(gameId), {}, -1};
    if (!seat.game) {
        return std::nullopt;
    }
    seat.lock = std::unique_lock(seat.game->mutex);
    seat.side = findSide(*seat.game, player);
    if (seat.side < 0) {
        return std::nullopt;
    }
    seat.game->sides[seat.side].lastSeen = _clock();
    return seat;
}

std::string Duels::matchedReply(const Game& game, int side) {
    const Side& other = game.sides[1 - side];
    const std::optional<Ladder::Player> opponent = _ladder.find(other.player);
    JsonObject reply;
    reply.add("result", "ok").add("game_id", game.id);
    reply.key("opponent");
    auto& writer = reply.writer();
    writer.StartObject();
    writer.Key("id");
    writer.String(std::to_string(other.player).c_str());
    writer.Key("nickname");
    writer.String(opponent ? opponent->nickname.c_str() : "");
    writer.Key("score");
    writer.String(std::to_string(opponent ? opponent->score : 0).c_str());
    writer.EndObject();
    reply.add("opponent_state", other.isReady ? "ready" : "wait");
    return reply.finish();
}

std::string Duels::findOpponent(std::int64_t player, std::int64_t bet, SearchState state) {
    const double now = _clock();
    _ladder.touch(player, now);
    std::shared_ptr<Game> game;
    std::unique_lock<std::mutex> lock;
    int side = -1;
    const auto leaveGame = [&] {
        _gameOfPlayer.erase(player);
        if (lock.owns_lock()) {
            lock.unlock();
        }
        game.reset();
    };
    if (const auto paired = _gameOfPlayer.find(player); paired != _gameOfPlayer.end()) {
        game = findGame(paired->second);
        if (game) {
            lock = std::unique_lock(game->mutex);
            side = findSide(*game, player);
        }
        if (side < 0) {
            leaveGame();
        } else {
            game->sides[side].lastSeen = now;
        }
    }

    if (state == SearchState::leave) {
        _searchers.erase(player);
        if (game && !game->isStarted) {
            game->sides[side].hasLeft = true;
            leaveGame();
        }
        return unmatchedReply();
    }

    if (game && game->isStarted) {
        if (state == SearchState::ready) {
            return matchedReply(*game, side);
        }
        // A new search after a duel: he has left the old one.
        game->sides[side].hasLeft = true;
        leaveGame();
    }
    if (game && isGone(game->sides[1 - side], kSearchIdleSeconds)) {
        const std::int64_t gameId = game->id;
        leaveGame();
        removeGame(gameId);
    }
    if (game) {
        if (state == SearchState::ready) {
            game->sides[side].isReady = true;
            game->isStarted = game->sides[1 - side].isReady;
        }
        return matchedReply(*game, side);
    }
    if (std::optional<std::string> reply = search(player, bet)) {
        return *reply;
    }
    return unmatchedReply();
}

std::optional<std::string> Duels::search(std::int64_t player, std::int64_t bet) {
    const double now = _clock();
    std::erase_if(_searchers, [now](const auto& entry) { return now - entry.second.lastSeen > kSearchIdleSeconds; });
    auto partner = _searchers.end();
    for (auto it = _searchers.begin(); it != _searchers.end(); ++it) {
        if (it->first != player && it->second.bet == bet &&
            (partner == _searchers.end() || it->second.since < partner->second.since)) {
            partner = it;
        }
    }
    if (partner == _searchers.end()) {
        auto [it, isNew] = _searchers.try_emplace(player, Searcher{bet, now, now});
        it->second.lastSeen = now;
        if (it->second.bet != bet) {
            it->second = Searcher{bet, now, now};
        }
        return std::nullopt;
    }

    _database.prepare("INSERT INTO duels(first, second) VALUES(?, ?)").bind(1, partner->first).bind(2, player).run();
    const auto game = std::make_shared<Game>();
    game->id = _database.lastInsertId();
    game->bet = bet;
    game->sides[0].player = partner->first;
    game->sides[0].lastSeen = partner->second.lastSeen;
    game->sides[1].player = player;
    game->sides[1].lastSeen = now;
    _gameOfPlayer[partner->first] = game->id;
    _gameOfPlayer[player] = game->id;
    _searchers.erase(partner);
    _searchers.erase(player);
    // Nobody else can reach it before it is in the table.
    std::string reply = matchedReply(*game, 1);
    const std::lock_guard lock(_table);
    _games[game->id] = game;
    return reply;
}

std::string Duels::reportLoading(std::int64_t player, std::int64_t gameId, int percent) {
    const std::optional<Seat> seat = takeSeat(player, gameId);
    if (!seat) {
        return errorReply(kNotInThatGame);
    }
    Game* const game = seat->game.get();
    Side& self = game->sides[seat->side];
    const Side& other = game->sides[1 - seat->side];
    self.loading = std::clamp(percent, 0, kLoadedPercent);
    if (game->isRestarting && self.loading == kLoadedPercent && other.loading == kLoadedPercent) {
        game->isRestarting = false;
        game->sides[0].action = game->sides[1].action = FinishAction::wait;
    }
    const int answer = isGone(other, kGoneSeconds) ? kLoadedPercent : other.loading;
    return JsonObject().add("result", "ok").add("opponent_loading_percent", answer).finish();
}

void Duels::acceptSnapshot(Game& game, int side, std::string_view text, Result& result) {
    Side& self = game.sides[side];
    // The game sends its newest snapshot on every request, most often the one it sent before.
    if (text == self.lastText) {
        return;
    }
    const SnapshotHeader header = readSnapshotHeader(text);
    self.lastText = text;
    // Another play's, one already had, or one after the result: none of them is the other side's business.
    if (header.session != game.play || game.winner || (self.lastId && header.id <= *self.lastId)) {
        return;
    }
    self.lastId = header.id;
    if (self.outbox.size() == kMaxOutbox) {
        self.outbox.pop_front();
    }
    self.outbox.push_back({header.id, std::string(text)});
    if (header.state == kStateWon || header.state == kStateLost) {
        result = decide(game, header.state == kStateWon ? side : 1 - side);
    }
}

void Duels::handOver(Game& game, int from) {
    Side& sender = game.sides[from];
    Side& receiver = game.sides[1 - from];
    while (!sender.outbox.empty() && !receiver.kept.empty()) {
        const std::shared_ptr<Kept> kept = std::move(receiver.kept.front());
        receiver.kept.pop_front();
        answer(kept, snapshotReply(game, 1 - from));
    }
}

std::string Duels::snapshotReply(Game& game, int side) {
    Side& self = game.sides[side];
    Side& other = game.sides[1 - side];
    JsonObject reply;
    reply.add("result", "ok");
    std::optional<Snapshot> next;
    if (!other.outbox.empty()) {
        next = std::move(other.outbox.front());
        other.outbox.pop_front();
        self.lastHandedId = next->id;
    }
    if (game.winner) {
        reply.add("outcome", *game.winner == side ? "win" : "lose");
        // The game reads a result only beside a snapshot of the play that it is in.
        reply.add("game_data", next ? next->text
                                    : JsonObject()
                                          .add("id", static_cast<std::int64_t>(self.lastHandedId))
                                          .add("sessionid", game.play)
                                          .finish());
    } else if (next) {
        reply.add("game_data", next->text);
    }
    return reply.finish();
}

std::optional<std::string> Duels::synchronize(evhttp_request* request, std::int64_t player, std::int64_t gameId,
                                              std::string_view snapshot) {
    Result result;
    std::optional<std::string> reply;
    bool isTouched = false;
    double now = 0;
    {
        const std::optional<Seat> seat = takeSeat(player, gameId);
        if (!seat) {
            return errorReply(kNotInThatGame);
        }
        const std::shared_ptr<Game>& game = seat->game;
        const int side = seat->side;
        if (!snapshot.empty()) {
            acceptSnapshot(*game, side, snapshot, result);
        }
        Side& self = game->sides[side];
        now = _clock();
        if (now - self.lastTouched >= kTouchSeconds) {
            self.lastTouched = now;
            isTouched = true;
        }
        handOver(*game, side);

        if (!game->winner && game->isStarted && !game->isRestarting &&
            isGone(game->sides[1 - side], kPlayGoneSeconds)) {
            result = decide(*game, side);
        }
        if (!request || game->winner || !game->sides[1 - side].outbox.empty() || self.kept.size() >= kMaxKept) {
            reply = snapshotReply(*game, side);
        } else {
            auto kept = std::make_shared<Kept>(Kept{this, game, side, request, HttpServer::currentLoop()});
            kept->timer = evtimer_new(kept->loop, onKeptTimeout, kept.get());
            evtimer_add(kept->timer, &kKeepTime);
            self.kept.push_back(std::move(kept));
        }
    }
    if (isTouched) {
        _ladder.touch(player, now);
    }
    if (result) {
        const std::lock_guard lock(_state);
        record(result);
    }
    return reply;
}

void Duels::onKeptTimeout(evutil_socket_t, short, void* arg) {
    Kept& kept = *static_cast<Kept*>(arg);
    // A game that is gone answered all its requests as it went: the answer is on its way here, and frees the timer.
    const std::shared_ptr<Game> game = kept.game.lock();
    if (!game) {
        return;
    }
    std::shared_ptr<Kept> owned;
    std::string body;
    {
        const std::lock_guard lock(game->mutex);
        // Already answered from another loop, likewise.
        if (kept.isAnswered) {
            return;
        }
        auto& queue = game->sides[kept.side].kept;
        const auto found = std::ranges::find_if(queue, [&kept](const auto& entry) { return entry.get() == &kept; });
        owned = std::move(*found);
        queue.erase(found);
        owned->isAnswered = true;
        body = kept.owner->snapshotReply(*game, owned->side);
    }
    event_free(owned->timer);
    HttpServer::send(owned->request, 200, body);
}

void Duels::answer(const std::shared_ptr<Kept>& kept, std::string body) {
    kept->isAnswered = true;
    const auto send = [kept, body = std::move(body)] {
        event_free(kept->timer);
        HttpServer::send(kept->request, 200, body);
    };
    if (kept->loop == HttpServer::currentLoop()) {
        send();
    } else {
        _http.post(kept->loop, send);
    }
}

void Duels::answerAllKept(Game& game) {
    for (int side = 0; side < 2; ++side) {
        auto kept = std::move(game.sides[side].kept);
        game.sides[side].kept.clear();
        for (const auto& entry : kept) {
            answer(entry, snapshotReply(game, side));
        }
    }
}

Duels::Result Duels::decide(Game& game, int winner) {
    if (game.winner) {
        return std::nullopt;
    }
    game.winner = winner;
    answerAllKept(game);
    return std::pair(game.sides[winner].player, game.sides[1 - winner].player);
}

void Duels::record(const Result& result) {
    if (result) {
        _ladder.recordGame(result->first, result->second);
    }
}

std::string Duels::reportResult(std::int64_t player, std::int64_t gameId, bool won, bool againstRival) {
    if (againstRival) {
        if (!_ladder.find(player)) {
            return errorReply("unknown player");
        }
        _ladder.recordRivalGame(player, won);
        return JsonObject().add("result", "ok").add("state", won ? "win" : "lose").finish();
    }
    Result result;
    std::string reply;
    {
        const std::optional<Seat> seat = takeSeat(player, gameId);
        if (!seat) {
            return errorReply(kNotInThatGame);
        }
        Game* const game = seat->game.get();
        const int side = seat->side;
        // A late report of the play that was, while the next loads: it is answered, and decides nothing.
        const bool isLate = game->isRestarting && game->lastWinner;
        if (!isLate) {
            result = decide(*game, won ? side : 1 - side);
        }
        const int winner = isLate ? *game->lastWinner : *game->winner;
        reply = JsonObject().add("result", "ok").add("state", winner == side ? "win" : "lose").finish();
    }
    record(result);
    return reply;
}

std::string Duels::chooseAction(std::int64_t player, std::int64_t gameId, FinishAction action) {
    const std::optional<Seat> seat = takeSeat(player, gameId);
    if (!seat) {
        return errorReply(kNotInThatGame);
    }
    Game* const game = seat->game.get();
    Side& self = game->sides[seat->side];
    const Side& other = game->sides[1 - seat->side];
    if (!game->isRestarting) {
        self.action = action;
    }
    self.hasLeft = self.hasLeft || action == FinishAction::leave;
    if (!game->isRestarting && self.action == FinishAction::restart && other.action == FinishAction::restart &&
        !isGone(other, kGoneSeconds)) {
        startNextPlay(*game);
    }
    const char* answer = isGone(other, kGoneSeconds) ? "break"
                         : game->isRestarting        ? "restart"
                                                     : wireText(other.action);
    return JsonObject().add("result", "ok").add("opponent_action", answer).finish();
}

void Duels::startNextPlay(Game& game) {
    answerAllKept(game);
    ++game.play;
    game.lastWinner = game.winner;
    game.winner.reset();
    game.isRestarting = true;
    for (Side& side : game.sides) {
        side.outbox.clear();
        side.lastId.reset();
        side.lastText.clear();
        side.lastHandedId = 0;
        side.loading = 0;
    }
}

void Duels::removeGame(std::int64_t gameId) {
    std::shared_ptr<Game> game;
    {
        const std::lock_guard lock(_table);
        const auto found = _games.find(gameId);
        if (found == _games.end()) {
            return;
        }
        game = std::move(found->second);
        _games.erase(found);
    }
    const std::lock_guard lock(game->mutex);
    game->isRemoved = true;
    answerAllKept(*game);
    for (const Side& side : game->sides) {
        const auto paired = _gameOfPlayer.find(side.player);
        if (paired != _gameOfPlayer.end() && paired->second == gameId) {
            _gameOfPlayer.erase(paired);
        }
    }
}

void Duels::sweep() {
    const double now = _clock();
    std::erase_if(_searchers, [now](const auto& entry) { return now - entry.second.lastSeen > kSearchIdleSeconds; });
    std::vector<std::int64_t> idle;
    // The table changes only under the state lock, which this holds.
    for (const auto& [id, game] : _games) {
        const std::lock_guard lock(game->mutex);
        const double lastSeen = std::max(game->sides[0].lastSeen, game->sides[1].lastSeen);
        const bool isAbandoned = !game->isStarted && isGone(game->sides[0], kSearchIdleSeconds) &&
                                 isGone(game->sides[1], kSearchIdleSeconds);
        if (now - lastSeen > kGameIdleSeconds || isAbandoned) {
            idle.push_back(id);
        }
    }
    for (const std::int64_t id : idle) {
        removeGame(id);
    }
}
