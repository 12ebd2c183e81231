#include "battle/units/kinds/BossGorilla.h"

using engine::Vec2;

namespace {

constexpr int kLeapLength = 200;
constexpr float kArrivalDistance = 10;

} // namespace

UnitJumper::TargetInfo BossGorilla::findNextJumpTarget() {
    const Mover::Route& route = getMover().getRoute();
    TargetInfo next;
    if (!route.empty()) {
        next.jumpPoint = findNextJumpStep();
    }
    if (_passedPoint + 1 < route.size()) {
        next.direction = (route[_passedPoint + 1] - route[_passedPoint]).normalized();
    }
    return next;
}

UnitJumper::BaseInfo BossGorilla::updateBaseInfo() {
    const Vec2 step = findNextJumpStep();
    if (step.distance(getPosition()) < kArrivalDistance) {
        setMoveFinished(true);
    }
    return {true, step};
}

Vec2 BossGorilla::findNextJumpStep() {
    if (getMover().getRoute().empty()) {
        return getPosition();
    }
    if (_plannedFrom != getPosition()) {
        _plannedFrom = getPosition();
        _plannedStep = advanceAlongRoute();
    }
    return _plannedStep;
}

Vec2 BossGorilla::advanceAlongRoute() {
    const Mover::Route& route = getMover().getRoute();
    const Vec2 here = getPosition();
    if (here.distance(route.back()) < kLeapLength || _passedPoint + 1 >= route.size()) {
        return route.back();
    }
    // The last point is a whole leap away or more, so the walk stops there at the latest.
    float budget = kLeapLength;
    while (here.distance(route[_passedPoint + 1]) < budget) {
        budget = std::trunc(budget - here.distance(route[++_passedPoint]));
    }
    const Vec2 from = budget < kLeapLength ? route[_passedPoint] : here;
    return from + (route[_passedPoint + 1] - from).normalized() * budget;
}
