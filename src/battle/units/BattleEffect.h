#pragma once

#include "battle/units/Modifier.h"

#include <pugixml.hpp>

#include <array>
#include <string_view>

class Unit;

// Velocity is the slow-down.
enum class Element { Ice, Fire, Poison, Electro, Velocity };
inline constexpr std::array kElements = {Element::Ice, Element::Fire, Element::Poison, Element::Electro,
                                         Element::Velocity};
// As data files spell it.
std::string_view getElementName(Element element);

// The combat sheet of one unit: what it inflicts, how it defends, and which elemental effects act on it now. A hit is
// worked out by the sheet of the unit that is hit.
class BattleEffect final {
public:
    struct Positive {
        // One element: how this unit inflicts it, and how well it resists it.
        struct TimedDamage {
            bool timedDamage = true;
            float time = 0;
            // Damage a second, or the fraction of its speed that the victim loses.
            float rateMin = 0;
            float rateMax = 0;
            float resist = 0;
        };

        TimedDamage& of(Element element);
        const TimedDamage& of(Element element) const;

        float damageMin = 0;
        float damageMax = 0;
        float armor = 0; // used up by hits
        // Chances from 0 to 1.
        float armorPenetrate = 0;
        float reflection = 0;
        float dexterity = 0;
        bool isCanStoppedMove = false;
        TimedDamage fire, ice, electro, poison;
        TimedDamage velocity{.timedDamage = false};
    };

    struct ActiveEffect {
        bool isWorking() const { return accumulated > 0; }

        float remaining = 0;
        // Outlasts the effect, as the least strength of the next one.
        float rate = 0;
        // The sum of the strengths applied since the effect began; for the slow-down, its present fraction.
        float accumulated = 0;
    };

    // What one hit costs. Both amounts are negative for a reflected hit.
    struct Hit {
        static constexpr std::string_view kReflected = "reflection";
        static constexpr std::string_view kDodged = "dexterity";

        float health = 0;
        float armor = 0;
        std::string_view kind; // one of the two, or empty
    };

    explicit BattleEffect(Unit* unit = nullptr) : _unit(unit) {}

    void setUnit(Unit* unit) { _unit = unit; }
    Unit* getUnit() const { return _unit; }

    // Replaces the whole sheet by the element's child "positive".
    void load(pugi::xml_node element);
    // A name may carry the prefix "add" or "mul" in place of a modifier. All properties can be added to and
    // subtracted from; only "damage" can be multiplied and divided.
    bool setProperty(std::string_view name, std::string_view value, Modifier modifier = {});
    // Takes the sheet, but not the active effects or the owner.
    void copyFrom(const BattleEffect& other) { positive = other.positive; }

    Hit computeDamage(const BattleEffect& attacker) const;
    // The longest duration and the strongest rate win.
    void applyEffects(const BattleEffect& attacker);

    const ActiveEffect& getActive(Element element) const { return _active[static_cast<std::size_t>(element)]; }
    void update(float dt);
    float computeMoveVelocityRate() const;
    // The damage that the active effects deal in that time.
    float computeExtendedDamage(float dt) const;
    // Ends all active effects.
    void clear() { _active = {}; }

    static float getDamage(float min, float max);

    Positive positive;

private:
    ActiveEffect& active(Element element) { return _active[static_cast<std::size_t>(element)]; }

    std::array<ActiveEffect, kElements.size()> _active;
    Unit* _unit;
};
