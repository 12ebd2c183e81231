#pragma once

#include "battle/board/BattleEnums.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// What decided a duel, as the player's own side saw it. Only an end by lives tells whose ran out: the others end the
// duel with the loser's lives wherever they stood.
enum class DuelEnding : std::uint8_t {
    none,          // not a duel, or all its waves were played out
    ownLives,      // the player's lives ran out
    rivalLives,    // the rival's ran out
    rivalSilent,   // nothing came from the rival for too long
    ownConnection, // the player's own connection was down as the silence ran out
    rivalResult,   // the rival's side, or the server, sent the result
    conceded,      // the player gave the duel up
    verdict,       // the server's verdict turned the board's own result
};

// The figures of a battle: running while it lasts, final once it is over.
struct FinishLevelParams {
    int reserved = 0;
    int score = 0;
    int gearsSpent = 0;  // less refunds
    int towersBuilt = 0; // paid for, those sold or fallen since too
    int livesLeft = 0;
    int startLives = 0;
    int stars = 0;
    int wavesFinished = 0;
    int creepsKilled = 0;
    // A duel's result that the server's verdict settled before the battle ended.
    bool isJudged = false;
    DuelEnding duelEnding = DuelEnding::none;
};

// What a finished battle puts on its level's record: the score times the lives it kept, or in survival the score
// alone, held within an int.
inline int levelRecordOf(const FinishLevelParams& result, GameMode mode) {
    using Limits = std::numeric_limits<int>;
    const std::int64_t factor = mode == GameMode::Survival ? 1 : result.livesLeft;
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{result.score} * factor, Limits::min(), Limits::max()));
}
