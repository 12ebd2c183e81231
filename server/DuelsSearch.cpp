/*
 * Matchmaking works by polling. Each call to findOpponent either enters the player in `_searchers`
 * or pairs him with a waiting player of the same bet, which makes a Game and points both players
 * at it through `_gameOfPlayer`. Later calls find the duel by that pairing, until both sides have
 * said that they are ready and it starts. A search or an unstarted duel whose player stops asking
 * lapses, and the one left behind goes back to searching within the same call.
 */
#include "Duels.h"

#include "Json.h"

namespace {

std::string unmatchedReply() {
    return JsonObject().add("result", "ok").add("game_id", 0).finish();
}

} // namespace

// Told from the view of `side`. An opponent the ladder does not find gets an empty nickname and a
// score of "0".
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
    // The lock goes before the pointer: the mutex lives inside the game, which may be destroyed
    // with its last pointer. With `game` null, the steps below treat the player as unpaired.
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
        // Also reached when the paired game is no longer in the table. Past here, a non-null
        // `game` means that `side` is 0 or 1.
        if (side < 0) {
            leaveGame();
        } else {
            game->sides[side].lastSeen = now;
            if (!game->sides[side].hasSnapshot) {
                game->sides[side].lastPlayed = now;
            }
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
    // removeGame locks this same mutex, so it must be released first; the id is copied because
    // leaveGame drops the game.
    if (game && isGone(game->sides[1 - side], kSearchIdleSeconds)) {
        const std::int64_t gameId = game->id;
        leaveGame();
        removeGame(gameId);
    }
    if (game) {
        if (state == SearchState::ready) {
            game->sides[side].isReady = true;
            // The first side to be ready leaves this false, the second makes it true.
            game->isStarted = game->sides[1 - side].isReady;
        }
        return matchedReply(*game, side);
    }
    if (std::optional<std::string> reply = search(player, bet)) {
        return *reply;
    }
    return unmatchedReply();
}

void Duels::forgetIdleSearches(double now) {
    std::erase_if(_searchers, [now](const auto& entry) { return now - entry.second.lastSeen > kSearchIdleSeconds; });
}

std::optional<std::string> Duels::search(std::int64_t player, std::int64_t bet) {
    const double now = _clock();
    forgetIdleSearches(now);
    auto partner = _searchers.end();
    // The longest wait wins: of searches begun at 10 and 12 with the same bet, the one from 10 is
    // taken.
    for (auto it = _searchers.begin(); it != _searchers.end(); ++it) {
        if (it->first != player && it->second.bet == bet &&
            (partner == _searchers.end() || it->second.since < partner->second.since)) {
            partner = it;
        }
    }
    if (partner == _searchers.end()) {
        // Asking again keeps the old `since`, and so the place in the queue; a changed bet starts
        // the wait afresh.
        auto [it, isNew] = _searchers.try_emplace(player, Searcher{bet, now, now});
        it->second.lastSeen = now;
        if (it->second.bet != bet) {
            it->second = Searcher{bet, now, now};
        }
        return std::nullopt;
    }

    _database.prepare("INSERT INTO duels(first, second) VALUES(?, ?)").bind(1, partner->first).bind(2, player).run();
    const auto game = std::make_shared<Game>();
    // With id 1500, rows up to 500 go and 501 to 1500 stay.
    game->id = _database.lastInsertId();
    // The newest row stays, so that ids go on rising, also once the server has started again.
    _database.prepare("DELETE FROM duels WHERE id <= ?").bind(1, game->id - kKeptPairings).run();
    game->bet = bet;
    game->sides[0].player = partner->first;
    // His own last request, not the time of the match: last heard at 100 and matched at 104, he
    // counts as gone at 105 unless he asks again.
    game->sides[0].lastSeen = partner->second.lastSeen;
    game->sides[1].player = player;
    game->sides[1].lastSeen = now;
    for (Side& side : game->sides) {
        side.keyHash = _ladder.keyHashOf(side.player);
    }
    _gameOfPlayer[partner->first] = game->id;
    _gameOfPlayer[player] = game->id;
    // `partner` is invalid from here on, so everything read through it comes before.
    _searchers.erase(partner);
    _searchers.erase(player);
    // Nobody else can reach it before it is in the table.
    std::string reply = matchedReply(*game, 1);
    const std::lock_guard lock(_table);
    _games[game->id] = game;
    return reply;
}
