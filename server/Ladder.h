#pragma once

#include "Database.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The duel players and their ranking: who they are, their score and their games. Every change is committed at
// once, so a killed server keeps it.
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

    // Makes the table and seeds the computer rivals once.
    explicit Ladder(Database& database);

    // The id of this client, made on first sight; the nickname is kept up to date.
    std::int64_t logIn(const std::string& clientId, const std::string& nickname);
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
