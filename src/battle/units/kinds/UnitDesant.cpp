/*
 * Makes a unit hold a place: it fights what comes within reach of its base and walks back when
 * nothing is left. Before each base update it acts by state: walking, it looks for an enemy to
 * stop at; standing idle away from its base, it goes home; ready to fire, it follows a target that
 * has moved off. moveTo() changes the base along with the route, while walkTo() leaves it alone,
 * so that a chase ends with a return. A base position of zero means that none is set yet.
 */
#include "battle/units/kinds/UnitDesant.h"

#include "battle/board/GameBoard.h"
#include "zb/Geometry.h"

using engine::Vec2;

namespace {

// A walk that has only just begun is not ended by the enemy that the guard is leaving.
constexpr float kSearchDelay = 0.1f;
constexpr float kRightAngle = 90;

} // namespace

bool UnitDesant::setProperty(const std::string& name, const std::string& value, Modifier modifier) {
    if (name == "handradius") {
        _handRadius = modifier(_handRadius, strToFloat(value));
    } else if (name == "handradiussector") {
        _handRadiusSector = modifier(_handRadiusSector, strToFloat(value));
    } else if (name == "retaliatory_attack") {
        _retaliatoryAttack = strToBool(value);
    } else {
        return Unit::setProperty(name, value, modifier);
    }
    return true;
}

void UnitDesant::update(float dt) {
    // A stunned guard makes no plans.
    if (getGameBoard() && isActive()) {
        if (isInState(UnitState::Move) && stopOnFindTarget()) {
            searchWhileWalking(dt);
        } else if (isInState(UnitState::Stop) && !isNearestBase() && !hasTarget()) {
            moveToBase();
        } else if (isInState(UnitState::ReadyFire) && hasTarget()) {
            followTarget();
        }
    }
    Unit::update(dt);
}

void UnitDesant::leaveBoard() {
    _forcedTarget = nullptr;
    Unit::leaveBoard();
}

void UnitDesant::on_move() {
    Unit::on_move();
    // Each walk starts its own search delay.
    _searchTimer = 0;
}

void UnitDesant::searchWhileWalking(float dt) {
    _searchTimer += dt;
    if (_searchTimer <= kSearchDelay) {
        return;
    }
    const GameBoard& board = *getGameBoard();
    Unit* target = getIsRandomTarget() ? board.findRandomTarget(this) : board.findNearestTarget(this);
    if (!target && !hasTarget()) {
        return;
    }
    if (!target) {
        // With nothing new in sight, the target it already has still counts.
        target = getTargets().front();
    }
    if (getTargets().size() != 1 || getTargets().front() != target) {
        setTargets({target});
    }
    // Body sizes are left out here but added in followTarget(). With a hand radius of 30 and
    // bodies of 10 each, the guard halts inside 30 and sets off again only beyond 50, so it does
    // not keep stopping and starting.
    if (getPosition().distance(target->getPosition()) < _handRadius) {
        stop();
    }
}

void UnitDesant::followTarget() {
    const Unit* target = getTargets().front();
    const float reach = _handRadius + getPhisicsBodyRadius() + target->getPhisicsBodyRadius();
    if (getPosition().distance(target->getPosition()) <= reach) {
        return;
    }
    Unit* nearest = getIsRandomTarget() ? nullptr : getGameBoard()->findNearestTarget(this);
    if (nearest && nearest != target) {
        Targets targets = getTargets();
        // Only the first target is replaced; the rest of the list stays.
        targets.front() = nearest;
        setTargets(targets);
    }
    moveToTarget();
}

bool UnitDesant::checkTargetByDistance(const Unit* target) const {
    // Reach is measured from the base, so a guard that chases an enemy does not carry its area
    // along with it.
    const Vec2 centre = _basePosition != Vec2() ? _basePosition : getPosition();
    const float reach = getRadius() + getPhisicsBodyRadius() + target->getPhisicsBodyRadius();
    return checkRadiusByEllipse(centre, target->getPosition(), reach);
}

void UnitDesant::capture_targets(const Targets& targets) {
    // The attacker is forgotten once it is dead or off the board, or the guard itself is dead.
    if (_forcedTarget && (!_forcedTarget->isAlive() || _forcedTarget->hasLeftBoard() || !isAlive())) {
        _forcedTarget = nullptr;
    }
    // Targets that were found go first. An empty list, which would otherwise leave the guard with
    // none, brings in the attacker instead.
    if (!_forcedTarget || !targets.empty()) {
        Unit::capture_targets(targets);
    } else if (getTargets().size() == 1 && getTargets().front() == _forcedTarget) {
        Unit::capture_targets(getTargets());
    } else {
        Unit::capture_targets({_forcedTarget});
    }
}

void UnitDesant::applyDamage(Unit* damager, bool critical, float multiplier) {
    Unit::applyDamage(damager, critical, multiplier);
    const GameBoard* board = hasLeftBoard() ? nullptr : getGameBoard();
    if (_retaliatoryAttack && damager && board && !hasTarget() && isInState(UnitState::Stop) &&
        board->checkTargetByUnitType(damager, this) && board->checkTargetByUnitLayer(damager, this)) {
        // Only noted here: capture_targets() takes it up when it is next called with an empty
        // list. Distance is not checked, so the guard also answers a shooter beyond its radius.
        _forcedTarget = damager;
    }
}

void UnitDesant::changeBasePoint(Vec2 point) {
    // Kept even if no path leads there.
    _basePosition = point;
    moveTo(point);
}

bool UnitDesant::isNearestBase() {
    if (_basePosition == Vec2()) {
        // A guard that was given no base takes the place where it is first asked.
        _basePosition = getPosition();
    }
    return getPosition().distance(_basePosition) < 2 * getPhisicsBodyRadius();
}

Mover::Route UnitDesant::buildPath(Vec2 goal) const {
    return getGameBoard() ? getGameBoard()->getGrid()->buildPath(getPosition(), goal) : Mover::Route();
}

bool UnitDesant::moveTo(Vec2 point) {
    // A dead guard gets an empty path and so stays where it is.
    Mover::Route path = isInState(UnitState::Death) ? Mover::Route() : buildPath(point);
    if (path.empty()) {
        return false;
    }
    // The base becomes the end of the path, which may differ from the point asked for; otherwise
    // the guard could stand short of its base and keep setting out for it.
    _basePosition = path.back();
    finalizateRoute(path);
    getMover().setRoute(std::move(path));
    move();
    return true;
}

// A path starts at the centre of the guard's cell, which may lie behind it.
void UnitDesant::finalizateRoute(Mover::Route& route) const {
    const Vec2 here = getPosition();
    // Drops leading points that would make the guard turn back. From x = 10 with a route of 5 and
    // 20, the first leg runs left and the next right, 180 degrees apart, so 5 goes and the walk is
    // 10 to 20. The last point is always kept.
    while (route.size() >= 2 && std::abs(getAngle(route[0] - here, route[1] - route[0])) > kRightAngle) {
        route.erase(route.begin());
    }
    route.insert(route.begin(), here);
}

void UnitDesant::moveToTarget() {
    if (hasTarget()) {
        walkTo(getTargets().front()->getPosition());
    }
}

// Over the grid, but from and to the exact points rather than the centres of their cells.
void UnitDesant::walkTo(Vec2 goal) {
    Mover::Route path = buildPath(goal);
    if (path.empty()) {
        return;
    }
    path.front() = getPosition();
    // In a path of one cell, that point is already the guard's own position and must stay as the
    // start; in a longer one the last centre gives way to the goal.
    if (path.size() >= 2) {
        path.pop_back();
    }
    path.push_back(goal);
    getMover().setRoute(std::move(path));
    move();
}
