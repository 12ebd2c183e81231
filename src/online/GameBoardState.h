#pragma once

#include "engine/base/Vec2.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RapidJsonNode;

// What stands on one board of a duel at one moment, as the two sides tell each other several times a second. It
// travels as compact JSON, the same in both directions.
//
// A snapshot read from a peer holds only units whose names could be a unit's (letters, digits and "_"); any other
// record is left out, so that no text of the peer's choosing reaches a file name.
struct GameBoardState {
    struct Creep {
        std::string name;
        std::uint32_t id = 0;
        float health = 0;
        float rate = 0;
        std::int32_t rst = 0; // the lane: 0 main, 1 left, 2 right
        std::uint32_t routeindex = 0;
        std::uint32_t routesegment = 0;
        float routesegmentpersent = 0;
    };

    struct Tower {
        std::string name;
        engine::Vec2 pos;
        std::uint32_t id = 0;
        std::uint32_t level = 0;
    };

    enum class HeroState : std::int32_t { dying = 0, moving = 1, other = 2 };

    struct Hero {
        std::uint32_t id = 0;
        std::string name;
        engine::Vec2 pos;
        std::int32_t state = static_cast<std::int32_t>(HeroState::other);
        float health = 0;
        std::uint32_t level = 0;
        std::vector<std::uint32_t> skills;
    };

    // A bonus item or an ability, and where it was used.
    struct UnitItem {
        std::string name;
        engine::Vec2 pos;
    };

    enum class Result : std::int32_t { playing = 0, won = 1, lost = 2 };

    std::vector<Creep> creeps;
    std::vector<Tower> towers;
    std::vector<Hero> heroes;
    std::vector<UnitItem> bonusitems;   // since the previous snapshot
    std::vector<UnitItem> activeskills; // since the previous snapshot
    std::uint32_t id = 0;
    std::uint32_t health = 0;
    std::int32_t gears = 0;
    std::int32_t score = 0;
    std::int32_t sessionid = -1; // which play of the duel; -1 none
    std::int32_t state = 0;      // a Result
    // Not sent: whether the text that this was read from told the lives. The server's word on a result that comes
    // with no snapshot of the opponent's tells none.
    bool isHealthTold = false;

    // Numbers this snapshot from the one sequence of the process, and returns its number.
    std::uint32_t incID();
    static std::uint32_t resetCounter();

    void write(std::string& text) const;
    // Both append to the lists: parse into a new snapshot.
    void parse(const RapidJsonNode& node);
    void parse(std::string_view text);

    // Whether a peer's text could name a unit.
    static bool isUnitName(std::string_view name);
};
