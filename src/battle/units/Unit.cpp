// A unit's life on the board: its frame, its moves and its going.

#include "battle/units/Unit.h"

#include "battle/board/GameBoard.h"
#include "battle/units/IndicatorNode.h"
#include "battle/units/effects/UnitVisualEffects.h"
#include "battle/units/skills/UnitSkillCounter.h"
#include "meta/quests/QuestManager.h"
#include "playerdata/ScoreCounter.h"
#include "zb/ui/AudioEngine.h"
#include "zb/xml/Macros.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Ground units take minus their y as order, so the sky stays above them as long as no y comes near
// -9000.
constexpr float kSkyZOrder = 9000;
// In seconds, the least time between two facing events.
constexpr float kFacingEventInterval = 0.1f;

// Ids start at 1 and are not given out again when a unit goes.
int nextUnitId() {
    static int lastId = 0;
    return ++lastId;
}

} // namespace

Unit::Unit() : _unitId(nextUnitId()) {}

Unit::~Unit() {
    stopAllLoopedSounds();
    setTargets({});
    if (_lineEffectNode) {
        _lineEffectNode->removeFromParent();
    }
}

BoardStage* Unit::getStage() const {
    return _gameBoard ? &_gameBoard->getStage() : nullptr;
}

unsigned long Unit::getCurrentLevelIndex() const {
    return _gameBoard ? _gameBoard->getLevel().getPrimaryIndex() : 0;
}

void Unit::update(float dt) {
    if (!isActive()) {
        return;
    }
    // The end of a death takes the unit off the board.
    const IntrusivePtr<Unit> keepAlive(this);
    _facingTimer -= dt;

    // A skill that keeps the unit busy holds back its turning, its states and its effects for this
    // frame. The visual effects and the regeneration below go on.
    const bool isBusyWithSkill = _gameBoard && _gameBoard->updateUnitSkills(this, dt);
    if (!isBusyWithSkill) {
        if (_turnOnAttack && !isInState(UnitState::Move) && !isInState(UnitState::Death) &&
            !isInState(UnitState::Enter)) {
            // Comes before the states get their frame, so that a shot fired in it finds the unit
            // already facing its target.
            turn(dt);
        }
        MachineUnit::update(dt);
        if (_isComputeDamage) {
            _effect.update(dt);
            applyVelocityRate();
            applyTimedDamage(dt);
        }
    }
    if (UnitVisualEffects* visualEffects = _visualEffects.get()) {
        visualEffects->refresh();
    }
    // Asked only now, because the states or the timed damage above may have killed the unit, and
    // healing must not bring it back.
    if (_regenerationHealth > 0 && isAlive()) {
        setCurrentHealth(std::min(_currentHealth + _regenerationHealth * dt, _defaultHealth));
    }
}

// Cuts the ties between the unit and the others on the board. The flag makes a second call do
// nothing, and the extra reference is needed because the shooters may hold the last ones.
void Unit::leaveBoard() {
    if (std::exchange(_hasLeftBoard, true)) {
        return;
    }
    const IntrusivePtr<Unit> keepAlive(this);
    endSkills();
    stopAllLoopedSounds();
    setWatchUnits(false);
    _watchedUnits.clear();
    setTargets({});
    _mainTarget = nullptr;
    for (Unit* shooter : std::exchange(_targetFor, {})) {
        std::erase(shooter->_targets, keepAlive);
        // The shooter falls back on its next target, or on null. This is a plain assignment, so it
        // raises no "notarget" event.
        shooter->_mainTarget = shooter->hasTarget() ? shooter->_targets.front().get() : nullptr;
    }
    _currentDamager = nullptr;
    if (const auto beamEnd = std::exchange(_lineEffectNode, nullptr)) {
        beamEnd->removeFromParent();
    }
}

void Unit::clear() {
    setTargets({});
    _skills.clear();
    _currentDamager = nullptr;
    _healthIndicator.reset();
    start(UnitState::Sleep);
}

void Unit::inheritUnit(const Unit* old) {
    if (!old) {
        return;
    }
    if (old->current_state() && !isInState(old->getStateId())) {
        // Has to come before the timer is copied: a timed state sets its own full duration as it
        // starts, which would wipe out the time that the old unit had left.
        start(old->getStateId());
    }
    _chargeVolume = old->_chargeVolume;
    _stateTimer = old->_stateTimer;
}

void Unit::generateGears() {
    const std::string count = toStr(_generateGears);
    // Quests count only what the player's side earns; a unit without a board counts as his.
    if (!_gameBoard || _gameBoard->isPlayerSide()) {
        for (const char* name : {"tower_generator_earn", "any_earn"}) {
            QuestManager::shared().dispatch(ParamCollection{{"name", name}, {"count", count}});
        }
    }
    // A duel's opponent earns into his own purse.
    if (_gameBoard) {
        _gameBoard->addLevelScore(_generateGears);
    } else {
        ScoreCounter::shared().addMoney(kScore::Gear, _generateGears, false, "");
    }
    xmlLoader::macros::set("generate_gears_count", count);
}

void Unit::stopAllLoopedSounds() {
    if (_moveSoundId != engine::kInvalidAudioId) {
        // The id is cleared as it is used, so the sound is stopped once however often this is
        // called.
        AudioEngine::shared().stopEffect(std::exchange(_moveSoundId, engine::kInvalidAudioId));
    }
}

// The number follows the stem directly: "on_charging_" and 90 give "on_charging_90", while
// "on_die" and 90 give "on_die90".
bool Unit::runNumberedEvent(std::string_view stem, int number) {
    return runEvent(std::string(stem) + std::to_string(number));
}

void Unit::on_charging(float) {
    runEvent("on_charging");
    runNumberedEvent("on_charging_", static_cast<int>(_mover.getCurrentAngle()));
}

void Unit::on_waittarget(float) {
    runEvent("on_waittarget");
    runNumberedEvent("on_waittarget_", static_cast<int>(_mover.getRandomAngle()));
}

void Unit::on_waittarget_finish() {
    runEvent("on_waittarget_finish");
    // The angle is drawn anew, so it need not be the one that the wait began with.
    runNumberedEvent("on_waittarget_finish_", static_cast<int>(_mover.getRandomAngle()));
    move();
}

void Unit::on_move() {
    if (_mover.getRoute().empty()) {
        // The stop is only queued, so the unit stays in "move" until the events are next
        // processed.
        stop();
        return;
    }
    // Forgets the last facing and its delay, so that the next one is announced even if the angle
    // is the same.
    _facingAngle = kNoFacing;
    _facingTimer = 0;
    if (!isAlive()) {
        return;
    }
    if (!_isMoving) {
        runEvent("on_move");
    }
    _moveFinished = false;
    // A loop that is already playing is kept, so repeated moves do not stack sounds. After
    // leaveBoard() none is started, as that has already stopped the unit's loop.
    if (!_soundMove.empty() && _moveSoundId == engine::kInvalidAudioId && !_hasLeftBoard) {
        _moveSoundId = AudioEngine::shared().playEffect(_soundMove, true);
    }
}

void Unit::on_stop() {
    if (isAlive() && !_isMoving) {
        runEvent("on_stop");
    }
    stopAllLoopedSounds();
    _facingAngle = kNoFacing;
    _facingTimer = 0;
}

void Unit::on_die() {
    push_event(UnitEvent::NoTarget);
    runEvent("on_die");
    runNumberedEvent("on_die", static_cast<int>(_mover.getCurrentAngle()));
    // die() can be called on a unit with health left, so the health is brought down here.
    setCurrentHealth(0);
    stopAllLoopedSounds();
    endSkills();
}

void Unit::on_die_finish() {
    runEvent("on_die_finish");
    if (_gameBoard) {
        // The board may let go of the unit here; update() holds a reference until its frame is
        // over.
        _gameBoard->death(this);
    }
}

void Unit::setPosition(Vec2 position) {
    Node::setPosition(position);
    // Without notice, since the node has been moved already. The mover still turns to face the way
    // it was moved.
    _mover.setLocation(position, false);
}

void Unit::setVelocity(float velocity) {
    _mover.setVelocity(velocity);
    _mover.setDefaultVelocity(velocity);
}

// Joins a route from where the unit stands, without walking back to the nearest point. At x = 60
// on a route of 0, 50 and 100, the nearest is 50, and the rest is 60, 100. If the nearest point is
// the last, or the route is empty, only the unit's own place remains and the next step ends the
// walk.
void Unit::moveByRoute(const Mover::Route& route) {
    const Vec2 here = getPosition();
    Mover::Route rest{here};
    if (!route.empty()) {
        const auto nearest =
            std::ranges::min_element(route, {}, [here](Vec2 point) { return here.distanceSquared(point); });
        rest.insert(rest.end(), nearest + 1, route.end());
    }
    _mover.setRoute(std::move(rest));
}

void Unit::turn(float) {
    if (hasTarget()) {
        const Vec2 direction = (_targets.front()->getPosition() - getPosition()).normalized();
        _mover.setDirection(direction);
        // setDirection() does not call back, so the facing is announced from here; the position
        // stays the same.
        on_mover(getPosition(), direction);
    }
}

void Unit::on_mover(Vec2 position, Vec2) {
    // The node's own method, because Unit::setPosition() would hand the position back to the
    // mover.
    Node::setPosition(position);
    announceFacing();
    refreshZOrder();
}

void Unit::announceFacing() {
    const int angle = static_cast<int>(_mover.getCurrentAngle());
    const bool isHeldStill = _type == UnitType::Creep && _mover.getVelocity() <= 0;
    // A change held back by the timer is not noted as announced, so a later call still reports it.
    // A creep that has been brought to a halt does not turn.
    if (angle == _facingAngle || isHeldStill || _facingTimer > 0) {
        return;
    }
    _facingAngle = angle;
    _facingTimer = kFacingEventInterval;
    switch (getStateId()) {
    case UnitState::ReadyFire:
    case UnitState::Stop:
        // A standing unit tries "turn_90" first, and "on_rotate90" if that event reports false.
        if (runNumberedEvent("turn_", angle)) {
            break;
        }
        [[fallthrough]];
    case UnitState::Move:
    case UnitState::WaitTarget: runNumberedEvent("on_rotate", angle); break;
    default: break;
    }
}

void Unit::on_movefinish() {
    stop();
    _moveFinished = true;
}

void Unit::refreshZOrder() {
    const float base = _unitLayer == UnitLayer::Sky ? kSkyZOrder : -getPositionY();
    // A ground unit at y = 200 gets -200 and is drawn over one at y = 300, which gets -300.
    setLocalZOrder(static_cast<int>(base + static_cast<float>(_additionalZorder)));
}

void Unit::removeSkill(IntrusivePtr<UnitSkill> skill) {
    // The skill is passed by value, so it outlives its removal from the list. One that the unit
    // does not hold is not told anything.
    if (std::erase(_skills, skill) != 0) {
        skill->onHolderDeath();
    }
}

void Unit::endSkills() {
    // Walks a copy, since a skill may remove itself as it ends. The list is not emptied, so a unit
    // that dies and then leaves the board tells its skills twice.
    for (const auto& skill : Skills(_skills)) {
        skill->onHolderDeath();
    }
}

void Unit::skillActivated(UnitSkill* skill) {
    switchFactor(skill, true);
}

void Unit::skillDeactivated(UnitSkill* skill) {
    switchFactor(skill, false);
}

// Factors are replaced, not multiplied: a second shield overrides the value of the first, and the
// end of either puts the factor back to 1.
void Unit::switchFactor(UnitSkill* skill, bool isActive) {
    const auto* counter = dynamic_cast<UnitSkillCounter*>(skill);
    if (!counter || (counter->getType() != "shield" && counter->getType() != "rage")) {
        return;
    }
    (counter->getType() == "shield" ? _shieldFactor : _rageFactor) = isActive ? counter->getValue() : 1;
    runEvent((isActive ? "skill_activated_" : "skill_deactivated_") + counter->getType());
}
