/*
 * Sends a unit along a given route and, while it is in the state Move, lets it harm what it meets.
 * Both update methods run Unit::update first and then check the state, since that call may have
 * changed it.
 */
#include "battle/units/kinds/UnitRoadMover.h"

#include "battle/board/GameBoard.h"

bool UnitRoadMover::setProperty(const std::string& name, const std::string& value, Modifier modifier) {
    if (name != "available_distance") {
        return Unit::setProperty(name, value, modifier);
    }
    _availableDistance = strToFloat(value);
    return true;
}

void UnitRoadMover::moveByRoute(const Mover::Route& route) {
    if (!route.empty()) {
        setPosition(route.front());
    }
    getMover().setRoute(route);
    move();
}

void UnitBombingAirship::update(float dt) {
    Unit::update(dt);
    if (!isInState(UnitState::Move) || !hasTarget()) {
        return;
    }
    _bombTimer -= dt;
    // The timer starts at 0 and runs only with a target, so the first bomb falls at once.
    if (_bombTimer <= 0) {
        on_shoot(0);
        _bombTimer = _fireDelay;
    }
}

void UnitCharger::update(float dt) {
    Unit::update(dt);
    if (!isInState(UnitState::Move) || !getGameBoard()) {
        return;
    }
    _timerEventClock += dt;
    if (_timerEventClock > kTimerEventPeriod) {
        _timerEventClock -= kTimerEventPeriod;
        runEvent("timer");
    }
    getGameBoard()->forEachUnit([this](Unit& unit) {
        const float reach = getRadius() + getPhisicsBodyRadius() + unit.getPhisicsBodyRadius();
        // The insertion comes last, so that only a creep within reach is recorded. Its id stays in
        // the set, and a second touch does no damage.
        if (unit.getType() == UnitType::Creep && getPosition().distance(unit.getPosition()) < reach &&
            _hitUnits.insert(unit.getId()).second) {
            applyDamageToTarget(&unit, false);
        }
    });
}
