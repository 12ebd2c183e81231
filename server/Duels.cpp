#include "Duels.h"

#include "HttpServer.h"
#include "Json.h"
#include "Keys.h"

#include <algorithm>

namespace {

// Outside a play (loading, choosing what next) a side may be quiet for longer.
constexpr double kGoneSeconds = 30;
// A duel that nobody has asked about for this long is forgotten.
constexpr double kGameIdleSeconds = 120;
// A side reports this once it has loaded and is waiting for the other; a vanished side counts as loaded.
constexpr int kLoadedPercent = 101;

std::string_view wireText(FinishAction action) {
    const auto found = std::ranges::find(kFinishActionWords, action, &FinishActionWord::action);
    return found == std::end(kFinishActionWords) ? "break" : found->word;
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

bool Duels::isSilent(const Side& side) const {
    return !side.claim && (side.hasLeft || _clock() - side.lastPlayed >= kPlayGoneSeconds);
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

std::optional<Duels::Seat> Duels::takeSeat(std::int64_t player, std::int64_t gameId, const std::string& key) {
    Seat seat{findGame(gameId), {}, -1};
    if (!seat.game) {
        return std::nullopt;
    }
    seat.lock = std::unique_lock(seat.game->mutex);
    seat.side = findSide(*seat.game, player);
    if (seat.side < 0) {
        return std::nullopt;
    }
    if (!keys::matches(key, seat.game->sides[seat.side].keyHash)) {
        throw keys::wrongKey();
    }
    seat.game->sides[seat.side].lastSeen = _clock();
    return seat;
}

std::string Duels::reportLoading(std::int64_t player, std::int64_t gameId, const std::string& key, int percent) {
    const std::optional<Seat> seat = takeSeat(player, gameId, key);
    if (!seat) {
        return errorReply(kNotInThatGame);
    }
    Game* const game = seat->game.get();
    Side& self = game->sides[seat->side];
    const Side& other = game->sides[1 - seat->side];
    self.loading = std::clamp(percent, 0, kLoadedPercent);
    if (!self.hasSnapshot) {
        self.lastPlayed = _clock();
    }
    if (game->isRestarting && self.loading == kLoadedPercent && other.loading == kLoadedPercent) {
        game->isRestarting = false;
        game->sides[0].action = game->sides[1].action = FinishAction::wait;
    }
    // A side that hears its opponent ask to play again asks too, and at once loads the next play: its reports may
    // overtake its ask on the way. Until the ask has come, the opponent's loading is that of the play before, and
    // told to this side it would send it into a play that the opponent never joins.
    const bool isAheadOfItsAsk =
        !game->isRestarting && other.action == FinishAction::restart && self.action != FinishAction::restart;
    const int answer = isGone(other, kGoneSeconds) ? kLoadedPercent : isAheadOfItsAsk ? 0 : other.loading;
    return JsonObject().add("result", "ok").add("opponent_loading_percent", answer).finish();
}

Duels::Result Duels::decide(Game& game, int winner) {
    if (game.winner) {
        return std::nullopt;
    }
    game.winner = winner;
    answerAllKept(game);
    return std::pair(game.sides[winner].player, game.sides[1 - winner].player);
}

Duels::Result Duels::settle(Game& game) {
    if (game.winner || !game.isStarted || game.isRestarting) {
        return std::nullopt;
    }
    for (int side = 0; side < 2; ++side) {
        if (game.sides[side].hasConceded) {
            return decide(game, 1 - side);
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (game.sides[side].claim == true && isSilent(game.sides[1 - side])) {
            return decide(game, side);
        }
    }
    return std::nullopt;
}

bool Duels::isDisputed(const Game& game) {
    return !game.winner && game.sides[0].claim == true && game.sides[1].claim == true;
}

void Duels::addVerdict(JsonObject& reply, std::optional<int> winner, bool isDisputed, int side) {
    if (winner) {
        reply.add("state", *winner == side ? "win" : "lose");
    } else if (isDisputed) {
        reply.add("counted", "no");
    }
}

void Duels::record(const Result& result) {
    if (result) {
        _ladder.recordGame(result->first, result->second);
    }
}

void Duels::startRivalGame(std::int64_t player) {
    const double now = _clock();
    if (_rivalGameAllowance.take(std::to_string(player), now)) {
        _rivalGames[player] = now;
    }
}

std::string Duels::reportRivalResult(std::int64_t player, bool won) {
    if (_rivalGames.erase(player) == 0) {
        return errorReply("no game against a computer rival to finish");
    }
    _ladder.recordRivalGame(player, won);
    return JsonObject().add("result", "ok").add("state", won ? "win" : "lose").finish();
}

std::string Duels::reportResult(std::int64_t player, std::int64_t gameId, const std::string& key, bool won,
                                std::optional<std::uint32_t> lives) {
    Result result;
    std::string reply;
    {
        const std::optional<Seat> seat = takeSeat(player, gameId, key);
        if (!seat) {
            return errorReply(kNotInThatGame);
        }
        Game* const game = seat->game.get();
        const int side = seat->side;
        Side& self = game->sides[side];
        // A late report of the play that was, while the next loads: it is answered, and decides nothing.
        const bool isLate = game->isRestarting && game->lastWinner;
        if (!isLate && !game->winner) {
            if (!self.hasSnapshot) {
                return errorReply("the play has not begun");
            }
            if (!self.claim) {
                self.claim = won;
            }
            self.hasConceded = self.hasConceded || !*self.claim;
            // A side speaks only for its own end: lives told with a claim of the win are nobody's.
            if (self.hasConceded && !won && lives) {
                self.livesConceded = lives;
            }
            if (self.hasConceded && !self.livesConceded) {
                game->lastAwaited = side;
                game->decidedAt = _clock();
            }
            result = settle(*game);
            if (!result) {
                game->lastAwaited.reset();
            }
        }
        const std::optional<int> winner = isLate ? game->lastWinner : game->winner;
        JsonObject answer;
        answer.add("result", "ok");
        // Undecided yet: the game keeps its own verdict. A late report is of the play before, whose claims are gone.
        addVerdict(answer, winner, !isLate && isDisputed(*game), side);
        reply = answer.finish();
    }
    record(result);
    return reply;
}

std::string Duels::chooseAction(std::int64_t player, std::int64_t gameId, const std::string& key, FinishAction action,
                                std::optional<int> play) {
    const std::optional<Seat> seat = takeSeat(player, gameId, key);
    if (!seat) {
        return errorReply(kNotInThatGame);
    }
    Game* const game = seat->game.get();
    Side& self = game->sides[seat->side];
    const Side& other = game->sides[1 - seat->side];
    // A request to play again that comes in once the next play is under way, slowed on its way, is of the play
    // before: taken as a choice of this one, it would be told to the other side as a new request once this one ends.
    const bool isLate = play && *play < game->play;
    if (!game->isRestarting && !isLate) {
        self.action = action;
    }
    // Leaving leaves the duel, whichever play it was chosen after.
    self.hasLeft = self.hasLeft || action == FinishAction::leave;
    if (!game->isRestarting && self.action == FinishAction::restart && other.action == FinishAction::restart &&
        !isGone(other, kGoneSeconds)) {
        startNextPlay(*game);
    }
    // A late choice hears that its play was played again.
    const FinishAction answer = isGone(other, kGoneSeconds)    ? FinishAction::leave
                                : game->isRestarting || isLate ? FinishAction::restart
                                                               : other.action;
    JsonObject reply;
    reply.add("result", "ok").add("opponent_action", wireText(answer));
    // A play decided after its side's own report, once the other side fell silent, is told with the choices that
    // follow: nothing else would tell it, and its result would show a score from before the play was counted. So is
    // a play that both claim, which is counted for nothing. The next play's, or one being loaded, has no verdict yet.
    if (!game->isRestarting && !isLate) {
        addVerdict(reply, game->winner, isDisputed(*game), seat->side);
    }
    return reply.finish();
}

void Duels::startNextPlay(Game& game) {
    answerAllKept(game);
    ++game.play;
    game.lastWinner = game.winner;
    game.winner.reset();
    game.lastAwaited.reset();
    game.isRestarting = true;
    for (Side& side : game.sides) {
        side.outbox.clear();
        side.lastId.reset();
        side.lastText.clear();
        side.isLastTextOfPlay = false;
        side.lastHandedId = 0;
        side.loading = 0;
        side.hasSnapshot = false;
        side.claim.reset();
        side.hasConceded = false;
        side.livesConceded.reset();
        side.hasShownLives = false;
        side.hasSentLast = false;
        side.lastSent.clear();
        side.lastPlayed = _clock();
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
    forgetIdleSearches(now);
    std::erase_if(_rivalGames, [now](const auto& entry) { return now - entry.second > kRivalGameSeconds; });
    std::vector<std::int64_t> idle;
    // The table changes only under the state lock, which this holds.
    for (const auto& [id, game] : _games) {
        const std::lock_guard lock(game->mutex);
        record(settle(*game));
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
