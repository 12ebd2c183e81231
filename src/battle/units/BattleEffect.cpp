/*
 * Works out what one unit's hit costs another and runs the elemental effects that hits leave
 * behind. load and setProperty fill the sheet; computeDamage and applyEffects then set an
 * attacker's sheet against this one. computeDamage only reports the cost and changes neither
 * sheet, while applyEffects stores its result in the active effects. update counts those down, and
 * the speed rate and the damage over time are read from them.
 */
#include "battle/units/BattleEffect.h"

#include "battle/units/Chance.h"
#include "zb/text/Conversions.h"

#include <algorithm>

namespace {

using Positive = BattleEffect::Positive;

// Both tables are indexed by the value of Element, so they must keep the order of that enum, which
// differs from the order of the members in Positive.
constexpr std::string_view kElementNames[] = {"ice", "fire", "poison", "electro", "velocity"};
constexpr Positive::TimedDamage Positive::*kElementParameters[] = {&Positive::ice, &Positive::fire, &Positive::poison,
                                                                   &Positive::electro, &Positive::velocity};

// The values that are one number, in the element "positive" and as properties alike.
constexpr std::pair<const char*, float Positive::*> kDefences[] = {
    {"armor", &Positive::armor},
    {"armorPenetrate", &Positive::armorPenetrate},
    {"reflection", &Positive::reflection},
    {"dexterity", &Positive::dexterity},
};

// On a match the prefix is cut off the caller's view; otherwise the view is left as it was.
bool consumePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// "10-20", or one number for both ends.
std::pair<float, float> parseRange(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        const float value = strToFloat(text);
        return {value, value};
    }
    return {strToFloat(text.substr(0, dash)), strToFloat(text.substr(dash + 1))};
}

// Each end is changed by its own number: adding "5" to 10-20 gives 15-25, and adding "5-10" gives
// 15-30.
void modifyRange(float& min, float& max, std::string_view text, Modifier modifier) {
    const auto [x, y] = parseRange(text);
    min = modifier(min, x);
    max = modifier(max, y);
}

// Of a range, only the first number counts here.
void modifyNumber(float& number, std::string_view text, Modifier modifier) {
    number = modifier(number, parseRange(text).first);
}

// The plain attribute is the default for both ends, and the suffixes "_l" and "_r" override one
// each: damage="10" with damage_r="15" gives 10 to 15. With none of them, both ends are 0.
void loadRange(pugi::xml_node element, const std::string& name, float& min, float& max) {
    const float both = element.attribute(name.c_str()).as_float();
    min = element.attribute((name + "_l").c_str()).as_float(both);
    max = element.attribute((name + "_r").c_str()).as_float(both);
}

} // namespace

std::string_view getElementName(Element element) {
    return kElementNames[static_cast<std::size_t>(element)];
}

Positive::TimedDamage& Positive::of(Element element) {
    return this->*kElementParameters[static_cast<std::size_t>(element)];
}

const Positive::TimedDamage& Positive::of(Element element) const {
    return this->*kElementParameters[static_cast<std::size_t>(element)];
}

void BattleEffect::load(pugi::xml_node element) {
    const pugi::xml_node sheet = element.child("positive");
    for (const Element kind : kElements) {
        const std::string name(getElementName(kind));
        Positive::TimedDamage& parameters = positive.of(kind);
        loadRange(sheet, name + "Rate", parameters.rateMin, parameters.rateMax);
        parameters.time = sheet.attribute((name + "Time").c_str()).as_float();
        parameters.resist = sheet.attribute((name + "Resist").c_str()).as_float();
    }
    positive.isCanStoppedMove = sheet.attribute("isCanStoppedMove").as_bool();
    loadRange(sheet, "damage", positive.damageMin, positive.damageMax);
    for (const auto& [name, member] : kDefences) {
        positive.*member = sheet.attribute(name).as_float();
    }
}

bool BattleEffect::setProperty(std::string_view name, std::string_view value, Modifier modifier) {
    // A prefix is only looked for under Set, so "addarmor" with Set adds to "armor". Under another
    // modifier the prefix stays in the name, which then matches no property.
    if (modifier == Modifier::Set && consumePrefix(name, "add")) {
        modifier = Modifier::Add;
    } else if (modifier == Modifier::Set && consumePrefix(name, "mul")) {
        modifier = Modifier::Mul;
    }

    if (name == "damage") {
        modifyRange(positive.damageMin, positive.damageMax, value, modifier);
        return true;
    }
    // Damage has been dealt with above, so whatever is left here refuses to be multiplied or
    // divided.
    if (modifier == Modifier::Mul || modifier == Modifier::Div) {
        return false;
    }
    for (const auto& [defence, member] : kDefences) {
        if (name == defence) {
            modifyNumber(positive.*member, value, modifier);
            return true;
        }
    }
    for (const Element kind : kElements) {
        // A match leaves just the ending, so "iceRate" becomes "Rate". A failed match leaves the
        // name whole for the next element.
        if (!consumePrefix(name, getElementName(kind))) {
            continue;
        }
        Positive::TimedDamage& parameters = positive.of(kind);
        if (name == "Rate") {
            modifyRange(parameters.rateMin, parameters.rateMax, value, modifier);
        } else if (name == "Time") {
            modifyNumber(parameters.time, value, modifier);
        } else if (name == "Resist") {
            modifyNumber(parameters.resist, value, modifier);
        }
        return true;
    }
    return false;
}

// With ends 10 and 20, a roll of 0.25 gives 12.5. Equal ends give that value whatever the roll.
float BattleEffect::getDamage(float min, float max) {
    return min + static_cast<float>((max - min) * chance::roll());
}

BattleEffect::Hit BattleEffect::computeDamage(const BattleEffect& attacker) const {
    // The dice share one random stream, so changing the order of the draws in this method changes
    // the results that follow from the same state of the stream.
    const bool piercesArmor = chance::fires(attacker.positive.armorPenetrate);
    const float raw = getDamage(attacker.positive.damageMin, attacker.positive.damageMax);

    Hit hit;
    // Against 30 armour, a raw 50 costs 20 health and 30 armour, while a raw 20 costs no health
    // and 20 armour. A piercing 50 costs 50 health and leaves the armour alone.
    hit.health = std::max(piercesArmor ? raw : raw - positive.armor, 0.f);
    hit.armor = piercesArmor ? 0 : std::min(positive.armor, raw);
    // Reflection is rolled first, and a reflected hit is not rolled for a dodge.
    if (chance::fires(positive.reflection)) {
        return {-hit.health, -hit.armor, Hit::kReflected};
    }
    if (chance::fires(positive.dexterity)) {
        // A dodge saves the health, but the armour is still charged.
        return {0, hit.armor, Hit::kDodged};
    }
    return hit;
}

void BattleEffect::applyEffects(const BattleEffect& attacker) {
    for (const Element kind : kElements) {
        const Positive::TimedDamage& inflicted = attacker.positive.of(kind);
        // A resistance of 0.25 lets three quarters of the rate through, so 8 becomes 6. From 1
        // upwards nothing gets through, and the limit keeps the share from turning negative.
        const float share = std::max(1 - positive.of(kind).resist, 0.f);
        ActiveEffect& effect = active(kind);
        // Resistance weakens the rate only, not the duration.
        effect.remaining = std::max({effect.remaining, inflicted.time, 0.f});
        effect.rate = std::max({getDamage(inflicted.rateMin, inflicted.rateMax) * share, effect.rate, 0.f});
        // Two hits of fire at a rate of 6 add up to 12, but a slow-down takes the present rate, so
        // repeated hits do not stack it.
        effect.accumulated = kind == Element::Velocity ? effect.rate : effect.accumulated + effect.rate;
    }
}

void BattleEffect::update(float dt) {
    for (ActiveEffect& effect : _active) {
        effect.remaining = std::max(effect.remaining - dt, 0.f);
        // The exact comparison works because the limit above yields precisely 0 once the time has
        // run out.
        if (effect.remaining == 0) {
            effect.accumulated = 0;
        }
    }
    // A slow-down wears off twice as fast as the rest, and the data's times allow for it.
    ActiveEffect& slowDown = active(Element::Velocity);
    slowDown.remaining = std::max(slowDown.remaining - dt, 0.f);
}

float BattleEffect::computeMoveVelocityRate() const {
    const ActiveEffect& slowDown = getActive(Element::Velocity);
    // The time is tested and not the sum, because the second subtraction in update can end a
    // slow-down one call before its sum is cleared. A sum of 0.3 leaves 0.7 of the speed, and a
    // sum of 1 or more stops the unit.
    return slowDown.remaining > 0 ? std::max(1 - slowDown.accumulated, 0.f) : 1;
}

float BattleEffect::computeExtendedDamage(float dt) const {
    float damage = 0;
    for (const Element kind : kElements) {
        // The slow-down is left out by this flag, as its rate is a fraction of speed and not
        // damage.
        if (positive.of(kind).timedDamage) {
            const ActiveEffect& effect = getActive(kind);
            // Only the time the effect still has is charged: at a rate of 6 with 0.2 seconds left,
            // a step of 0.5 deals 1.2. Once update has taken the same step off, that last stretch
            // would no longer count.
            damage += effect.rate * std::max(std::min(dt, effect.remaining), 0.f);
        }
    }
    return std::max(damage, 0.f);
}
