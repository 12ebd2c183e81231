/*
 * Flies a bullet from its start point to an aim point and deals its shooter's damage where it
 * ends. setParams() must bind both units first; after that each "readyfire" step takes the aim
 * point, works out the next position along the line or the arc, and calls die() on arrival.
 * on_die() then checks the miss distance, applies the damage and lets both units go. Those two
 * references also tell whether the hit is still to come, so a second pass through "death" does
 * nothing.
 */
#include "battle/units/kinds/Bullet.h"

#include "battle/board/Routes.h"
#include "battle/units/AimSpread.h"
#include "battle/units/Chance.h"
#include "zb/Geometry.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr float kDefaultArcHeight = 200;
// Closer to its goal than this, an arcing bullet keeps its rotation.
constexpr float kMinTurnDistance = 20;
constexpr int kStuckZOrder = -10;

} // namespace

// Scatters the flight time of arcs round half a second; "parabolic_duration" in the data replaces
// it.
Bullet::Bullet() : _parabolicDuration(0.5f + 0.2f * chance::signedRoll()) {}

bool Bullet::setProperty(const std::string& name, const std::string& value, Modifier modifier) {
    // Any other word counts as handled and leaves the trajectory as it was.
    if (name == "trajectory") {
        if (value == "line" || value == "parabolic") {
            _trajectory = value == "line" ? Trajectory::Line : Trajectory::Parabolic;
        }
    } else if (name == "parabolicheight") {
        _parabolicHeight = strToFloat(value);
    } else if (name == "parabolic_duration") {
        _parabolicDuration = strToFloat(value);
    } else if (name == "steering") {
        _steering = strToBool(value);
    } else if (name == "bodypart") {
        _bodyPart = value;
    } else if (name == "stuck") {
        _stuck = strToBool(value);
    } else if (name == "hitignoreradius") {
        _hitIgnoreRadius = strToBool(value);
    } else if (name == "use_rotation") {
        _useRotation = strToBool(value);
    } else {
        return Unit::setProperty(name, value, modifier);
    }
    return true;
}

void Bullet::setParams(Unit* shooter, Unit* target, float angle, Vec2 startPoint) {
    _shooter = shooter;
    _target = target;
    setDamageBySector(getDamageBySector() || shooter->getDamageBySector());
    setAllowTargets(shooter->getAllowTargets());
    setType(UnitType::Skill);

    // The offset must be ready before updateTargetPoint(), which adds it to the target's position.
    _offset = getBodyPartOffset() + drawAimSpread(target->getParamCollection());
    _startPoint = startPoint;
    updateTargetPoint();
    prepare();
    setPosition(startPoint);
    setRotation(angle);
    refreshZOrder();
}

void Bullet::redirect(Unit* target) {
    _chargeVolume = _chargeVolumeMax = 1;
    _elapsed = 0;
    // A zero point means "not aimed yet". Without this reset a bullet that does not steer would
    // keep flying to the old target's place.
    _targetPoint = {};
    setParams(_shooter, target, 0, getPosition());
    capture_targets({target});
}

void Bullet::clear() {
    releaseUnits();
}

void Bullet::leaveBoard() {
    releaseUnits();
    Unit::leaveBoard();
}

// Until this runs, the bullet's counted references keep both units in memory.
void Bullet::releaseUnits() {
    _shooter = nullptr;
    _target = nullptr;
}

Vec2 Bullet::getBodyPartOffset() const {
    return strToPoint(_target->getParamCollection().get(_bodyPart));
}

void Bullet::updateTargetPoint() {
    // A steering bullet aims anew at each step, any other just once. With the target gone, the
    // last point stays the goal.
    if (_target && (_steering || _targetPoint == Vec2())) {
        _targetPoint = _target->getPosition() + _offset;
    }
}

void Bullet::prepare() {
    if (_trajectory == Trajectory::Parabolic) {
        _parabolicHeight = _parabolicHeight != 0 ? _parabolicHeight : kDefaultArcHeight;
        _elapsed = 0;
    }
}

void Bullet::readyfire_update(float dt) {
    const Vec2 next = computePosition(dt);
    // An arrival may already have brought "death", and stickInto() may have given the bullet a
    // position in its new parent's space, which must not be overwritten.
    if (!isInState(UnitState::Death)) {
        turn(next);
        setPosition(next);
        refreshZOrder();
    }
}

Vec2 Bullet::computePosition(float dt) {
    updateTargetPoint();
    return _trajectory == Trajectory::Line ? computePositionLine(dt) : computePositionParabolic(dt);
}

Vec2 Bullet::computePositionLine(float dt) {
    const float step = getMover().getVelocity() * dt;
    const Vec2 ahead = _targetPoint - getPosition();
    // At a velocity of 300 and a dt of 0.02 the step is 6: with 4 left the bullet lands exactly on
    // the point instead of flying past it, and with 10 left it stops 4 short and arrives only if
    // the radius covers that.
    const bool overshoots = step > ahead.length();
    const Vec2 next = overshoots ? _targetPoint : getPosition() + ahead.normalized() * step;
    if (overshoots || (!_hitIgnoreRadius.value_or(false) && checkRadiusByEllipse(next, _targetPoint, getRadius()))) {
        arrive(next);
    }
    return next;
}

Vec2 Bullet::computePositionParabolic(float dt) {
    _elapsed += dt;
    // The flight takes the same time over any distance, and a duration of zero arrives at once
    // without a division.
    const float progress = _elapsed < _parabolicDuration ? _elapsed / _parabolicDuration : 1;
    const float fromApex = 2 * progress - 1;
    // The height added is a parabola over the straight line: nothing at both ends, all of it
    // halfway. At a progress of 0.25, fromApex is -0.5, so 0.75 of the height is added, 150 of the
    // default 200.
    const Vec2 next = _startPoint.lerp(_targetPoint, progress) + Vec2(0, (1 - fromApex * fromApex) * _parabolicHeight);
    if (progress >= 1 || (!_hitIgnoreRadius.value_or(true) && checkRadiusByEllipse(next, _targetPoint, getRadius()))) {
        arrive(next);
    }
    return next;
}

void Bullet::arrive(Vec2 position) {
    setPosition(position);
    die();
}

void Bullet::turn(Vec2 next) {
    if (!_target) {
        return;
    }
    if (_trajectory == Trajectory::Line) {
        setRotation(getDirectionByVector(_target->getPosition() - next));
    } else if (_useRotation && getPosition().distance(_targetPoint) > kMinTurnDistance) {
        setRotation(getDirectionByVector(next - getPosition()));
    }
}

void Bullet::on_die() {
    // The board sends every dead unit through "death" once more.
    if (!_shooter || !_target) {
        return;
    }
    // A reference of its own keeps the target in being through the damage and the events, whatever
    // they release.
    const IntrusivePtr<Unit> target = _target;
    // Measured to where the target is now, so one that has walked 30 away from a bullet of radius
    // 20 is missed. Sector damage skips this check.
    const float miss = getPosition().distance(target->getPosition() + getBodyPartOffset());
    if ((miss < getRadius() || getDamageBySector()) && target->isAlive()) {
        applyDamageToTarget(target, false);
        if (_stuck) {
            stickInto(*target);
        }
        runEvent("on_damage");
    }
    // A burst's area damage runs among the death's events, and its kills are the shooter's too.
    Unit::on_die();
    releaseUnits();
}

void Bullet::stickInto(Unit& target) {
    Node* socket = target.getChildByName("bullet_node");
    if (!socket) {
        socket = &target;
    }
    // Read before the change of parent, after which the same numbers would mean another place.
    const Vec2 onScreen = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    socket->addChild(this, kStuckZOrder);
    setPosition(socket->convertToNodeSpace(onScreen));
}
