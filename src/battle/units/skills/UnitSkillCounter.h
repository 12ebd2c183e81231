#pragma once

#include "battle/units/skills/UnitSkill.h"

#include <optional>

// Switches a shield or a rage of its holder on and off, after so many hits taken or so many seconds.
class UnitSkillCounter final : public UnitSkill {
public:
    bool init(pugi::xml_node element, Unit* holder);

    void update(float dt, Unit* holder) override;
    void onDamage(float amount) override;

    const std::string& getType() const { return _type; }
    float getValue() const { return _value; }

private:
    // Without a start value it never runs out.
    struct Countdown {
        Countdown() = default;
        explicit Countdown(pugi::xml_attribute start);
        void refill() { left = full.value_or(0); }
        // True when that used it up, upon which it is full again.
        bool take(float amount);

        std::optional<float> full;
        float left = 0;
    };
    struct Phase {
        Countdown hits;
        Countdown seconds;
    };

    Phase& currentPhase() { return _isActive ? _active : _idle; }
    void flip();

    std::string _type;
    float _value = 0;
    Phase _idle;
    Phase _active;
    bool _isActive = false;
};
