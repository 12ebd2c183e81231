#pragma once

#include <cstddef>

class Unit;

// What a tower's card says it costs and fetches, in gears; 0 for a tower without a card.

// For the next level of that line.
int getUpgradePrice(const Unit& tower, std::size_t line);
int getSellPrice(const Unit& tower);

// Whether the line has a next level that the card has unlocked, and the gears pay for it.
bool canBuyUpgrade(const Unit& tower, std::size_t line, int gears);
