/*
 * Takes units off the board and settles what that brings or costs. dispatchDeathUnits() sorts the
 * live units: killed ones go through preDeath(), which pays the bounty and starts the fall, and
 * escaped creeps through remove(), which costs lives. death() ends a fall and adds the score, so
 * bounty and score come at different moments.
 */
#include "battle/board/GameBoard.h"

#include "battle/heroes/Hero.h"
#include "battle/units/Unit.h"
#include "battle/units/kinds/Bullet.h"
#include "meta/quests/QuestManager.h"
#include "platform/Analytics.h"
#include "playerdata/Achievements.h"
#include "playerdata/UserData.h"
#include "zb/ui/AudioEngine.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kKillScoreFactor = 3;

// The creeps of an endless game outgrow any int.
int toScore(double value) {
    // Anything not above zero, NaN included, scores 0. The cap comes before the cast, which would
    // be undefined for a larger value.
    return value > 0 ? static_cast<int>(std::min<double>(value, std::numeric_limits<int>::max())) : 0;
}

void tellQuests(const std::string& event) {
    QuestManager::shared().dispatch(ParamCollection{{"name", event}});
}

} // namespace

bool GameBoard::isDeathUnit(Unit* unit) {
    return unit->getCurrentHealth() <= 0;
}

// The lower the killer's level, the higher the score: the unit's worth is divided by that level
// plus one, then tripled. A worth of 101 and a level of 1 give 101 / 2 = 50, then 150. The 1ll
// makes this 64-bit, so tripling cannot overflow before toScore() caps it. Without a killer the
// worth itself counts.
int GameBoard::getScoreForUnit(IntrusivePtr<Unit> unit) {
    const int score = toScore(unit->getHealth() * unit->getRate());
    const Unit* killer = unit->getCurrentDamager();
    return killer ? toScore(static_cast<double>(score / (killer->getLevel() + 1ll) * kKillScoreFactor)) : score;
}

// Collects first and acts afterwards, since preDeath() and remove() change the live list. Death is
// tested before escape, so a creep killed at the end of its route pays its bounty and costs no
// life.
void GameBoard::dispatchDeathUnits() {
    Units killed;
    Units escaped;
    for (const auto& unit : _units) {
        if (isDeathUnit(unit)) {
            killed.push_back(unit);
        } else if (unit->getMoveFinished() && unit->getType() == UnitType::Creep) {
            escaped.push_back(unit);
        }
    }

    for (const auto& unit : killed) {
        preDeath(unit);
    }
    // Walks a copy, because a unit that is alive again is erased from the dying list and goes back
    // among the live ones.
    for (const auto& unit : Units(_dyingUnits)) {
        if (unit->isAlive()) {
            getStage().onDeathCanceled(unit);
            if (std::erase(_dyingUnits, unit) > 0) {
                makeLive(unit);
            }
        }
    }
    for (const auto& unit : escaped) {
        remove(unit);
    }
}

void GameBoard::preDeath(IntrusivePtr<Unit> unit) {
    // A unit that is already dying is ignored, so its bounty is paid once per fall.
    if (!unit || unit->hasLeftBoard() || std::ranges::count(_dyingUnits, unit) > 0) {
        return;
    }
    eraseLive(unit);
    // A tower's cost is its building price, not a bounty.
    if (const auto bounty = static_cast<int>(unit->getCost()); bounty != 0 && unit->getType() != UnitType::Tower) {
        addLevelScore(bounty);
        if (isPlayerSide()) {
            QuestManager::shared().dispatch(ParamCollection{{"name", "any_earn"}, {"count", toStr(bounty)}});
            Achievements::shared().process("collect_gold", bounty);
            Achievements::shared().process("kill_enemies", 1);
        }
    }
    getStage().onDeathUnit(unit);
    dropLifetime(unit);

    unit->capture_targets({});
    unit->stop();
    unit->die();
    // If die() has already led to the unit leaving the board, it must not enter the dying list.
    if (!unit->hasLeftBoard()) {
        _dyingUnits.push_back(unit);
    }
    if (unit->getType() == UnitType::Hero) {
        event_heroDeath(*unit);
    }
}

void GameBoard::death(IntrusivePtr<Unit> unit) {
    if (!unit) {
        return;
    }
    const bool wasDying = std::ranges::count(_dyingUnits, unit) > 0;
    // After the end the score is settled: the falls still played were counted by finishGame.
    if (wasDying && !_isFinished && !_isFinishing) {
        _result.score = toScore(static_cast<double>(_result.score) + getScoreForUnit(unit));
    }
    std::erase(_heroes, unit);
    if (unit->getType() == UnitType::Tower) {
        // With the tower out of the live list, removeTower() announces no sale and only gives back
        // what the tower held.
        eraseLive(unit);
        removeTower(unit, false);
    } else if (wasDying) {
        takeOff(*unit);
    }
    writeGameScore(_result.score);
}

void GameBoard::settleScoreOfDyingUnits() {
    for (const IntrusivePtr<Unit>& unit : _dyingUnits) {
        _result.score = toScore(static_cast<double>(_result.score) + getScoreForUnit(unit));
    }
    writeGameScore(_result.score);
}

void GameBoard::remove(IntrusivePtr<Unit> unit) {
    if (!unit || unit->hasLeftBoard()) {
        return;
    }
    eraseLive(unit);
    if (unit->getLifeCost() > 0) {
        AudioEngine::shared().playEffect("##sound_gameplayerdamage##");
        if (isPlayerSide()) {
            Achievements::shared().process("skip_enemies", 1);
        }
        subHealth(unit->getLifeCost());
        getStage().onReachedGate(*unit);
    }
    // Live units that still aim at this one let go before it is taken off.
    if (!unit->getTargetFor().empty()) {
        forEachUnit([&unit](Unit& shooter) {
            if (unit->isTargetFor(&shooter)) {
                shooter.capture_targets({});
            }
        });
    }
    takeOff(*unit);
}

// One kill can count for several quests: with hangar_gun_1 set, a "robot" kill tells robot_tesla,
// ironhand and robot. The survival quest and the count of creeps need no killer.
void GameBoard::onKill(Unit* killer, Unit* victim) {
    if (killer) {
        // A bullet only carries its shooter's hit: the kill is the shooter's, and quests count kills by its card.
        if (const auto* bullet = dynamic_cast<const Bullet*>(killer); bullet && bullet->getShooter()) {
            killer = bullet->getShooter();
        }
        const std::string& card = killer->getCardName();
        if (card == "ironhand" || card == "robot") {
            if (UserData::shared().get<bool>("hangar_gun_1")) {
                tellQuests("robot_tesla");
            }
            tellQuests("ironhand");
        }
        // The ironhand's kill has just been told under its name.
        if (card != "ironhand") {
            tellQuests(card);
        }
    }
    if (getGameMode() == GameMode::Survival) {
        tellQuests("mode_survival_other");
    }
    if (victim && victim->getType() == UnitType::Creep) {
        ++_result.creepsKilled;
    }
}

void GameBoard::event_heroDeath(const Unit& hero) const {
    analytics::gameplay::hero_death("hero", hero.getCardName(), _level.toString(LevelDescriptor::ZeroBased, '.'),
                                    getLevelTime(), toStr(getGameMode()));
}
