#pragma once

#include "engine/base/Ref.h"
#include "zb/IntrusivePtr.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

class Unit;

// A piece of behaviour that a unit holds, and that fires on a timer, on hits taken or at the player's word. The board
// gives skills their frames; while one reports execution(), its holder does nothing else.
class UnitSkill : public engine::Ref {
public:
    bool init(pugi::xml_node element, Unit* holder);

    virtual void update(float dt, Unit* holder) = 0;
    virtual void onDamage(float /*amount*/) {}
    virtual bool execution() const { return false; }
    // Also when the holder leaves the board or loses the skill, and so maybe more than once.
    virtual void onHolderDeath() {}

    // The name of the holder's state in which the skill may start; empty for any.
    virtual const std::string& getOnlyState() const { return _onlyState; }
    const std::string& getNeedUnitSkill() const { return _needUnitSkill; }
    int getNeedUnitSkillLevel() const { return _needUnitSkillLevel; }

protected:
    Unit* getHolder() const { return _holder; }
    // The board's units around the holder, the holder included, in the board's order.
    std::vector<Unit*> getUnitsAround(float radius) const;
    // True also for an empty list.
    bool isHolderInOneOf(const std::vector<std::string>& states) const;

private:
    Unit* _holder = nullptr;
    std::string _onlyState;
    std::string _needUnitSkill;
    int _needUnitSkillLevel = 0;
};
