#pragma once

#include "battle/heroes/Hero.h"

// PENDING: all of the robot. It gives itself to GameBoard::setRobot() when it gets its board.
class UnitRobot : public Hero {
public:
    std::string getBehaviourType(const std::string& /*name*/) const { return {}; }
    ParamCollection getSkillParameter(const std::string& /*skill*/) const { return {}; }

    ObServer<UnitRobot, std::function<void(const std::string& skill, float radius)>> skillPrepareObserver;
    void buildDetails() {}
    void applyDetailParameters() {}
    float getSkillsCooldownRatio() const { return 1; }
    void prepareSkill(const std::string& /*name*/) {}
    void resetSkill(const std::string& /*name*/) {}
    void setActiveSkill(const std::string& /*name*/) {}
    void activateSkill(engine::Vec2 /*point*/) {}

    ObServer<UnitRobot, std::function<void(const std::string& skill)>> skillActivatedObserver;
    ObServer<UnitRobot, std::function<void(const std::string& skill)>> skillCancelledObserver;
};
