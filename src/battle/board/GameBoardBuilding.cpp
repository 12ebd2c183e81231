/*
 * Puts built and summoned units on the board: towers, heroes, ability units and bonus items. Each
 * create method refuses bad requests first, then loads the unit, sets it up and hands it to
 * addUnit(). Where a price is due, canPay() is asked before the unit is loaded and pay() follows
 * after, so a unit that fails to load costs nothing. removeTower() is the way back for a tower:
 * its place, its card and, on a sale, part of its price.
 */
#include "battle/board/GameBoard.h"

#include "battle/board/UnitLoading.h"
#include "battle/heroes/Hero.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitInfo.h"
#include "battle/units/UnitUpgrader.h"
#include "battle/units/kinds/UnitDesant.h"
#include "cards/CardsController.h"
#include "meta/quests/QuestManager.h"
#include "playerdata/Achievements.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/Geometry.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/xml/Macros.h"

using engine::Vec2;

namespace {

constexpr const char* kSoundBuild = "audio/sound/Building.mp3";
constexpr const char* kSoundRefused = "##sound_failcreateunit##";
constexpr const char* kSoundHeroRefused = "audio/sound/game_select_tower.mp3";

constexpr float kDefaultTowerHealth = 100;
constexpr float kRoadReach = 100;
constexpr float kAbilitySpread = 25;

void play(const char* sound) {
    AudioEngine::shared().playEffect(sound);
}

const Card* findCard(const std::string& name) {
    return CardsController::shared().getCard(name);
}

int getCost(const Card& card) {
    return card.getParameter<int>("cost");
}

std::vector<int> parseAngles(const std::string& text) {
    std::vector<std::string_view> pieces;
    split(pieces, text);
    std::vector<int> angles;
    for (const std::string_view piece : pieces) {
        angles.push_back(strToInt(piece));
    }
    return angles;
}

// What an ability call will really place: it starts with the caller's lifetime and count, and
// applyCardLevel() overwrites only what the card's level lists. A level without an entry changes
// nothing.
struct Ability {
    // What the card's level says replaces what was asked for.
    void applyCardLevel(const std::string& name, int level) {
        const ParamCollection* params = UnitUpgrader::shared().getInfo(name).findCardLevel(level);
        if (!params) {
            return;
        }
        for (const auto& [key, value] : *params) {
            if (key == "unitcount") {
                count = strToInt(value);
            } else if (key == "lifetime") {
                lifetime = static_cast<float>(strToInt(value));
            } else if (key == "eventoncreate") {
                eventOnCreate = value;
            }
        }
    }

    float lifetime = 0;
    int count = 0;
    std::string eventOnCreate;
};

IntrusivePtr<Unit> loadAbilityUnit(const std::string& name, Vec2 position, float lifetime) {
    const xmlLoader::macros::Temporal macros{{"unit_position", toStr(position)}, {"lifetime", toStr(lifetime)}};
    return loadUnit(UnitType::Undefined, name);
}

} // namespace

bool GameBoard::isWalkable(Vec2 point) const {
    if (!_grid) {
        return true;
    }
    int row = 0;
    int column = 0;
    _grid->getCellInLocation(point, row, column);
    return _grid->isPassed(row, column);
}

Vec2 GameBoard::keepOnWalkableGround(Vec2 point) const {
    Vec2 ground = point;
    // isWalkable() is false only when there is a grid, so _grid needs no check of its own here.
    if (!isWalkable(point)) {
        _grid->findNearestPassed(point, ground);
    }
    return ground;
}

bool GameBoard::canPay(int cost) const {
    return ScoreCounter::shared().getMoney(kScore::Gear) >= cost;
}

// Takes the cost without asking whether the purse covers it, so call canPay() first. The cost also
// goes into gearsSpent, which a sale later lowers by the refund.
void GameBoard::pay(int cost, const std::string& reason) {
    ScoreCounter::shared().subMoney(kScore::Gear, cost, false, reason);
    _result.gearsSpent += cost;
    play(kSoundBuild);
    Achievements::shared().process("spend_gold", cost);
}

// Reports each new kind once per board, with the number of kinds so far in the achievement's name.
// A third different tower gives "build_towers:3"; building one of the three again inserts nothing
// and reports nothing.
void GameBoard::countKindBuilt(const std::string& collection, const std::string& name) {
    std::set<std::string>& kinds = _kindsBuilt[collection];
    if (kinds.insert(name).second && isPlayerSide()) {
        Achievements::shared().process(collection + ":" + toStr(kinds.size()), 1);
    }
}

// The other two overloads only look up the place and end here. An unknown card or a null place is
// refused in silence, a short purse with a sound. An unpaid tower skips the purse, the counters
// and the achievements.
IntrusivePtr<Unit> GameBoard::createTower(const std::string& name, TowerPlace* place, bool isPaid) {
    const Card* card = findCard(name);
    if (!card || !place) {
        return nullptr;
    }
    const int cost = getCost(*card);
    if (isPaid && !canPay(cost)) {
        play(kSoundRefused);
        return nullptr;
    }
    const IntrusivePtr<Unit> tower = buildTower(name, nullptr);
    if (!tower) {
        return nullptr;
    }

    tower->setPosition(place->getPosition());
    // A unit at zero health counts as killed for isDeathUnit(), so a tower whose data gives none
    // gets some before it goes on the board.
    if (tower->getCurrentHealth() == 0) {
        // A unit's health is capped by its default, so that has to rise too.
        if (tower->getDefaultHealth() == 0) {
            tower->setDefaultHealth(kDefaultTowerHealth);
        }
        tower->setCurrentHealth(kDefaultTowerHealth);
    }
    // Set for unpaid towers too: removeTower() works out the refund from it.
    tower->setCost(cost);
    if (!place->getTowerAngles().empty()) {
        tower->getMover().snapAnglesTo(parseAngles(place->getTowerAngles()));
    }
    addUnit(tower);

    if (isPaid) {
        pay(cost, "game:buildtower:" + name);
        ++_result.towersBuilt;
        Achievements::shared().process("build_tower", 1);
        countKindBuilt("build_towers", name);
    }
    online_onTowerWasCreated(tower, place);
    getStage().eraseTowerPlace(place);
    getStage().onCreateUnit(tower);
    return tower;
}

IntrusivePtr<Unit> GameBoard::createTower(const std::string& name, Vec2 point, bool isPaid) {
    // The local pointer keeps the place alive through the call, in which the stage erases it.
    const IntrusivePtr<TowerPlace> place = getStage().getTowerPlaceInLocation(point);
    return createTower(name, place.get(), isPaid);
}

IntrusivePtr<Unit> GameBoard::createTower(const std::string& name, bool isPaid) {
    const IntrusivePtr<TowerPlace> place = getStage().getSelectedTowerPlaces();
    return createTower(name, place.get(), isPaid);
}

// Only loads the tower and ties it to this board; position, price and addUnit() are left to the
// caller. createTower() passes null as the previous unit.
IntrusivePtr<Unit> GameBoard::buildTower(const std::string& name, Unit* previous) {
    if (!isSafeUnitName(name)) {
        return nullptr;
    }
    UserData::shared().write("build_tower", true);
    UserData::shared().save();

    getStage().loadUnitResources(name);
    const IntrusivePtr<Unit> tower = loadUnit(UnitType::Tower, name);
    if (tower) {
        tower->inheritUnit(previous);
        tower->setGameBoard(this);
    }
    return tower;
}

// The tower comes by value, so it outlives its removal from the board's lists and can still be
// read below. One that has already left is ignored, so place, card and refund are not given twice.
void GameBoard::removeTower(IntrusivePtr<Unit> tower, bool sell) {
    if (!tower || tower->hasLeftBoard()) {
        return;
    }
    const bool wasLive = eraseLive(tower);
    takeOff(*tower);

    // A tower that was already dying is not in the live list, so it brings no refund and no sale
    // is announced, while its place still comes back. The refund drops its fraction: a cost of 75
    // at a rate of 0.5 returns 37.
    if (wasLive && sell && isPlayerSide()) {
        const Card* card = findCard(tower->getCardName());
        const float share = card ? card->getParameter<float>("sellrate") : 0;
        const auto refund = static_cast<int>(static_cast<float>(tower->getCost()) * share);
        ScoreCounter::shared().addMoney(kScore::Gear, refund, false, "");
        _result.gearsSpent -= refund;
        Achievements::shared().process("collect_gold", refund);
        Achievements::shared().process("sell_tower", 1);
    }
    if (wasLive) {
        online_onTowerWasSelled(tower);
    }
    getStage().addTowerPlace({.position = tower->getPosition(), .isActive = true, .towerAngles = {}});
    if (isPlayerSide()) {
        getStage().returnCard(tower->getName());
    }
}

bool GameBoard::isTowerPlace(Vec2 point) const {
    return getStage().getTowerPlaceInLocation(point) != nullptr;
}

IntrusivePtr<Hero> GameBoard::createHero(const std::string& name, Vec2 position, int level,
                                         const std::vector<unsigned>& skills) {
    const Card* card = findCard(name);
    if (!card || !isSafeUnitName(name)) {
        return nullptr;
    }
    getStage().loadUnitResources(name);
    const int cost = getCost(*card);
    if (!canPay(cost)) {
        play(kSoundHeroRefused);
        return nullptr;
    }
    // A loaded unit that is no Hero casts to null and is dropped before anything is paid.
    const IntrusivePtr<Hero> hero = engine::dynamicCast<Hero>(loadUnit(UnitType::Hero, name));
    if (!hero) {
        return nullptr;
    }
    pay(cost, "game:ability:" + name);

    hero->setGameBoard(this);
    hero->initSkills(skills, level);
    hero->setPosition(position);
    hero->handleUnitSpawn();
    addUnit(hero);
    _heroes.push_back(hero);
    getStage().onCreateUnit(hero);
    return hero;
}

// Places up to the asked number of units for one price. With a count of three it tries three
// points around the position; if one lies off the road, the other two stay and the full price is
// paid once. Only when none could be placed is the call refused, with nothing paid.
IntrusivePtr<Unit> GameBoard::createActiveSkillUnit(const std::string& name, Vec2 position, float lifetime, int count) {
    if (!isSafeUnitName(name)) {
        return nullptr;
    }
    getStage().loadUnitResources(name);

    const Card* card = findCard(name);
    const int cost = card ? getCost(*card) : 0;
    if (card && !canPay(cost)) {
        play(kSoundRefused);
        return nullptr;
    }
    Ability ability{lifetime, count, {}};
    ability.applyCardLevel(name, card ? card->getMaxCollectedLevel() : 0);
    // A name without a card is free and bound to the road; a card may lift that by its target.
    const bool needsRoad = !card || card->target == Card::Target::Road;

    IntrusivePtr<Unit> last;
    for (int i = 0; i < ability.count; ++i) {
        const Vec2 point = ability.count == 1 ? position : getRandPointInPlace(position, kAbilitySpread);
        if (needsRoad && !checkPointOnRoute(getCreepsRoutes(), point, kRoadReach, UnitLayer::Any)) {
            continue;
        }
        // Only the loaded object shows whether it is a guard, so the ground is checked after
        // loading.
        if (const IntrusivePtr<Unit> unit = loadAbilityUnit(name, point, ability.lifetime)) {
            // A sea route is a road too, but guards walk the ground: none is put on water or a cliff.
            if (engine::dynamicCast<UnitDesant>(unit) && !isWalkable(point)) {
                continue;
            }
            unit->setGameBoard(this);
            unit->setPosition(point);
            addUnit(unit);
            addDesant(unit, ability.lifetime);
            if (!ability.eventOnCreate.empty()) {
                unit->runEvent(ability.eventOnCreate);
            }
            last = unit;
        }
    }
    if (!last) {
        play(kSoundRefused);
        return nullptr;
    }

    pay(cost, "game:ability:" + name);
    countKindBuilt("build_ability", name);
    online_onSkillWasUsed(last, position);
    getStage().onCreateUnit(last);
    return last;
}

// Free of charge. The item must lie near a route of its own layer, which is read from its info
// before the unit is loaded.
IntrusivePtr<Unit> GameBoard::createBonusItem(Vec2 position, const std::string& name) {
    if (!isSafeUnitName(name) ||
        !checkPointOnRoute(getCreepsRoutes(), position, kRoadReach, UnitInfo::shared().info(name).unitLayer)) {
        return nullptr;
    }
    const IntrusivePtr<Unit> item = loadUnit(UnitType::Undefined, name);
    if (!item) {
        return nullptr;
    }
    item->setPosition(position);
    addUnit(item);
    online_onBonusItemWasUsed(name, position);
    if (isPlayerSide()) {
        QuestManager::shared().dispatch(ParamCollection{{"name", "create_bonus_item"}, {"unit", name}});
    }
    return item;
}
