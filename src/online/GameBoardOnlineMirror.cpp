// GameBoardOnline: the mirror, which shows the opponent's board as his snapshots describe it.

#include "battle/heroes/Hero.h"
#include "battle/scene/GameScene.h"
#include "battle/units/Unit.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "online/CommandsDispatcher.h"
#include "online/GameBoardOnline.h"
#include "online/OnlineConnector.h"
#include "playerdata/ScoreCounter.h"

#include <algorithm>

namespace {

// A hero that stands further than this, squared, from where the opponent has it walks there.
constexpr float kHeroDriftSquared = 10;

// More than any level sends at once. A peer that reports more is not to be believed, and is not let to fill the
// memory with units.
constexpr std::size_t kMostCreeps = 500;
constexpr std::size_t kMostHeroes = 8;
constexpr std::size_t kMostUsesPerSnapshot = 16;

template <class Unit>
IntrusivePtr<Unit> findById(const std::vector<IntrusivePtr<Unit>>& units, int id) {
    const auto found = std::ranges::find(units, id, [](const auto& unit) { return unit->getUnitId(); });
    return found == units.end() ? nullptr : *found;
}

template <class Record>
bool hasRecord(const std::vector<Record>& records, int id) {
    return std::ranges::any_of(records, [id](const Record& record) { return static_cast<int>(record.id) == id; });
}

} // namespace

bool GameBoardOnline::isKnownUnit(UnitType type, const std::string& name) {
    return GameBoardState::isUnitName(name) && engine::files().exists(Unit::getXMLPath(type, name));
}

IntrusivePtr<Unit> GameBoardOnline::getTower(int id) const {
    return findById(_towers, id);
}

IntrusivePtr<Unit> GameBoardOnline::getCreep(int id) const {
    return findById(_creeps, id);
}

IntrusivePtr<Hero> GameBoardOnline::getHero(int id) const {
    return findById(_heroes, id);
}

void GameBoardOnline::recvState(float dt) {
    // Applying may end the duel and close the scene that owns the board.
    const IntrusivePtr<GameBoardOnline> keepAlive(this);
    if (GameBoardState state; CommandsDispatcher::shared().recvState(state)) {
        _noDataTime = 0;
        applyState(state);
    }
    _noDataTime += dt;
    // Once the duel is over its result says what came of it: a word on the silence would stand over the result.
    if (GameScene* scene = getScene(); scene && !isDuelFinished()) {
        scene->connectStatus(_noDataTime < _disconnectDuration - 1);
    }
    if (_noDataTime > _disconnectDuration && _result == static_cast<int>(GameBoardState::Result::playing)) {
        // A server that is reached but refuses the player's own snapshots cuts his side off as surely as a network
        // that is down: the opponent's side, which still gets its answers, is the one that wins.
        const OnlineConnector& connector = OnlineConnector::shared();
        const bool isOwnConnectionDown = connector.connectionState == OnlineConnector::ConnectionState::disconnected ||
                                         connector.gameStateReporter.isFailing();
        _result = static_cast<int>(isOwnConnectionDown ? GameBoardState::Result::lost : GameBoardState::Result::won);
        _ending = isOwnConnectionDown ? DuelEnding::ownConnection : DuelEnding::rivalSilent;
        forceFinish();
    }
}

void GameBoardOnline::applyState(const GameBoardState& state) {
    if (_sessionId == -1 || state.sessionid != _sessionId) {
        return;
    }
    if (_result == static_cast<int>(GameBoardState::Result::playing) && state.state != 0) {
        _result = state.state == static_cast<int>(GameBoardState::Result::won)
                      ? state.state
                      : static_cast<int>(GameBoardState::Result::lost);
        // The result's other numbers are not shown. Its lives, where the rival's own last snapshot came with it,
        // are those that he ended on: a side that gives up tells those it gave up with. So the rival's lives ran out
        // only where they were seen to.
        if (state.isHealthTold) {
            _shownRivalLives = state.health;
        }
        const bool hadNoLivesLeft = _shownRivalLives == 0u;
        _ending = _result == static_cast<int>(GameBoardState::Result::won) && hadNoLivesLeft ? DuelEnding::rivalLives
                                                                                             : DuelEnding::rivalResult;
        stopSync();
        return;
    }
    syncTowers(state.towers);
    syncCreeps(state.creeps);
    syncHeroes(state.heroes);
    syncBonusItems(state.bonusitems);
    syncActiveSkills(state.activeskills);

    _shownRivalLives = state.health;
    ScoreCounter& counter = ScoreCounter::shared();
    counter.setMoney(kScore::OpponentLife, static_cast<int>(state.health), false);
    counter.setMoney(kScore::OpponentGear, state.gears, false);
    counter.setMoney(kScore::OpponentPoints, state.score, false);
}

void GameBoardOnline::syncTowers(const std::vector<GameBoardState::Tower>& records) {
    for (const IntrusivePtr<Unit>& tower : std::vector(_towers)) {
        if (!hasRecord(records, tower->getUnitId())) {
            removeTower(tower, false);
            std::erase(_towers, tower);
        }
    }
    for (const GameBoardState::Tower& record : records) {
        IntrusivePtr<Unit> tower = getTower(static_cast<int>(record.id));
        if (!tower && isKnownUnit(UnitType::Tower, record.name)) {
            if ((tower = createTower(record.name, record.pos, false))) {
                tower->setUnitId(static_cast<int>(record.id));
                _towers.push_back(tower);
            }
        }
        for (std::size_t line = 0; tower && towerLevelOf(*tower) < record.level && line < tower->getCountUpgrades();) {
            if (tower->isCanUpgrade(line)) {
                tower->upgrade(line);
            } else {
                ++line;
            }
        }
    }
}

void GameBoardOnline::syncCreeps(const std::vector<GameBoardState::Creep>& records) {
    for (const IntrusivePtr<Unit>& creep : std::vector(_creeps)) {
        if (!hasRecord(records, creep->getUnitId())) {
            std::erase(_creeps, creep);
            creep->setCurrentHealth(0);
        }
    }
    for (const GameBoardState::Creep& record : records) {
        if (_creeps.size() >= kMostCreeps || getCreep(static_cast<int>(record.id)) ||
            !isKnownUnit(UnitType::Creep, record.name)) {
            continue;
        }
        const auto lane = static_cast<RouteSubType>(std::clamp(record.rst, 0, 2));
        if (const IntrusivePtr<Unit> creep = createCreep(record.name, lane, record.routeindex)) {
            creep->setUnitId(static_cast<int>(record.id));
            creep->setLifeCost(0);
            creep->setRate(record.rate);
            creep->setIsComputeDamage(false);
            _creeps.push_back(creep);
        }
    }
    syncCreepsHealth(records);
    syncCreepsPosition(records);
}

void GameBoardOnline::syncCreepsHealth(const std::vector<GameBoardState::Creep>& records) {
    for (const GameBoardState::Creep& record : records) {
        if (const IntrusivePtr<Unit> creep = getCreep(static_cast<int>(record.id))) {
            creep->setCurrentHealth(record.health);
        } else {
            engine::log("not founded creep");
        }
    }
}

void GameBoardOnline::syncCreepsPosition(const std::vector<GameBoardState::Creep>& records) {
    for (const GameBoardState::Creep& record : records) {
        if (const IntrusivePtr<Unit> creep = getCreep(static_cast<int>(record.id))) {
            creep->getMover().setRouteCurrentSegment(record.routesegment);
            creep->getMover().setRouteCurrentSegmentPercent(record.routesegmentpersent);
        }
    }
}

void GameBoardOnline::syncHeroes(const std::vector<GameBoardState::Hero>& records) {
    for (const GameBoardState::Hero& record : records) {
        IntrusivePtr<Hero> hero = getHero(static_cast<int>(record.id));
        if (!hero) {
            if (_heroes.size() >= kMostHeroes || !record.name.starts_with("hero") ||
                !isKnownUnit(UnitType::Hero, record.name)) {
                continue;
            }
            if ((hero = createHero(record.name, record.pos, static_cast<int>(record.level), record.skills))) {
                hero->setUnitId(static_cast<int>(record.id));
                _heroes.push_back(hero);
            }
            continue;
        }
        hero->setCurrentHealth(record.health);
        if (record.state == static_cast<std::int32_t>(GameBoardState::HeroState::moving)) {
            hero->moveTo(record.pos);
        }
        if (hero->getBasePosition().distanceSquared(record.pos) > kHeroDriftSquared) {
            hero->moveTo(record.pos);
        }
    }
}

void GameBoardOnline::syncBonusItems(const std::vector<GameBoardState::UnitItem>& items) {
    for (std::size_t index = 0; index < std::min(items.size(), kMostUsesPerSnapshot); ++index) {
        if (isKnownUnit(UnitType::Undefined, items[index].name)) {
            createBonusItem(items[index].pos, items[index].name);
        }
    }
}

void GameBoardOnline::syncActiveSkills(const std::vector<GameBoardState::UnitItem>& items) {
    for (std::size_t index = 0; index < std::min(items.size(), kMostUsesPerSnapshot); ++index) {
        if (isKnownUnit(UnitType::Undefined, items[index].name)) {
            createActiveSkillUnit(items[index].name, items[index].pos, 999, 1);
        }
    }
}
