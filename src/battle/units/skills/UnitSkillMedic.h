#pragma once

#include "battle/units/skills/UnitSkill.h"

// Every so often heals the wounded around its holder, who stands still for a moment to do it.
class UnitSkillMedic final : public UnitSkill {
public:
    bool init(pugi::xml_node element, Unit* holder);

    void update(float dt, Unit* holder) override;
    bool execution() const override { return _isRunning; }

private:
    void execute(Unit& holder);
    void stop(Unit& holder);

    float _radius = 0;
    float _frequence = 0;
    float _health = 0;
    float _duration = 0;
    int _maxTargets = 0;
    std::string _effectDescription;
    std::vector<std::string> _unitNames; // empty for anyone

    float _timer = 0;
    float _activeTime = 0;
    bool _isStarted = false;
    bool _isRunning = false; // it has found someone to heal
};
