#pragma once

#include "cards/SameCards.h"

#include <cstdint>
#include <string>
#include <vector>

class CardPool;

// The rules of the daily reward that need no screen: what a day gives, how the streak grows, and how the wait reads.
// The days are the "reward" elements of "ini/dailyReward/rewards.xml", the first one for streak level 1.
namespace daily {

inline constexpr char kRewardsPath[] = "ini/dailyReward/rewards.xml";

// One group of cards of a day: that many cards of the rarity, each at a level from minLevel to maxLevel.
struct CardGroup {
    int rarity = 0;
    int count = 0;
    std::string countText; // the "count" as written, for the widget's "x" label
    int minLevel = 0;
    int maxLevel = 0;
};

// The groups of the day of that streak level; a level beyond the last day gets the last day, so that a claim never
// opens an empty pack. Empty without the file.
std::vector<CardGroup> loadDay(int level);

// One entry of one copy for each card drawn, in the file's order. A rarity with no card in the pool is passed over,
// and bounds given the wrong way round are read the right way.
std::vector<SameCards> drawCards(const std::vector<CardGroup>& groups, const CardPool& pool);

// The streak: its level picks the day. The window opens at the first claim and lasts `duration` seconds; every claim
// inside it raises the level, and the first claim after it starts again at 1 with a new window.
struct Streak {
    std::int64_t resetTime = 0; // the end of the window; 0 before the first claim
    int level = 1;

    void claim(std::int64_t now, int duration);
};

// "1h:02m", "1m:01s" or "59s", with the translated suffixes.
std::string countdownText(int seconds);

} // namespace daily
