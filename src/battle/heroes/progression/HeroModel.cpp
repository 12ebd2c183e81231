/*
 * Turns the hero enums into the names that files and saves use, and back again. Both directions
 * share one array for each enum, where an enumerator's number is the position of its name, so each
 * array must keep the order of its enum in the header. The toName overloads go through lookUp, the
 * fromName overloads through find.
 */
#include "battle/heroes/progression/HeroModel.h"

#include <algorithm>
#include <array>

namespace heroes {
namespace {

// Person 4 is Flamer and gives "flamer"; swapping two names here would swap the save keys and
// ability files of two heroes.
const std::array<std::string, kPersonCount> kPersons{"bear", "roboboy",  "spacemarine", "jatgirl", "flamer",
                                                     "dino", "bombgirl", "sniper",      "bugay",   "medic"};
const std::array<std::string, 3> kAccesses{"free", "purchased", "able_to_purchase"};
const std::array<std::string, kAbilityCount> kAbilities{"first_active", "second_active", "unique_passive", "first_base",
                                                        "second_base"};
const std::array<std::string, kAbilityParamCount> kAbilityParams{
    "multiplier",        "radius",        "cooldown",       "duration",
    "sector_angle",      "casting_time",  "extra",          "delay",
    "distance",          "area",          "damage_delay",   "animation_duration",
    "damage_multiplier", "attack_radius", "health_percent", "next_damage_step",
    "effect_life_time",  "count",         "damage_stop",    "damage_duration"};
const std::array<std::string, kDummyEffectCount> kDummyEffects{"smoke", "lava", "space_ray", "space_shield", "rocket"};

template <class Names, class Enum>
const std::string& lookUp(const Names& names, Enum value) {
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : none;
}

template <class Names, class Enum>
bool find(const Names& names, std::string_view name, Enum& value) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) {
        return false;
    }
    // The position is the enumerator's number: "lava" is at 1 and gives DummyEffect::Lava. A
    // failed search leaves value as it was.
    value = static_cast<Enum>(found - names.begin());
    return true;
}

} // namespace

const std::string& toName(Person person) {
    return lookUp(kPersons, person);
}
const std::string& toName(Access access) {
    return lookUp(kAccesses, access);
}
const std::string& toName(Ability ability) {
    return lookUp(kAbilities, ability);
}
const std::string& toName(AbilityParam param) {
    return lookUp(kAbilityParams, param);
}
const std::string& toName(DummyEffect effect) {
    return lookUp(kDummyEffects, effect);
}
bool fromName(std::string_view name, Ability& ability) {
    return find(kAbilities, name, ability);
}
bool fromName(std::string_view name, AbilityParam& param) {
    return find(kAbilityParams, name, param);
}
bool fromName(std::string_view name, DummyEffect& effect) {
    return find(kDummyEffects, name, effect);
}

} // namespace heroes
