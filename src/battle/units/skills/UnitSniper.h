#pragma once

#include "battle/units/Unit.h"

// Now and then marks a creep, takes aim, and has its holder fire one shot with a combat sheet of the skill's own.
class UnitSniper final : public UnitSkill {
public:
    bool init(pugi::xml_node element, Unit* holder);

    void update(float dt, Unit* holder) override;
    bool execution() const override { return _phase != Phase::Waiting && _target; }
    void onHolderDeath() override { releaseTarget(); }

private:
    enum class Phase { Waiting, Aiming, Cooling };

    // Moves on once the timer has reached the duration.
    bool advance(float duration, Phase next);
    void aim(float dt, Unit& holder);
    void captureTarget();
    void releaseTarget();

    float _delay = 0;
    float _prepare = 0;
    float _cooling = 0;
    float _radius = 0;
    IntrusivePtr<engine::Node> _aim;
    IntrusivePtr<engine::Action> _aimAction;
    BattleEffect _effect;

    Phase _phase = Phase::Waiting;
    float _timer = 0;
    IntrusivePtr<Unit> _target;
};
