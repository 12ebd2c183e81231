#pragma once

#include "battle/units/skills/ScriptedSkill.h"

// Runs its event lists on a rhythm, and may halt its holder in between.
class UnitSkillRunTasksByTime final : public ScriptedSkill {
public:
    bool init(pugi::xml_node element, Unit* holder);

    void update(float dt, Unit* holder) override;
    bool execution() const override;
    const std::string& getOnlyState() const override;

private:
    void updateWithHalt(float dt, Unit& holder);
    void updateWithoutHalt(Unit& holder);
    void execute(Unit& holder);
    void stop(Unit& holder);

    float _frequence = 0;
    int _stopsLeft = -1;
    float _timer = 0;
    float _activeTime = 0;
    bool _isStarted = false;
    bool _hasHaltedHolder = false;
};
