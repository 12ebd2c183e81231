/*
 * Switches between an idle and an active phase, each with a countdown of hits and one of seconds;
 * whichever runs out first flips the phase. With "damage" at 3 and "timeactive" at 5, the third
 * hit switches the skill on and 5 seconds later it goes off.
 */
#include "battle/units/skills/UnitSkillCounter.h"

#include "battle/units/Unit.h"

UnitSkillCounter::Countdown::Countdown(pugi::xml_attribute start) {
    if (start) {
        full = left = start.as_float();
    }
}

bool UnitSkillCounter::Countdown::take(float amount) {
    // This tests for a missing start value, not for zero: a start of 0 runs out at the first call.
    if (!full) {
        return false;
    }
    left -= amount;
    if (left > 0) {
        return false;
    }
    refill();
    return true;
}

bool UnitSkillCounter::init(pugi::xml_node element, Unit* holder) {
    _type = element.attribute("skilltype").value();
    _value = element.attribute("skillvalue").as_float();
    _idle = {Countdown(element.attribute("damage")), Countdown(element.attribute("time"))};
    _active = {Countdown(element.attribute("damageactive")), Countdown(element.attribute("timeactive"))};
    return UnitSkill::init(element, holder);
}

void UnitSkillCounter::update(float dt, Unit*) {
    if (currentPhase().seconds.take(dt)) {
        flip();
    }
}

void UnitSkillCounter::onDamage(float) {
    if (currentPhase().hits.take(1)) {
        flip();
    }
}

void UnitSkillCounter::flip() {
    _isActive = !_isActive;
    if (_isActive) {
        getHolder()->skillActivated(this);
    } else {
        // One countdown may have ended the phase with the other partly spent, so both are refilled
        // for the next one.
        _active.hits.refill();
        _active.seconds.refill();
        getHolder()->skillDeactivated(this);
    }
}
