/*
 * Alternates between standing and leaping. On its base the unit picks a victim halfway through its
 * rest and leaps when the rest is over; beside the victim it shoots until that is dead or gone,
 * then leaps home. _baseInfo and _targetInfo carry the plan from one state to the next.
 * _lastJumpState tells updateBaseInfo at which moment it is asked, so it has to be set before that
 * call.
 */
#include "battle/units/kinds/UnitJumper.h"

#include "battle/board/GameBoard.h"
#include "engine/actions/Actions.h"

using engine::Vec2;

namespace {

constexpr int kFlightTag = 600;
// It lands short of its victim by this share of its radius.
constexpr float kLandingDistance = 0.9f;

} // namespace

bool UnitJumper::init() {
    if (!Unit::init()) {
        return false;
    }
    addState(
        OnGround, "on_ground", [this] { state_on_ground_start(); }, [this](float dt) { state_on_ground_update(dt); },
        [this] { state_on_ground_finish(); });
    addState(
        Jumping, "jumping", [this] { state_jumping_start(); }, [this](float dt) { state_jumping_update(dt); },
        [this] { state_jumping_finish(); });
    addEvent(Jump, "jump");
    addEvent(Land, "land");
    return true;
}

// A missing node or attribute leaves the field as it was, since pugixml then returns the default
// passed in.
void UnitJumper::load_params(pugi::xml_node element) {
    Unit::load_params(element);
    const pugi::xml_node jumping = element.child("state_jumping");
    _onGroundDuration = element.child("state_on_ground").attribute("duration").as_float(_onGroundDuration);
    _jumpDuration = jumping.attribute("duration").as_float(_jumpDuration);
    _jumpDelay = jumping.attribute("delay").as_float(_jumpDelay);
    _jumpEnding = jumping.attribute("ending").as_float(_jumpEnding);
}

void UnitJumper::leaveBoard() {
    _targetInfo.clear();
    Unit::leaveBoard();
}

void UnitJumper::raise(int event) {
    push_event(event);
    process();
}

void UnitJumper::enemyNotFound() {
    raise(UnitEvent::Stop);
}

void UnitJumper::state_on_ground_start() {
    _lastJumpState = JumpState::EnteringGround;
    runEvent("on_on_ground");
    _onGroundTimer = 0;
    if (_baseInfo.onBase) {
        // The search comes before clear(), because it takes the last victim's distance as its
        // limit. clear() then lifts that limit and drops the victim; otherwise lookForTarget would
        // not search again.
        const Vec2 direction = findNextJumpTarget().direction;
        _targetInfo.clear();
        _targetInfo.direction = direction;
    }
}

void UnitJumper::state_on_ground_update(float dt) {
    _lastJumpState = JumpState::OnGround;
    _onGroundTimer += dt;
    if (_baseInfo.onBase) {
        lookForTarget();
    } else {
        fightTarget();
    }
}

void UnitJumper::lookForTarget() {
    // With a rest of 2 seconds the victim is chosen once the timer passes 1, and the leap starts
    // once it passes 2. The base is recorded first, as the search works out the landing point from
    // it.
    if (!_targetInfo.target && _onGroundTimer > _onGroundDuration / 2) {
        _baseInfo = updateBaseInfo();
        _targetInfo = findNextJumpTarget();
        if (!_targetInfo.target) {
            enemyNotFound();
            return;
        }
    }
    if (_targetInfo.target && _onGroundTimer > _onGroundDuration) {
        raise(Jump);
    }
}

void UnitJumper::fightTarget() {
    // This copy holds the victim through on_shoot, whatever happens to _targetInfo meanwhile.
    const IntrusivePtr<Unit> target = _targetInfo.target;
    if (!target || !target->isAlive() || target->hasLeftBoard()) {
        raise(Jump);
    } else if (_onGroundTimer > _fireDelay) {
        _onGroundTimer -= _fireDelay;
        setTargets({target});
        getMover().setDirection(_targetInfo.direction);
        setFacingAngle(static_cast<int>(getMover().getCurrentAngle()));
        on_shoot(0);
    }
}

void UnitJumper::state_on_ground_finish() {
    _lastJumpState = JumpState::LeavingGround;
    runEvent("on_on_ground_finish");
    // From here on onBase tells where the leap goes: with a victim chosen on the base it turns
    // false, and after a fight it turns true.
    _baseInfo = updateBaseInfo();
}

void UnitJumper::state_jumping_start() {
    setUnitLayer(UnitLayer::Immortal);
    _lastJumpState = JumpState::TakingOff;
    if (_baseInfo.onBase) {
        _targetInfo.jumpPoint = _baseInfo.basePosition;
    }
    const auto leap = engine::dynamicCast<engine::FiniteAction>(getAction("jump"));
    const float flightTime = leap ? leap->getDuration() : _jumpDuration;
    runAction(engine::sequence(engine::make<engine::DelayTime>(_jumpDelay),
                               engine::make<engine::MoveTo>(flightTime, _targetInfo.jumpPoint)),
              kFlightTag);
    _jumpTimer = 0;
    getMover().setDirection((_targetInfo.jumpPoint - getPosition()).normalized());
    runNumberedEvent("on_jumping_", static_cast<int>(getMover().getCurrentAngle()));
}

void UnitJumper::state_jumping_update(float dt) {
    _lastJumpState = JumpState::InAir;
    _jumpTimer += dt;
    // The clock also covers the delay before take-off. With a delay of 0.3, a flight of 1 and an
    // ending of 0.1, the state ends just after 1.1 while the action needs 1.3.
    if (_jumpTimer > _jumpDuration + _jumpEnding) {
        raise(Land);
    }
    refreshZOrder();
}

void UnitJumper::state_jumping_finish() {
    setUnitLayer(UnitLayer::Earth);
    // What is left of a flight would carry the unit on past the point.
    stopActionByTag(kFlightTag);
    setPosition(_targetInfo.jumpPoint);
    _lastJumpState = JumpState::Landing;
    runEvent("on_jumping_finish");
    refreshZOrder();
}

UnitJumper::BaseInfo UnitJumper::updateBaseInfo() {
    switch (_lastJumpState) {
    case JumpState::OnGround: return {true, getPosition()};
    case JumpState::LeavingGround:
        // Only a leap at a victim leaves the base: one that finds none and walks on must look anew at its next halt.
        return {!_baseInfo.onBase || !_targetInfo.target, _baseInfo.basePosition};
    default: return {};
    }
}

UnitJumper::TargetInfo UnitJumper::findNextJumpTarget() {
    const GameBoard* board = getGameBoard();
    if (!board || hasLeftBoard() || getMover().getRoute().empty()) {
        return {};
    }
    const Vec2 goal = getMover().getRoute().back();
    TargetInfo best;
    for (const auto& unit : board->getUnits()) {
        if (unit == this || !board->checkTargetByUnitType(unit, this)) {
            continue;
        }
        const float distance = unit->getPosition().distance(goal);
        // best.distance starts at the largest float, so the first match can pass only by the test
        // for no target. On a tie the earlier unit stays.
        if (distance <= _targetInfo.distance && (!best.target || distance > best.distance)) {
            best.target = unit;
            best.distance = distance;
        }
    }
    if (best.target) {
        const Vec2 victim = best.target->getPosition();
        // With the victim at (100, 0), the base at (0, 0) and a radius of 20, the unit lands 18
        // short, at (82, 0), and faces along (1, 0).
        best.jumpPoint = victim + (_baseInfo.basePosition - victim).normalized() * (kLandingDistance * getRadius());
        best.direction = (victim - best.jumpPoint).normalized();
    }
    return best;
}
