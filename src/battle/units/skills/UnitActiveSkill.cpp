/*
 * Runs a skill in steps: startExecution accepts a point, update waits until the holder is in an
 * allowed state, executes once, holds for the stop duration and then stops. _isRunning covers the
 * whole run and _isStarted the part after the wait; stop clears both, ready for the next start.
 */
#include "battle/units/skills/UnitActiveSkill.h"

#include "battle/board/GameBoard.h"
#include "battle/heroes/Hero.h"
#include "battle/units/UnitInfo.h"

namespace {

constexpr float kRoadTolerance = 100;
constexpr float kUnitLifetime = 999;

} // namespace

bool UnitActiveSkill::init(pugi::xml_node element, Unit* holder) {
    _skillName = element.attribute("skillname").value();
    _unitName = element.attribute("name").value();
    _isMelee = element.attribute("melee").as_bool();
    // This has to precede the base init, which keeps it as the default when "stopunit" is missing.
    _stopUnit = true;
    return ScriptedSkill::init(element, holder);
}

bool UnitActiveSkill::startExecution(engine::Vec2 point) {
    _targetPoint = point;
    const GameBoard* board = getHolder()->getGameBoard();
    _isRunning = _isMelee || (board && checkPointOnRoute(board->getCreepsRoutes(), point, kRoadTolerance,
                                                         UnitInfo::shared().info(_skillName).unitLayer));
    return _isRunning;
}

void UnitActiveSkill::update(float dt, Unit* holder) {
    // Once under way it goes on in any state: halting the hero changes that.
    if (!_isRunning || (!_isStarted && !isHolderInOneOf(_onlyStates))) {
        return;
    }
    if (!std::exchange(_isStarted, true)) {
        execute(*holder);
    }
    // With a stop duration of 1 and frames of 0.5, the skill executes in the first frame and stops
    // in the third. A duration of 0 stops it in the first.
    if (!_stopUnit || _stopTimer >= _stopDuration) {
        stop(*holder);
    } else {
        _stopTimer += dt;
    }
}

void UnitActiveSkill::execute(Unit& holder) {
    if (!takeUse(_executionsLeft)) {
        return;
    }
    if (auto* hero = dynamic_cast<Hero*>(&holder)) {
        hero->skillExecution(true);
        if (_stopUnit) {
            hero->holdGround();
        }
    }
    _onStart.execute(&holder);
    // A melee skill takes the place where the holder stands now, since it may have walked on while
    // the skill waited.
    if (_isMelee) {
        _targetPoint = holder.getPosition();
    }
    if (GameBoard* board = holder.getGameBoard()) {
        board->createActiveSkillUnit(_unitName, _targetPoint, kUnitLifetime, 1);
    }
}

void UnitActiveSkill::stop(Unit& holder) {
    _onStop.execute(&holder);
    _isRunning = _isStarted = false;
    _stopTimer = 0;
    if (auto* hero = dynamic_cast<Hero*>(&holder)) {
        hero->skillExecution(false);
    }
}
