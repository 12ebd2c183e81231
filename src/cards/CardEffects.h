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
    std::string gain;  // what the next level makes of it: "+4" where each shown end gains alike, else "→ 25-36"
    bool changes = false;
};

// The values of a card level that are worth showing, by key, each compared with the next level's. Durations get no
// entry; a rate is given as its total over the level's "fireTime", a chance or a resistance in percent with its sign.
std::vector<CardEffect> listCardEffects(const ParamCollection& level, const ParamCollection& nextLevel,
                                        const std::set<std::string>& ignoredNames);

// A figure as every screen shows a card's values: whole from 1 up, so that a level's 4.5-6.7 damage reads 5-7, and to
// the hundredth below that, where a whole number would say 0.
double shownFigure(float value);
std::string formatFigure(float value);
// "100", or "10-20" when the two ends differ once rounded, as a card's details write a value.
std::string formatEffectRange(float low, float high);
