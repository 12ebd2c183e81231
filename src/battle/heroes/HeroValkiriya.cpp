/*
 * Leaps at the nearest target as one chain of timed actions. update counts the wait and calls
 * teleport, which picks the spot and starts the chain: the event, land, strike and a recovery.
 * While _teleporting is set update does nothing at all, so the chain alone drives the hero until
 * its last step, or on_die, clears the flag.
 */
#include "battle/heroes/HeroValkiriya.h"

#include "battle/board/GameBoard.h"
#include "engine/actions/Actions.h"
#include "zb/text/Strings.h"

using engine::Vec2;

namespace {

constexpr float kSearchRadius = 500;
// A target nearer the edge of the map than this is not leapt at.
constexpr float kEdgeMargin = 200;
// Seconds between the steps of the chain; together a leap holds the hero for 2.47 s.
constexpr float kTakeOff = 0.8f;
constexpr float kFlight = 0.67f;
constexpr float kRecovery = 1;
constexpr float kStrikeRadius = 100;
constexpr float kAllRound = 360;

} // namespace

bool HeroValkiriya::setProperty(const std::string& name, const std::string& value, Modifier modifier) {
    if (name == "frequence") {
        _frequence = modifier(_frequence, strToFloat(value));
        return true;
    }
    return Hero::setProperty(name, value, modifier);
}

void HeroValkiriya::update(float dt) {
    // The wait stands still too, so with a _frequence of 10 leaps start at least 12.47 s apart.
    if (_teleporting) {
        return;
    }
    Hero::update(dt);
    _timeSinceTeleport += dt;
    if (_timeSinceTeleport >= _frequence && canDoTeleport()) {
        teleport();
    }
}

void HeroValkiriya::resurrect() {
    Hero::resurrect();
    _timeSinceTeleport = _frequence;
}

bool HeroValkiriya::canDoTeleport() const {
    switch (getStateId()) {
    case UnitState::ReadyFire:
    case UnitState::Charging:
    case UnitState::Move:
    case UnitState::Death: return false;
    default: return true;
    }
}

void HeroValkiriya::teleport() {
    GameBoard* board = getGameBoard();
    if (!board) {
        return;
    }
    // The search goes by the hero's own radius, which is widened for this one call.
    const float radius = getRadius();
    setRadius(kSearchRadius);
    const Unit* target = board->findNearestTarget(this);
    setRadius(radius);
    if (!target) {
        return;
    }
    const Vec2 point = target->getPosition();
    const engine::Size area = board->getAreaSize();
    // On a map 2000 wide, x must lie from 200 to 1800. Giving up here leaves the wait served, so
    // the next frame may try again.
    if (point.x < kEdgeMargin || point.x > area.width - kEdgeMargin || point.y < kEdgeMargin ||
        point.y > area.height - kEdgeMargin) {
        return;
    }
    _timeSinceTeleport = 0;
    _teleporting = true;
    using engine::CallFunc;
    using engine::DelayTime;
    using engine::make;
    // The spot is captured by value: the target may move or die during the take-off, and the leap
    // still goes where it stood.
    runAction(engine::sequence(make<CallFunc>([this] { runEvent("teleport"); }), make<DelayTime>(kTakeOff),
                               make<CallFunc>([this, point] { land(point); }), make<DelayTime>(kFlight),
                               make<CallFunc>([this] { strike(); }), make<DelayTime>(kRecovery),
                               make<CallFunc>([this] { _teleporting = false; })));
}

void HeroValkiriya::land(Vec2 point) {
    // Node, base position and mover must agree, or the hero would be drawn in one place and walk
    // from another.
    Node::setPosition(point);
    setBasePosition(point);
    getMover().setLocation(point, false);
}

void HeroValkiriya::strike() {
    GameBoard* board = getGameBoard();
    // Time has passed since the leap began, so the board is checked anew.
    if (!board || hasLeftBoard()) {
        return;
    }
    const float radius = getRadius();
    setDamageBySector(true);
    setDamageBySectorAngle(kAllRound);
    setRadius(kStrikeRadius);
    board->applyDamageBySector(this, true);
    setDamageBySector(false);
    setRadius(radius);
}

void HeroValkiriya::on_die() {
    Hero::on_die();
    // Stopping the actions drops the step that clears the flag; left set, it would keep update
    // idle after a revival.
    _teleporting = false;
    stopAllActions();
}
