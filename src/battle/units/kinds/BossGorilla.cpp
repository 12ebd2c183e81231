#include "battle/units/kinds/BossGorilla.h"

#include "battle/board/GameBoard.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

constexpr int kLeapLength = 200;
constexpr float kArrivalDistance = 10;
// What the boss's figure covers above where it lands, round its feet: a tower whose foot stands in there is hidden
// behind him.
constexpr float kFigureHalfWidth = 70;
constexpr float kFigureHeight = 170;
constexpr float kFigureBelow = 20;
// How much longer or shorter than a whole leap one may be, to land clear of the towers, and by what steps it is tried.
constexpr float kLeapStretch = 120;
constexpr float kStretchStep = 20;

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
    std::size_t passed = _passedPoint;
    Vec2 step = findPointAlongRoute(kLeapLength, passed);
    // A leap lands on the road; where that hides a tower, a little farther on or a little short of it, whichever is
    // nearer to a whole leap, where one is clear.
    if (coversATower(step)) {
        for (float change = kStretchStep; change <= kLeapStretch; change += kStretchStep) {
            std::size_t longerPassed = _passedPoint;
            std::size_t shorterPassed = _passedPoint;
            if (const Vec2 longer = findPointAlongRoute(kLeapLength + change, longerPassed); !coversATower(longer)) {
                step = longer;
                passed = longerPassed;
                break;
            }
            if (const Vec2 shorter = findPointAlongRoute(kLeapLength - change, shorterPassed); !coversATower(shorter)) {
                step = shorter;
                passed = shorterPassed;
                break;
            }
        }
    }
    _passedPoint = passed;
    return step;
}

Vec2 BossGorilla::findPointAlongRoute(float length, std::size_t& passed) const {
    const Mover::Route& route = getMover().getRoute();
    const Vec2 here = getPosition();
    if (here.distance(route.back()) < length) {
        passed = route.size() - 1;
        return route.back();
    }
    // The last point is that far away or more, so the walk stops there at the latest.
    float budget = length;
    while (passed + 1 < route.size() && here.distance(route[passed + 1]) < budget) {
        budget = std::trunc(budget - here.distance(route[++passed]));
    }
    if (passed + 1 >= route.size()) {
        return route.back();
    }
    const Vec2 from = budget < length ? route[passed] : here;
    return from + (route[passed + 1] - from).normalized() * budget;
}

bool BossGorilla::coversATower(Vec2 spot) const {
    const GameBoard* board = getGameBoard();
    if (!board) {
        return false;
    }
    return std::ranges::any_of(board->getUnits(), [&](const auto& unit) {
        const Vec2 foot = unit->getPosition();
        return unit->getType() == UnitType::Tower && std::abs(foot.x - spot.x) < kFigureHalfWidth &&
               foot.y > spot.y - kFigureBelow && foot.y < spot.y + kFigureHeight;
    });
}
