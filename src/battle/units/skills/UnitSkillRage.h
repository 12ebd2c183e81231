#pragma once

#include "battle/units/Unit.h"

// Every so often drives the units of its holder's type that are near it into a rage: faster, and harder hitting.
class UnitSkillRage final : public UnitSkill {
public:
    bool init(pugi::xml_node element, Unit* holder);

    void update(float dt, Unit* holder) override;
    void onHolderDeath() override { stop(); }

private:
    // A unit in a rage, and the values it had before.
    struct Enraged {
        engine::WeakPtr<Unit> unit;
        float velocity;
        BattleEffect::Positive sheet;
    };

    void execute(Unit& holder);
    void stop();
    void enrage(Unit& unit);
    void calm(Unit& unit, const Enraged& before) const;

    float _radius = 0;
    float _frequence = 0;
    float _duration = 0;
    float _rageRate = 0;
    float _velocityRate = 0;
    int _maxTargets = 0;

    float _timer = 0;
    bool _isActive = false;
    std::vector<Enraged> _enraged;
};
