/*
 * Reads the settings and the two event lists that scripted skills share, and counts their uses.
 * Without a "count" attribute the uses start at -1 and are unlimited.
 */
#include "battle/units/skills/ScriptedSkill.h"

#include "zb/text/Strings.h"

bool ScriptedSkill::init(pugi::xml_node element, Unit* holder) {
    _onStart.load(element.child("eventlist"));
    _onStop.load(element.child("eventlistonstop"));
    split(_onlyStates, element.attribute("onlystates").value());
    _stopUnit = element.attribute("stopunit").as_bool(_stopUnit);
    _stopDuration = element.attribute("stopduration").as_float();
    _waitExecution = element.attribute("waitexecution").as_bool(true);
    _executionsLeft = element.attribute("count").as_int(-1);
    return UnitSkill::init(element, holder);
}

// A count of 2 allows two uses, going to 1 and then 0, and the third call is refused.
bool ScriptedSkill::takeUse(int& usesLeft) {
    if (usesLeft == 0) {
        return false;
    }
    if (usesLeft > 0) {
        --usesLeft;
    }
    return true;
}
