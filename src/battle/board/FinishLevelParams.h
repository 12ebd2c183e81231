#pragma once

// The figures of a battle: running while it lasts, final once it is over.
struct FinishLevelParams {
    int reserved = 0;
    int score = 0;
    int gearsSpent = 0; // less refunds
    int livesLeft = 0;
    int startLives = 0;
    int stars = 0;
    int wavesFinished = 0;
    int creepsKilled = 0;
};
