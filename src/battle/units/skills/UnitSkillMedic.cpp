/*
 * Heals wounded units around the holder at intervals. When the timer passes _frequence, update
 * executes the healing once, lets _duration go by and then stops, which resets both clocks and
 * sets the holder moving again.
 */
#include "battle/units/skills/UnitSkillMedic.h"

#include "battle/units/Unit.h"
#include "zb/text/Strings.h"

#include <algorithm>

bool UnitSkillMedic::init(pugi::xml_node element, Unit* holder) {
    _radius = element.attribute("radius").as_float();
    _frequence = element.attribute("frequence").as_float();
    _health = element.attribute("health").as_float();
    _duration = element.attribute("duration").as_float();
    _maxTargets = element.attribute("maxtargets").as_int();
    _effectDescription = element.attribute("effect_description").value();
    split(_unitNames, element.attribute("units").value());
    return UnitSkill::init(element, holder);
}

void UnitSkillMedic::update(float dt, Unit* holder) {
    _timer += dt;
    if (_timer <= _frequence) {
        return;
    }
    // Later frames of the same round only count the active time.
    if (!std::exchange(_isStarted, true)) {
        execute(*holder);
    }
    if (_activeTime >= _duration) {
        stop(*holder);
    } else {
        _activeTime += dt;
    }
}

void UnitSkillMedic::execute(Unit& holder) {
    int healsLeft = _maxTargets;
    for (Unit* unit : getUnitsAround(_radius)) {
        if (!_unitNames.empty() && std::ranges::find(_unitNames, unit->getName()) == _unitNames.end()) {
            continue;
        }
        if (unit->getCurrentHealth() < unit->getHealth()) {
            // The cap keeps health within its maximum: 90 of 100 with a heal of 20 ends at 100.
            unit->setCurrentHealth(std::min(unit->getCurrentHealth() + _health, unit->getHealth()));
            holder.createEffect(unit, _effectDescription);
            _isRunning = true;
            // Only a unit that was healed uses up a target; one in full health does not.
            --healsLeft;
        }
        if (healsLeft == 0) {
            break;
        }
    }
    // The event runs once a round, however many were healed, and not at all if nobody was.
    if (_isRunning) {
        holder.runEvent("on_healing");
    }
}

void UnitSkillMedic::stop(Unit& holder) {
    _isRunning = _isStarted = false;
    _timer = _activeTime = 0;
    holder.move();
}
