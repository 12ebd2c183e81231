#pragma once

#include "zb/text/Conversions.h"

#include <string>
#include <string_view>

// The enumerations that level, wave and unit files name. Their texts are part of the data format.

enum class GameMode { Normal = 1, Hard = 2, Survival = 3, Multiplayer = 4, Tournament = 5 };

// A survival or a tournament lasts until the player falls, and counts the waves held, not stars.
constexpr bool isEndless(GameMode mode) {
    return mode == GameMode::Survival || mode == GameMode::Tournament;
}

// A duel's waves never run out either, though it ends in a win or a loss.
constexpr bool hasEndlessWaves(GameMode mode) {
    return isEndless(mode) || mode == GameMode::Multiplayer;
}

// Bits of a mask, but for RoadMover and Other, which are fixed combinations.
enum class UnitType {
    Undefined = 0,
    Creep = 1,
    Tower = 2,
    Skill = 4,
    Desant = 8,
    Hero = 16,
    AirBomb = 32,
    Unstoppable = 64,
    RoadMover = 352,
    Other = 800,
};

// Bits of a mask too. A unit whose layer is exactly Immortal is never a target.
enum class UnitLayer { Earth = 1, Sky = 2, Sea = 4, Immortal = 5, Any = 7 };

enum class RouteSubType { Random = -1, Main = 0, Left = 1, Right = 2 };

enum class BodyType { Equipment = 0, Meat = 1 };

constexpr UnitType operator|(UnitType a, UnitType b) {
    return static_cast<UnitType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr UnitLayer operator|(UnitLayer a, UnitLayer b) {
    return static_cast<UnitLayer>(static_cast<int>(a) | static_cast<int>(b));
}

// Whether two masks share a bit.
constexpr bool intersects(UnitType a, UnitType b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}
constexpr bool intersects(UnitLayer a, UnitLayer b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

// An unknown text reads as Normal, Other, Earth, Random and Equipment.
template <>
GameMode strTo(std::string_view text);
UnitType strToUnitType(std::string_view text);
UnitLayer strToUnitLayer(std::string_view text);
RouteSubType strToRouteSubType(std::string_view text);
BodyType strToBodyType(std::string_view text);

// A mode without a text is "undefined". A mask without one is empty, as are AirBomb and Immortal.
template <>
std::string toStr(const GameMode& mode);
std::string unitTypeToStr(UnitType type);
std::string unitLayerToStr(UnitLayer layer);
