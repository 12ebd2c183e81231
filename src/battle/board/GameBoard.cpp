/*
 * Drives a battle frame by frame and keeps the lists of its units. update() pushes overlapping
 * bodies apart, ends expired lifetimes, advances waves and targets, then lets dying and living
 * units act before it handles deaths and checks for the end. Units may come and go while the
 * living are being visited: newcomers wait in a second list until the last lock is released, and a
 * removal corrects the position of the walks in progress. Gears, lives and points are kept in the
 * shared ScoreCounter, not here.
 */
#include "battle/board/GameBoard.h"

#include "battle/heroes/UnitRobot.h"
#include "battle/hud/AutoGameplay.h"
#include "battle/units/Unit.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Bodies may overlap by a tenth before they push each other.
constexpr float kCollisionShare = 0.9f;
// The share of the distance between two centres that a body without damping moves in a second.
constexpr float kPushRate = 2;

} // namespace

bool isExistCreep(const std::vector<IntrusivePtr<Unit>>& units) {
    return std::ranges::any_of(units, [](const auto& unit) { return unit->getType() == UnitType::Creep; });
}

// The empty node gives a default grid with all cells blocked, so there is a grid before a level is
// read.
GameBoard::GameBoard() : _grid(AStarGrid::create({})) {
    checkDefaultBonusesItems();
}

GameBoard::~GameBoard() {
    releaseUnits();
}

void GameBoard::addLevelScore(int gears) {
    ScoreCounter::shared().addMoney(kScore::Gear, gears, false, "");
}

void GameBoard::subHealth(int lives) {
    ScoreCounter::shared().subMoney(kScore::Life, lives, false, "game:playerdamage");
}

void GameBoard::setStartScore(int gears) {
    ScoreCounter::shared().setMoney(kScore::Gear, gears, false);
}

void GameBoard::setStartHealth(int lives) {
    ScoreCounter::shared().setMoney(kScore::Life, lives, false);
}

void GameBoard::writeGameScore(int score) {
    ScoreCounter::shared().setMoney(kScore::Points, score, false);
}

void GameBoard::update(float dt) {
    // The end of the battle may close the scene that owns the board.
    const IntrusivePtr<GameBoard> keepAlive(this);

    resolveUnitsCollisitions(dt);
    updateSkills(dt);
    if (!_isFinished) {
        updateBattle(dt);
    }
    // The local copy keeps the object alive if its own update replaces or clears the member.
    if (const auto autoGameplay = _autoGameplay) {
        autoGameplay->update(dt);
    }
    createPreloadedUnits(dt);

    // Walks a copy, since an update may take units off the board; the check skips those that left
    // earlier in this loop. Dying units go on after the battle is finished, unlike the living.
    for (const auto& unit : Units(_dyingUnits)) {
        if (!unit->hasLeftBoard()) {
            unit->update(dt);
        }
    }
    // Asked again, because the steps above can end the battle within this frame.
    if (!_isFinished) {
        forEachUnit([dt](Unit& unit) { unit.update(dt); });
    }

    dispatchDeathUnits();
    checkWaveFinished();
    checkGameFinished();
}

void GameBoard::resolveUnitsCollisitions(float dt) {
    struct Body {
        Unit* unit;
        Vec2 position;
        float radius;
    };
    std::vector<Body> bodies;
    for (const auto& unit : _units) {
        if (unit->getPhisicsBodyRadius() > 0 && !unit->isInState(UnitState::Move)) {
            // Two bodies of radius 20 are tested with a reach of 36, not 40.
            bodies.push_back({unit, unit->getPosition(), kCollisionShare * unit->getPhisicsBodyRadius()});
        }
    }

    const auto push = [dt](Body& body, Vec2 from, Vec2 direction) {
        // The direction is not normalised, so the shift grows with the distance. At dt 0.05 and no
        // damping the factor is 0.1: bodies 10 apart move 1 each, in opposite directions. A
        // damping of 1 holds a body still.
        body.unit->setPosition(from + direction * (kPushRate * dt * (1 - body.unit->getPhisicsDamping())));
        body.position = body.unit->getPosition();
    };
    const float ratioY = getIsometricRatioY();
    for (auto first = bodies.begin(); first != bodies.end(); ++first) {
        const Vec2 start = first->position;
        for (auto second = first + 1; second != bodies.end(); ++second) {
            if (checkRadiusByEllipse(start, second->position, first->radius + second->radius, ratioY)) {
                const Vec2 apart = start - second->position;
                push(*first, start, apart);
                push(*second, second->position, -apart);
            }
        }
    }
}

void GameBoard::updateSkills(float dt) {
    // The due timers are already gone from the list when remove() runs, so it may change that list
    // freely.
    for (const auto& unit : takeDue(_timedUnits, dt)) {
        remove(unit);
    }
}

void GameBoard::updateBattle(float dt) {
    _waves.update(dt);
    if (_isFinished) {
        return;
    }
    if (isGameStarted()) {
        _levelTime += dt;
    }
    refreshTargetsForTowers();

    if (const auto robot = _robot; robot && !robot->hasLeftBoard()) {
        robot->updateLongRangeCriticalShoot(dt);
    }
    // A copy, because a shot may lead to takeOff(), which erases from the list.
    for (const auto& hero : std::vector(_heroes)) {
        hero->updateLongRangeCriticalShoot(dt);
    }
}

// Counts the timers down and hands over the units whose time is up, in their order. A lifetime of
// 0.03 at 0.02 a frame leaves 0.01, then -0.01, and is due on the second frame.
GameBoard::Units GameBoard::takeDue(std::vector<TimedUnit>& timers, float dt) {
    Units due;
    for (TimedUnit& timer : timers) {
        timer.secondsLeft -= dt;
        if (timer.secondsLeft <= 0) {
            due.push_back(timer.unit);
        }
    }
    std::erase_if(timers, [](const TimedUnit& timer) { return timer.secondsLeft <= 0; });
    return due;
}

// Tells whether a skill was already running when the call began, so one that starts here is
// reported from the next call on.
bool GameBoard::updateUnitSkills(Unit* unit, float dt) {
    if (unit->getSkills().empty() || !isGameStarted() || unit->isInState(UnitState::Death)) {
        return false;
    }
    const auto mayStart = [unit](const UnitSkill& skill) {
        return skill.getOnlyState().empty() || skill.getOnlyState() == unit->getStateName();
    };
    const bool isBusy = std::ranges::any_of(unit->getSkills(), [](const auto& skill) { return skill->execution(); });

    // By index and by copy, because a skill's commands may remove skills.
    for (std::size_t i = 0; i < unit->getSkills().size(); ++i) {
        const IntrusivePtr<UnitSkill> skill = unit->getSkills()[i];
        // While a skill runs, idle ones are not updated. If it ends in this pass, they still wait
        // for the next call, as isBusy is not computed again.
        if (skill->execution() || (!isBusy && mayStart(*skill))) {
            skill->update(dt, unit);
        }
        // Stops the skills further down the list from starting beside this one.
        if (skill->execution()) {
            break;
        }
    }
    return isBusy;
}

UnitRobot* GameBoard::getRobot() const {
    return _robot;
}

void GameBoard::setRobot(UnitRobot* robot) {
    _robot = robot;
}

void GameBoard::forEachUnit(const std::function<void(Unit&)>& visit) {
    lockUnits();
    const std::size_t walk = _walks.size();
    // The position lives in the member so that eraseLive() can correct it, and nested walks have
    // their own entries. It is reached by index, since a nested walk's push_back may move the
    // vector's storage.
    _walks.push_back(0);
    while (_walks[walk] < _units.size()) {
        // The position moves on before the visit, and the pointer keeps the unit alive if the
        // visit removes it.
        const IntrusivePtr<Unit> unit = _units[_walks[walk]++];
        visit(*unit);
    }
    _walks.pop_back();
    unlockUnits();
}

void GameBoard::lockUnits() {
    ++_lockCount;
}

void GameBoard::unlockUnits() {
    // Only the outermost unlock lets the newcomers in; an inner one would make the walk around it
    // visit them too.
    if (--_lockCount == 0) {
        std::ranges::move(_unitsToAdd, std::back_inserter(_units));
        _unitsToAdd.clear();
    }
}

void GameBoard::addUnit(IntrusivePtr<Unit> unit) {
    if (!unit) {
        return;
    }
    makeLive(unit);
    getStage().addObject(unit);
    // Comes after addObject(), which sets the depth from y; the unit's own extra is added on top.
    unit->setLocalZOrder(unit->getLocalZOrder() + unit->getAdditionalZorder());
    unit->setGameBoard(this);
}

// Only starts the countdown; putting the unit on the board is left to addUnit().
void GameBoard::addDesant(IntrusivePtr<Unit> unit, float lifetime) {
    if (unit) {
        _timedUnits.push_back({std::move(unit), lifetime});
    }
}

void GameBoard::moveHero(Hero* hero, Vec2 position) {
    if (hero) {
        hero->moveTo(position);
    }
}

void GameBoard::makeLive(IntrusivePtr<Unit> unit) {
    (_lockCount > 0 ? _unitsToAdd : _units).push_back(std::move(unit));
}

bool GameBoard::eraseLive(const Unit* unit) {
    const auto found = std::find(_units.begin(), _units.end(), unit);
    if (found == _units.end()) {
        // A unit still waiting to join has not been counted by a walk, so no position needs
        // correcting.
        return std::erase(_unitsToAdd, unit) > 0;
    }
    const auto index = static_cast<std::size_t>(found - _units.begin());
    // With the next position at 3, erasing index 1 shifts the rest down and the position becomes
    // 2, so no unit is skipped. Erasing index 3 itself leaves it, as the following unit slides
    // into that place.
    for (std::size_t& next : _walks) {
        if (index < next) {
            --next;
        }
    }
    _units.erase(found);
    ++_departures;
    return true;
}

void GameBoard::dropLifetime(const Unit* unit) {
    std::erase_if(_timedUnits, [unit](const TimedUnit& timer) { return timer.unit == unit; });
}

// The caller holds the unit.
void GameBoard::takeOff(Unit& unit) {
    // These erasures may drop the board's last references, while the unit is still used down to
    // leaveBoard().
    eraseLive(&unit);
    std::erase(_dyingUnits, &unit);
    std::erase(_heroes, &unit);
    dropLifetime(&unit);
    unit.stopAllLoopedSounds();
    getStage().removeObject(&unit);
    // Covers a unit that hangs under another parent, which removeObject() may leave in place.
    unit.removeFromParent();
    unit.leaveBoard();
}

void GameBoard::releaseUnits() {
    // The lists are emptied before the units are told, so whatever leaveBoard() sets off finds
    // none of them here. A walk in progress ends at its next size check.
    Units units = std::exchange(_units, {});
    for (Units* others : {&_unitsToAdd, &_dyingUnits}) {
        std::ranges::move(std::exchange(*others, {}), std::back_inserter(units));
    }
    for (const TimedUnit& waiting : std::exchange(_preloadedUnits, {})) {
        units.push_back(waiting.unit);
    }
    ++_departures;
    _timedUnits.clear();
    _heroes.clear();

    // Others may hold a unit for longer than the board lives, so its pointer to the board is
    // cleared.
    for (const auto& unit : units) {
        unit->leaveBoard();
        unit->setGameBoard(nullptr);
    }
    _robot = nullptr;
}

void GameBoard::runAutoGameplay() {
    _autoGameplay = std::make_shared<AutoGameplay>(this);
}
