#pragma once

#include "battle/board/BattleEnums.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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
};

// What a finished battle puts on its level's record: the score times the lives it kept, or in survival the score
// alone, held within an int.
inline int levelRecordOf(const FinishLevelParams& result, GameMode mode) {
    using Limits = std::numeric_limits<int>;
    const std::int64_t factor = mode == GameMode::Survival ? 1 : result.livesLeft;
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{result.score} * factor, Limits::min(), Limits::max()));
}
