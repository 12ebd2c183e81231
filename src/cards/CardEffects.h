#pragma once

#include "zb/ParamCollection.h"

#include <set>
#include <string>
#include <vector>

// One of a card's values, worded for the player.
struct CardEffect {
    std::string key;   // the unit property, as the card file has it
    std::string name;  // the same without "add" or "mul"
    std::string value; // "100", "10-20", or "25%" for a chance or a resistance
    std::string gain;  // what the next level adds to each end, with its sign: "+4", or "+3-4" for a range
    bool changes = false;
};

// The values of a card level that are worth showing, by key, each compared with the next level's. Durations get no
// entry; a rate is given as its total over the level's "fireTime", a chance or a resistance in percent with its sign.
std::vector<CardEffect> listCardEffects(const ParamCollection& level, const ParamCollection& nextLevel,
                                        const std::set<std::string>& ignoredNames);

// "100", or "10-20" when the two ends differ, as a card's details write a value.
std::string formatEffectRange(float low, float high);
