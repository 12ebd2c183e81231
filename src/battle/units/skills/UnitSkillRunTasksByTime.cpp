/*
 * Alternates between a wait of _frequence and an active stretch of _stopDuration, running _onStart
 * when the stretch begins and _onStop when it ends. With _stopUnit set, _activeTime measures the
 * stretch; otherwise _timer measures both.
 */
#include "battle/units/skills/UnitSkillRunTasksByTime.h"

#include "battle/units/Unit.h"

bool UnitSkillRunTasksByTime::init(pugi::xml_node element, Unit* holder) {
    const bool isValid = ScriptedSkill::init(element, holder);
    _frequence = element.attribute("frequence").as_float();
    // Copied after the base init. Stops have their own count, so the last start can still be
    // followed by its stop.
    _stopsLeft = _executionsLeft;
    return isValid;
}

bool UnitSkillRunTasksByTime::execution() const {
    return _waitExecution && _timer > _frequence && _activeTime <= _stopDuration && _executionsLeft != 0;
}

// Halting takes the holder out of the state that the skill needs, and only the skill can send it on again.
const std::string& UnitSkillRunTasksByTime::getOnlyState() const {
    static const std::string anyState;
    return _hasHaltedHolder ? anyState : ScriptedSkill::getOnlyState();
}

void UnitSkillRunTasksByTime::update(float dt, Unit* holder) {
    // Outside the wanted states the clock stands still, unless a run is going on or this skill has
    // halted the holder.
    if (!isHolderInOneOf(_onlyStates) && !execution() && !_hasHaltedHolder) {
        return;
    }
    _timer += dt;
    if (_stopUnit) {
        updateWithHalt(dt, *holder);
    } else {
        updateWithoutHalt(*holder);
    }
}

void UnitSkillRunTasksByTime::updateWithHalt(float dt, Unit& holder) {
    if (_timer <= _frequence) {
        return;
    }
    if (!_isStarted) {
        execute(holder);
    }
    // With a _stopDuration of 2 and steps of 0.5, four updates fill _activeTime and the fifth
    // stops.
    if (_activeTime >= _stopDuration) {
        stop(holder);
    } else {
        _activeTime += dt;
    }
}

void UnitSkillRunTasksByTime::updateWithoutHalt(Unit& holder) {
    if (!_isStarted && _timer > _frequence) {
        // Restarted here so that _timer now measures the active stretch.
        _timer = 0;
        execute(holder);
    } else if (_isStarted && _timer > _stopDuration) {
        stop(holder);
    }
}

void UnitSkillRunTasksByTime::execute(Unit& holder) {
    _isStarted = true;
    if (!takeUse(_executionsLeft)) {
        return;
    }
    _hasHaltedHolder = _stopUnit && holder.isInState(UnitState::Move);
    if (_hasHaltedHolder) {
        holder.stop();
        holder.process();
    }
    _onStart.execute(&holder);
}

void UnitSkillRunTasksByTime::stop(Unit& holder) {
    _isStarted = false;
    _timer = _activeTime = 0;
    if (!takeUse(_stopsLeft)) {
        return;
    }
    // Only a holder halted by this skill is sent on, and the flag is cleared before it moves.
    if (std::exchange(_hasHaltedHolder, false)) {
        holder.move();
    }
    _onStop.execute(&holder);
}
