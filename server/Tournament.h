#pragma once

#include "Database.h"
#include "Form.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Tournaments: periods of a fixed length, groups of up to ten players filled up with computer rivals, the best
// record of each player in each period and of all time, and the one report of a period's end to each player.
//
// A player's id is public (the lists show it); what acts for him carries his key, handed out at registration. A
// player from before keys has none: his own game's next login or group request claims him and gets one, and until
// then he is asked for none.
class Tournament final {
public:
    using Clock = std::function<double()>;

    // `periodSeconds`: how long the next period lasts (a running one keeps its end).
    Tournament(Database& database, double periodSeconds, Clock wallClock);

    // Each answers a whole reply text; `host` makes the avatars' addresses. Those with a key throw RequestError,
    // having changed nothing, when it is not the player's. A new player is made only when `mayRegister` allows.
    std::string logIn(const std::string& id, const std::string& key, const std::string& host,
                      const std::function<bool()>& mayRegister);
    std::string group(std::int64_t id, const std::string& key, const std::string& host);
    std::string top(std::int64_t id, const std::string& host);
    std::string friends(std::int64_t id, const std::string& socialIds, const std::string& host);
    std::string state(std::int64_t id, const std::string& key);
    // Throws RequestError for a malformed field; changes nothing then.
    std::string changeProfile(const Form& form);

    // The rivals' social ids, that the social graph hands out as friends.
    static std::string rivalSocialId(std::size_t rival);

private:
    struct Row {
        std::int64_t id = 0;
        std::string name;
        std::string socialId;
        std::string picture;
        std::int64_t progress = 0;
        double record = 0;
        std::int64_t place = 0;
        int rival = -1;
    };
    // A row from the columns id, name, facebook_id, img_path, progress, record and rival, in that order; no place yet.
    static Row readRow(const Database::Statement& select);
    struct Period {
        std::int64_t id = 0;
        double starts = 0;
        double ends = 0;
    };

    Period currentPeriod();
    std::optional<Row> findPlayer(std::int64_t id);
    std::int64_t registerPlayer();
    // Throws RequestError unless `key` may act for the player.
    void checkKey(std::int64_t id, const std::string& key);
    // A new key for a player who has none yet, or empty when he has one.
    std::string claim(std::int64_t id);
    std::int64_t join(std::int64_t player, const Period& period);
    std::vector<Row> groupRows(std::int64_t group);
    static void sortAndPlace(std::vector<Row>& rows);
    std::string listReply(const std::vector<Row>& rows, const std::string& host, const Row* asker,
                          const std::string& newKey = {});
    std::string pictureOf(const Row& row, const std::string& host) const;

    Database& _database;
    double _periodSeconds;
    Clock _clock;
};
