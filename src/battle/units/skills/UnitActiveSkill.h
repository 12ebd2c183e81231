#pragma once

#include "battle/units/skills/ScriptedSkill.h"
#include "engine/base/Vec2.h"

// A hero's skill that the player fires: it drops an ability's unit on the road, or where the hero stands.
class UnitActiveSkill : public ScriptedSkill {
public:
    ENGINE_CREATE(UnitActiveSkill)

    bool init(pugi::xml_node element, Unit* holder);

    // False, and nothing happens, for a point off the road, unless it is a melee skill.
    virtual bool startExecution(engine::Vec2 point);
    virtual const std::string& getName() const { return _skillName; }

    void update(float dt, Unit* holder) override;
    bool execution() const override { return _isRunning; }

private:
    void execute(Unit& holder);
    void stop(Unit& holder);

    std::string _skillName;
    std::string _unitName;
    bool _isMelee = false;

    engine::Vec2 _targetPoint;
    float _stopTimer = 0;
    bool _isRunning = false;
    bool _isStarted = false;
};
