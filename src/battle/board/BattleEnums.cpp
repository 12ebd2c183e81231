/*
 * Translates the texts of the data files to enumeration values and back by searching small tables
 * from the front. Unit types and layers that are read outside the tables have no text to be
 * written with, since the writing functions look at the tables alone.
 */
#include "battle/board/BattleEnums.h"

namespace {

template <class Enum>
struct Named {
    std::string_view text;
    Enum value;
};

constexpr Named<GameMode> kGameModes[] = {
    {"normal", GameMode::Normal},         {"hard", GameMode::Hard},
    {"survival", GameMode::Survival},     {"multiplayer", GameMode::Multiplayer},
    {"tournament", GameMode::Tournament},
};

constexpr Named<UnitType> kUnitTypes[] = {
    {"undefined", UnitType::Undefined},
    {"creep", UnitType::Creep},
    {"tower", UnitType::Tower},
    {"skill", UnitType::Skill},
    {"desant", UnitType::Desant},
    {"hero", UnitType::Hero},
    {"unstoppable", UnitType::Unstoppable},
    {"roadmover", UnitType::RoadMover},
    {"other", UnitType::Other},
};

constexpr Named<UnitLayer> kUnitLayers[] = {
    {"earth", UnitLayer::Earth}, {"sky", UnitLayer::Sky}, {"sea", UnitLayer::Sea}, {"any", UnitLayer::Any}};

constexpr Named<RouteSubType> kRouteSubTypes[] = {
    {"main", RouteSubType::Main}, {"left", RouteSubType::Left}, {"right", RouteSubType::Right}};

// The match is exact, case included: "Hard" is not "hard" and gives the fallback.
template <class Enum, std::size_t Count>
Enum findValue(const Named<Enum> (&table)[Count], std::string_view text, Enum fallback) {
    for (const auto& entry : table) {
        if (entry.text == text) {
            return entry.value;
        }
    }
    return fallback;
}

// Compares whole values, not single bits. Creep | Hero is 17, which no entry has, so it gives the
// fallback, while Earth | Sky | Sea is 7 and gives "any".
template <class Enum, std::size_t Count>
std::string findText(const Named<Enum> (&table)[Count], Enum value, std::string_view fallback = {}) {
    for (const auto& entry : table) {
        if (entry.value == value) {
            return std::string(entry.text);
        }
    }
    return std::string(fallback);
}

} // namespace

template <>
GameMode strTo(std::string_view text) {
    return findValue(kGameModes, text, GameMode::Normal);
}

UnitType strToUnitType(std::string_view text) {
    // With no table entry, AirBomb is written as an empty text, which reads back as Other.
    return text == "airbomb" ? UnitType::AirBomb : findValue(kUnitTypes, text, UnitType::Other);
}

UnitLayer strToUnitLayer(std::string_view text) {
    return text == "immortal" ? UnitLayer::Immortal : findValue(kUnitLayers, text, UnitLayer::Earth);
}

RouteSubType strToRouteSubType(std::string_view text) {
    return findValue(kRouteSubTypes, text, RouteSubType::Random);
}

BodyType strToBodyType(std::string_view text) {
    return text == "meat" ? BodyType::Meat : BodyType::Equipment;
}

template <>
std::string toStr(const GameMode& mode) {
    // Reading "undefined" back gives Normal, as the table has no such text.
    return findText(kGameModes, mode, "undefined");
}

std::string unitTypeToStr(UnitType type) {
    return findText(kUnitTypes, type);
}

std::string unitLayerToStr(UnitLayer layer) {
    return findText(kUnitLayers, layer);
}
