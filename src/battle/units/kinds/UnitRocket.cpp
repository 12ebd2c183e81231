/*
 * Flies a rocket along a Bezier curve while it is in the state Cocking. on_cocking builds the
 * curve from the start point, start vector and target point, and an action then moves the rocket;
 * update only turns it along its path and sorts its depth.
 */
#include "battle/units/kinds/UnitRocket.h"

#include "engine/actions/Actions.h"
#include "zb/Geometry.h"
#include "zb/text/Conversions.h"

using engine::make;
using engine::Vec2;

void UnitRocket::setStartPoint(Vec2 point) {
    _lastPosition = point;
    setPosition(point);
}

void UnitRocket::setStartVector(Vec2 vector) {
    _startVector = vector.normalized();
    setRotation(getDirectionByVector(_startVector));
}

void UnitRocket::on_cocking(float duration) {
    Unit::on_cocking(duration);
    if (const Vec2 offset = strToPoint(getParamCollection().get("launch_offset")); offset != Vec2()) {
        // The target is taken from the present position before setStartPoint moves the rocket
        // away. An offset of (-200, 300) makes it start there, relative to the target, and head
        // along (1, 0).
        setTargetPoint(getPosition());
        setStartPoint(getPosition() + offset);
        setStartVector({-offset.x, 0});
    }
    const Vec2 way = _targetPoint - getPosition();
    const Vec2 firstControl = getPosition() + _startVector * (way.length() / 2);
    const float velocity = getMover().getVelocity();
    // From (0, 0) to (100, 0) with a start vector of (0, 1), the control points are (0, 50) and
    // (50, 50). The time comes from the straight distance: 2 seconds at a velocity of 50. A
    // velocity of 0 gives no time instead of a division by zero.
    const auto flight = make<engine::BezierTo>(velocity > 0 ? way.length() / velocity : 0, firstControl,
                                               firstControl + way / 2, _targetPoint);
    runAction(engine::sequence(make<engine::EaseIn>(flight, 2.f),
                               make<engine::CallFunc>([this] { push_event(UnitEvent::Ready); })));
    getParamCollection().set("123", "123");
}

void UnitRocket::update(float dt) {
    if (!isInState(UnitState::Cocking)) {
        Unit::update(dt);
        return;
    }
    // A frame without movement has no direction, so the rotation stays.
    if (const Vec2 step = getPosition() - std::exchange(_lastPosition, getPosition()); step != Vec2()) {
        setRotation(getDirectionByVector(step));
    }
    setLocalZOrder(static_cast<int>(static_cast<float>(getAdditionalZorder()) - getPositionY()));
}
