/*
 * Keeps the players' table in the database: log-ins, scores and the ranking drawn from them. A
 * log-in finds or creates a row and settles its key; finished games then change the score that
 * find and leaders rank by. Who is online is kept apart, in memory under its own lock, and is fed
 * by touch.
 */
#include "Ladder.h"

#include "Keys.h"

#include <string>

namespace {

// Two players at 1000 who play one game end at 1020 and 990; against a rival the stakes are half
// as large.
constexpr std::int64_t kStartScore = 1000;
constexpr std::int64_t kWinScore = 20;
constexpr std::int64_t kLossScore = -10;
constexpr std::int64_t kRivalWinScore = 10;
constexpr std::int64_t kRivalLossScore = -5;
constexpr double kOnlineSeconds = 60;

} // namespace

Ladder::Ladder(Database& database) : _database(database) {
    _database.execute("CREATE TABLE IF NOT EXISTS players("
                      "id INTEGER PRIMARY KEY, client_id TEXT NOT NULL UNIQUE, nickname TEXT NOT NULL,"
                      "score INTEGER NOT NULL, win_count INTEGER NOT NULL DEFAULT 0,"
                      "game_count INTEGER NOT NULL DEFAULT 0, is_rival INTEGER NOT NULL DEFAULT 0)");
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so the column is added
    // separately. Rows already there get the empty default, which logIn takes to mean that no key
    // has been given yet.
    _database.addColumnOnce("players", "key_hash", "TEXT NOT NULL DEFAULT ''");
}

// Looks the client up, then takes one of four ways: register a new player, give a first key to a
// row without one, accept a matching key, or refuse. Lookup and write share one transaction, and
// the refusals return before its commit. newKey is filled only when a key was drawn; the table
// holds just its hash, so the caller must pass the key on from this result.
Ladder::LogIn Ladder::logIn(const std::string& clientId, const std::string& nickname, const std::string& key,
                            const std::function<bool()>& mayRegister) {
    Database::Transaction transaction(_database);
    LogIn result;
    std::string storedHash;
    {
        auto select = _database.prepare("SELECT id, key_hash, is_rival FROM players WHERE client_id = ?");
        select.bind(1, clientId);
        if (select.step()) {
            result.id = select.integer(0);
            storedHash = select.text(1);
            // Nobody plays as one of the computer rivals that older servers ranked.
            if (select.integer(2) != 0) {
                return {LogIn::Outcome::wrongKey, 0, {}};
            }
        }
    }
    // Zero still means that no row was found, as SQLite numbers these rows from 1. mayRegister is
    // asked only here, so known players are never held up by it.
    if (result.id == 0) {
        if (!mayRegister()) {
            return {LogIn::Outcome::full, 0, {}};
        }
        result.newKey = keys::draw();
        _database.prepare("INSERT INTO players(client_id, nickname, score, key_hash) VALUES(?, ?, ?, ?)")
            .bind(1, clientId)
            .bind(2, nickname)
            .bind(3, kStartScore)
            .bind(4, keys::hash(result.newKey))
            .run();
        result.id = _database.lastInsertId();
    } else if (storedHash.empty()) {
        result.newKey = keys::draw();
        _database.prepare("UPDATE players SET key_hash = ?, nickname = ? WHERE id = ?")
            .bind(1, keys::hash(result.newKey))
            .bind(2, nickname)
            .bind(3, result.id)
            .run();
    } else if (keys::matches(key, storedHash)) {
        _database.prepare("UPDATE players SET nickname = ? WHERE id = ?").bind(1, nickname).bind(2, result.id).run();
    } else {
        return {LogIn::Outcome::wrongKey, 0, {}};
    }
    transaction.commit();
    return result;
}

// Empty for an unknown id and for a rival, which makes isKeyOf false for both.
std::string Ladder::keyHashOf(std::int64_t id) {
    auto select = _database.prepare("SELECT key_hash FROM players WHERE id = ? AND is_rival = 0");
    select.bind(1, id);
    return select.step() ? select.text(0) : std::string();
}

bool Ladder::isKeyOf(std::int64_t id, const std::string& key) {
    return keys::matches(key, keyHashOf(id));
}

std::optional<Ladder::Player> Ladder::find(std::int64_t id) {
    auto select = _database.prepare(
        "SELECT id, nickname, score, win_count, game_count FROM players WHERE id = ? AND is_rival = 0");
    select.bind(1, id);
    if (!select.step()) {
        return std::nullopt;
    }
    Player player{select.integer(0), select.text(1), select.integer(2), select.integer(3), select.integer(4), 0};
    // The rank is one more than the number of players ahead: those with a higher score, or the
    // same score and a lower id. With 1020 for id 5 and 1000 for ids 2 and 7, id 7 has two ahead
    // and ranks third. The order must stay the same as in leaders, or the two would disagree.
    auto rank = _database.prepare(
        "SELECT COUNT(*) + 1 FROM players WHERE is_rival = 0 AND (score > ? OR (score = ? AND id < ?))");
    rank.bind(1, player.score).bind(2, player.score).bind(3, player.id);
    player.rank = rank.step() ? rank.integer(0) : 0;
    return player;
}

std::vector<Ladder::Player> Ladder::leaders(std::int64_t count, std::int64_t skip) {
    auto select = _database.prepare("SELECT id, nickname, score, win_count, game_count FROM players WHERE is_rival = 0 "
                                    "ORDER BY score DESC, id ASC LIMIT ? OFFSET ?");
    select.bind(1, count).bind(2, skip);
    std::vector<Player> players;
    while (select.step()) {
        // The size is read before the row is added: after skipping 10, the first row gets 10 + 0 +
        // 1 = 11.
        players.push_back({select.integer(0), select.text(1), select.integer(2), select.integer(3), select.integer(4),
                           skip + static_cast<std::int64_t>(players.size()) + 1});
    }
    return players;
}

std::int64_t Ladder::countPlayers() {
    auto select = _database.prepare("SELECT COUNT(*) FROM players WHERE is_rival = 0");
    return select.step() ? select.integer(0) : 0;
}

void Ladder::touch(std::int64_t id, double now) {
    const std::lock_guard lock(_seen);
    _lastSeen[id] = now;
}

std::int64_t Ladder::countOnline(double now) {
    const std::lock_guard lock(_seen);
    // Players drop out here rather than on a timer. One seen exactly 60 seconds ago still counts.
    std::erase_if(_lastSeen, [now](const auto& entry) { return now - entry.second > kOnlineSeconds; });
    return static_cast<std::int64_t>(_lastSeen.size());
}

void Ladder::recordGame(std::int64_t winner, std::int64_t loser) {
    // One transaction, so that a win is not stored without its loss.
    Database::Transaction transaction(_database);
    changeScore(winner, kWinScore, true);
    changeScore(loser, kLossScore, false);
    transaction.commit();
}

void Ladder::recordRivalGame(std::int64_t player, bool won) {
    Database::Transaction transaction(_database);
    changeScore(player, won ? kRivalWinScore : kRivalLossScore, won);
    transaction.commit();
}

// Expects the caller to hold the transaction. The score stops at zero: a loss of 10 from 5 leaves
// 0, not -5. An id with no row changes nothing.
void Ladder::changeScore(std::int64_t id, std::int64_t change, bool won) {
    _database
        .prepare("UPDATE players SET score = MAX(0, score + ?), win_count = win_count + ?, "
                 "game_count = game_count + 1 WHERE id = ?")
        .bind(1, change)
        .bind(2, static_cast<std::int64_t>(won ? 1 : 0))
        .bind(3, id)
        .run();
}
