/*
 * Adds two separate jumps to the ordinary hero. An escape starts in setCurrentHealth, when a blow
 * carries the health down across a threshold, and is bounded by a count and by a wait. A stab
 * starts in update after enough time in the Stop state; while it runs, update skips Hero::update
 * and only moves the stab's clock, which calls killTeleportBack on its way. The _saved fields
 * carry the poison rate and the critical chance from killTeleport to killTeleportBack.
 */
#include "battle/heroes/HeroIncognito.h"

#include "battle/board/AStarGrid.h"
#include "battle/board/GameBoard.h"
#include "battle/units/Chance.h"
#include "zb/text/Strings.h"
#include "zb/xml/XmlLoader.h"

using engine::Vec2;

namespace {

constexpr float kEscapeThreshold = 0.3f;
// Must stay above kEscapeThreshold: an escape needs the health to fall across that line, so a hero
// left below it could not escape again until healed.
constexpr float kHealthAfterEscape = 0.35f;
// Seconds on the stab's clock. The return must come before the end, or the clock would stop with
// the hero still beside the victim.
constexpr float kKillTeleportReturn = 1;
constexpr float kKillTeleportEnd = 2;

} // namespace

bool HeroIncognito::setProperty(const std::string& name, const std::string& value, Modifier modifier) {
    const float number = strToFloat(value);
    if (name == "frequence") {
        _frequence = modifier(_frequence, number);
    } else if (name == "kill_teleport_poison_rate") {
        _killTeleportPoisonRate = modifier(_killTeleportPoisonRate, number);
    } else if (name == "kill_teleport_poison_time") {
        _killTeleportPoisonTime = modifier(_killTeleportPoisonTime, number);
    } else if (name == "kill_teleport_frequence") {
        _killTeleportFrequence = modifier(_killTeleportFrequence, number);
    } else if (name == "kill_teleport_radius") {
        _killTeleportRadius = modifier(_killTeleportRadius, number);
    } else if (name == "teleports") {
        _teleportsLeft = strToInt(value);
        _teleportsMax = static_cast<int>(modifier(static_cast<float>(_teleportsMax), number));
    } else {
        return Hero::setProperty(name, value, modifier);
    }
    return true;
}

void HeroIncognito::setCurrentHealth(float health) {
    const float full = getDefaultHealth();
    const float before = getCurrentHealth() / full;
    Hero::setCurrentHealth(health);
    const float after = getCurrentHealth() / full;
    // Only the crossing counts. With a full health of 1000, a blow from 320 to 250 goes from 0.32
    // to 0.25 and leaves 350; one from 280 to 250 does nothing, and one to 0 is not caught.
    if (after > 0 && after <= kEscapeThreshold && before > kEscapeThreshold && _timeSinceTeleport >= _frequence &&
        _teleportsLeft > 0 && getGameBoard()) {
        // The base version keeps this refill out of the check above.
        Hero::setCurrentHealth(full * kHealthAfterEscape);
        teleport();
    }
}

void HeroIncognito::resurrect() {
    Hero::resurrect();
    _teleportsLeft = _teleportsMax;
    // A full wait already served: the first escape of the new life is ready at once.
    _timeSinceTeleport = _frequence;
}

void HeroIncognito::update(float dt) {
    if (!_killTeleportRunning) {
        Hero::update(dt);
        _timeSinceTeleport += dt;
        if (isInState(UnitState::Stop)) {
            _killTeleportTimer += dt;
            if (_killTeleportTimer >= _killTeleportFrequence) {
                // Zeroed before the call, because a stab that starts uses the same timer as its
                // clock. If none starts, a whole new wait begins.
                _killTeleportTimer = 0;
                killTeleport();
            }
        }
        return;
    }
    const float before = _killTeleportTimer;
    _killTeleportTimer += dt;
    // True in the one frame that passes the mark, as in a step from 0.9 to 1.1. A long frame from
    // 0.5 to 2.5 still returns first and then ends.
    if (before <= kKillTeleportReturn && _killTeleportTimer > kKillTeleportReturn) {
        killTeleportBack();
    }
    if (_killTeleportTimer > kKillTeleportEnd) {
        _killTeleportRunning = false;
        _killTeleportTimer = 0;
    }
}

// Both points are passed in because the hero has already been moved when this runs.
void HeroIncognito::announceJump(Vec2 from, Vec2 to, std::string_view event) {
    xmlLoader::macros::set("oldpos", toStr(from));
    xmlLoader::macros::set("newpos", toStr(to));
    xmlLoader::macros::set("unit", getName());
    runEvent(event);
}

// A road of fewer than two points has no segment to land on.
bool HeroIncognito::drawEscapePoint(Vec2& point) const {
    const auto& routes = getGameBoard()->getCreepsRoutes();
    if (routes.empty()) {
        return false;
    }
    const Route& road = routes[chance::index(routes.size())].main;
    if (road.size() < 2) {
        return false;
    }
    // The last point starts no segment, so it is left out of the draw. A share of 0.25 between x
    // 100 and x 200 lands at 125.
    const std::size_t segment = chance::index(road.size() - 1);
    const auto share = static_cast<float>(chance::roll());
    point = road[segment] + (road[segment + 1] - road[segment]) * share;
    return true;
}

void HeroIncognito::teleport() {
    // Charged before the point is drawn: a board without a usable road still uses up an escape.
    --_teleportsLeft;
    _timeSinceTeleport = 0;
    Vec2 destination;
    if (!drawEscapePoint(destination)) {
        return;
    }
    const Vec2 from = getPosition();
    getMover().setLocation(destination, true);
    announceJump(from, destination, "teleport");
    capture_targets({});
    stop();
}

void HeroIncognito::killTeleport() {
    GameBoard* board = getGameBoard();
    if (!board) {
        return;
    }
    // The search takes the hero itself, so the wider reach is lent to it through its radius and
    // taken back before any return.
    const float radius = getRadius();
    setRadius(_killTeleportRadius);
    const IntrusivePtr<Unit> victim = board->findRandomTarget(this);
    setRadius(radius);
    if (!victim) {
        return;
    }
    const Vec2 from = getPosition();
    // Side by side, to the victim's right: bodies of 20 and 15 put the centres 35 apart.
    const Vec2 destination = victim->getPosition() + Vec2(victim->getPhisicsBodyRadius() + getPhisicsBodyRadius(), 0);
    getMover().setLocation(destination, true);
    announceJump(from, destination, "kill_teleport");

    _killTeleportRunning = true;
    auto& poison = getEffect().positive.poison;
    _savedPoisonRate = (poison.rateMin + poison.rateMax) / 2;
    poison.rateMin = poison.rateMax = _killTeleportPoisonRate;
    poison.time = _killTeleportPoisonTime;
    _savedCriticalProbability = getCriticalShootProbability();
    setCriticalShootProbability(0);
    setTargets({victim});
    on_shoot(0);
    setUnitLayer(UnitLayer::Sky);
}

void HeroIncognito::killTeleportBack() {
    setUnitLayer(UnitLayer::Earth);
    const Vec2 from = getPosition();
    // Back to the base position, which need not be the point the jump began from.
    getMover().setLocation(getBasePosition(), true);
    announceJump(from, getBasePosition(), "kill_teleport_back");
    auto& poison = getEffect().positive.poison;
    poison.rateMin = poison.rateMax = _savedPoisonRate;
    setCriticalShootProbability(_savedCriticalProbability);
    releaseAttackers();
    setTargetForce(nullptr);
    capture_targets({});
}

// A guard that holds the hero as its forced target would take it straight back: it is told to forget it first.
void HeroIncognito::releaseAttackers() {
    // A copy is walked, since releasing an attacker can change the hero's own list; for the same
    // reason each one is checked again before it is released.
    for (Unit* attacker : std::vector<Unit*>(getTargetFor())) {
        if (auto* guard = dynamic_cast<UnitDesant*>(attacker); guard && guard->getTargetForce() == this) {
            guard->setTargetForce(nullptr);
        }
        if (isTargetFor(attacker)) {
            attacker->capture_targets({});
        }
    }
}
