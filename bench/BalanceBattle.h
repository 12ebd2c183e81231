#pragma once

#include "battle/board/LevelDescriptor.h"

#include <map>
#include <string>
#include <vector>

// How a battle of the balance run is played.
enum class BalanceStrategy {
    // Builds nothing and lets every wave come on its countdown.
    nothing,
    // Plays as the play-tester's normal run does, held to the hand a player has: ten times a second it calls the
    // next wave once the board is clear, else builds a random tower of its deck on a random place when it can pay,
    // else casts an ability on a creep, else buys the first upgrade it can.
    tester,
    // The same round with a player's sense in its choices (see SensiblePlayer).
    sensible,
    // Once a second it builds a random tower on a random place, or buys a random upgrade, or waits; the waves come
    // on their countdowns.
    random,
};

// What one battle came to.
struct BalanceResult {
    bool won = false;
    // Still going after the longest a battle may take; counted as lost.
    bool timedOut = false;
    int livesLeft = 0;
    int startLives = 0;
    int wavesFinished = 0;
    float minutes = 0;
    // The towers of the deck.
    std::vector<std::string> deck;
    // Towers built, gears spent on them (building and upgrading) and creeps killed, by the card of the tower or
    // ability; kills that nothing made are under "(nobody)".
    std::map<std::string, int> built;
    std::map<std::string, int> spent;
    std::map<std::string, int> kills;
    // The kills again, in hundredths, each shared out by what made it: a creep that was slowed down owes the
    // fraction of its speed that it had lost to the card that slowed it, and a tower hurried along owes the fraction
    // of its delay that was cut to the card that hurried it; the rest is the killer's.
    std::map<std::string, int> credit;
};

// Plays the level to its end with no window, from a deck that the play-tester's rule draws from the player's
// collection as it is. The seed settles the battle's chance and the player's choices alike.
BalanceResult playBalanceBattle(const LevelDescriptor& level, BalanceStrategy strategy, unsigned seed);
