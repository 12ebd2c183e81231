#pragma once

#include "battle/units/skills/UnitSkill.h"
#include "zb/events/EventBase.h"

// The base of the skills whose work is a pair of event lists: one as the skill starts, and one as it stops.
class ScriptedSkill : public UnitSkill {
public:
    bool init(pugi::xml_node element, Unit* holder);

    bool isWaitExecution() const { return _waitExecution; }

protected:
    // A negative number of uses never runs out.
    static bool takeUse(int& usesLeft);

    EventsList _onStart;
    EventsList _onStop;
    std::vector<std::string> _onlyStates;
    bool _stopUnit = false; // a subclass sets its default before init()
    float _stopDuration = 0;
    bool _waitExecution = true;
    int _executionsLeft = -1;
};
