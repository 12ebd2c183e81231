#pragma once

#include "Database.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The duel players and their ranking: who they are, their score and their games. Only players are ranked: the
// computer rivals that stand in when nobody answers a search are the game's own, and have no place here. Every
// change is committed at once, so a killed server keeps it.
class Ladder final {
public:
    struct Player {
        std::int64_t id = 0;
        std::string nickname;
        std::int64_t score = 0;
        std::int64_t wins = 0;
        std::int64_t games = 0;
        std::int64_t rank = 0;
    };

    // Makes the table. Rows that older servers seeded for computer rivals stay in the file but out of every answer.
    explicit Ladder(Database& database);

    // What a login gives: the player's id, and his key when it is new. Refused when the key is not his, or when a new
    // player may not be made now.
    struct LogIn {
        enum class Outcome { ok, wrongKey, full };
        Outcome outcome = Outcome::ok;
        std::int64_t id = 0;
        std::string newKey;
    };
    // The id of this client, made on first sight when `mayRegister` (asked only then) allows; the nickname is kept up
    // to date. A player who has no key yet (one from before keys) gets one now: only his own client knows its client
    // id. After that, only a login with that key is his.
    LogIn logIn(const std::string& clientId, const std::string& nickname, const std::string& key,
                const std::function<bool()>& mayRegister);
    // Whether `key` lets its sender act for the player `id`.
    bool isKeyOf(std::int64_t id, const std::string& key);
    // The stored hash of a player's key, empty when he has none.
    std::string keyHashOf(std::int64_t id);
    std::optional<Player> find(std::int64_t id);
    // Best first; ties by id.
    std::vector<Player> leaders(std::int64_t count, std::int64_t skip);
    std::int64_t countPlayers();

    // Counts one game. `againstRival` games move the score less.
    void recordGame(std::int64_t winner, std::int64_t loser);
    void recordRivalGame(std::int64_t player, bool won);

    // Who has asked anything of late, for "online_count". These two need not hold the server's state lock.
    void touch(std::int64_t id, double now);
    std::int64_t countOnline(double now);

private:
    void changeScore(std::int64_t id, std::int64_t change, bool won);

    Database& _database;
    std::mutex _seen;
    std::unordered_map<std::int64_t, double> _lastSeen;
};
