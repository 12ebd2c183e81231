#include "battle/board/LevelParams.h"

// PENDING: all of it. Until then there are no levels.
void LevelParams::onCreate() {}

int LevelParams::getLevelsCount(GameMode, bool) const {
    return 0;
}
