/*
 * Turns frame time into at most one action a second for a battle that plays itself. update() tries
 * the steps in a fixed order, wave, tower card, ability card, upgrade, and stops at the first that
 * reports success. The card steps pick at random first and check afterwards, so an unlucky pick
 * falls through to the next step instead of being drawn again. Cards are played through the HUD,
 * while upgrades are paid for straight from the gear score.
 */
#include "battle/hud/AutoGameplay.h"

#include "battle/board/GameBoard.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/TowerPrices.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "engine/base/Random.h"
#include "playerdata/ScoreCounter.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Elements.h"

#include <algorithm>

namespace {

constexpr float kSecondsPerAction = 1;
// A wave is called when its icon has lived for the countdown divided by this.
constexpr float kCountdownDivisor = 2.5f;

int getGears() {
    return ScoreCounter::shared().getMoney(kScore::Gear);
}

bool isAffordable(const Card& card) {
    return card.getParameter<int>("cost") <= getGears();
}

// The items must not be empty.
template <class Items>
const auto& pickFrom(const Items& items) {
    // An empty container would mean a remainder by zero. The result is a reference into the
    // container, so it lasts no longer than that does.
    return *std::next(items.begin(), engine::plainRandom() % std::ssize(items));
}

} // namespace

AutoGameplay::AutoGameplay(GameBoard* board) : _board(board) {
    load();
}

void AutoGameplay::load() {
    const xmlLoader::Document document = xmlLoader::loadDoc("ini/gamescene/autoplay.xml");
    forEachElement(document->document_element().child("towers"), [this](pugi::xml_node tower) {
        // A name listed twice keeps its last weight. A missing weight reads as 0, which
        // pickTower() raises to 1.
        _towerWeights[tower.attribute("name").as_string()] = tower.attribute("weight").as_int();
    });
}

void AutoGameplay::update(float dt) {
    _time += dt;
    if (_time < kSecondsPerAction) {
        return;
    }
    // The remainder is carried over, so the pace doesn't drift: 0.95 s plus a frame of 0.1 s acts
    // and leaves 0.05 s. A frame of several seconds still acts once, and the frames after it work
    // off the rest.
    _time -= kSecondsPerAction;
    if (!startWave() && !buildRandomTower()) {
        upgradeRandomTower();
    }
}

GameInterface* AutoGameplay::getInterface() const {
    return _board->getGameLayer() ? _board->getGameLayer()->getInterface() : nullptr;
}

bool AutoGameplay::startWave() {
    auto* icon = getInterface() ? getInterface()->getChild<WaveIcon>("waveicon") : nullptr;
    // Before the game has started the icon is called at once. Later it must have lived past its
    // share of the countdown: with a duration of 20 s, more than 20 / 2.5 = 8 s.
    if (!icon || (_board->isGameStarted() && icon->getElapsed() <= icon->getDuration() / kCountdownDivisor)) {
        return false;
    }
    icon->on_click(nullptr);
    return true;
}

bool AutoGameplay::buildRandomTower() {
    GameInterface* hud = getInterface();
    return hud && (playTower(*hud) || playAbility(*hud));
}

// Any tower of the deck but the last one built, unless it is the only one.
const Card* AutoGameplay::pickTower() const {
    const CardsController::CardList deck = CardsController::shared().getDeck(Card::Type::Tower);
    std::vector<const Card*> lots;
    for (const auto& [name, card] : deck) {
        if (name != _lastTower || deck.size() == 1) {
            const auto weight = _towerWeights.find(name);
            // A card goes in once per point of weight, so weights 3 and 1 make four lots and a 75%
            // chance for the first. The floor of 1 keeps unlisted towers and those with weight 0
            // in the draw.
            lots.insert(lots.end(), weight != _towerWeights.end() ? std::max(weight->second, 1) : 1, &card);
        }
    }
    return lots.empty() ? nullptr : pickFrom(lots);
}

bool AutoGameplay::playTower(GameInterface& hud) {
    const auto& places = hud.getGameLayer()->getTowerPlaces();
    const Card* card = places.empty() ? nullptr : pickTower();
    if (!card) {
        return false;
    }
    // The counted pointer keeps the place alive while the tower is being built on it.
    const IntrusivePtr<TowerPlace> place = pickFrom(places);
    const CardsStack* stack = hud.getAbilityCard(card->name);
    if (!place->getActive() || !isAffordable(*card) || !stack || stack->getCardsCount() < 1) {
        return false;
    }
    // The card isn't consumed here because decCard() below takes the copy; passing true as well
    // would use up two.
    hud.finishCreateUnit(card, place->getPosition(), false);
    hud.decCard(card->name);
    _lastTower = card->name;
    return true;
}

bool AutoGameplay::playAbility(GameInterface& hud) {
    const CardsController::CardList abilities = CardsController::shared().getDeck(Card::Type::Ability);
    if (abilities.empty()) {
        return false;
    }
    const Card& card = pickFrom(abilities).second;
    const CardsStack* stack = hud.getAbilityCard(card.name);
    // Such a card would leave the battle waiting for the player to draw a route.
    if (card.createUnitByTap || !isAffordable(card) || !stack || stack->isProgress()) {
        return false;
    }
    std::vector<engine::Vec2> targets;
    for (const IntrusivePtr<Unit>& unit : _board->getUnits()) {
        if (unit->getType() == UnitType::Creep) {
            targets.push_back(unit->getPosition());
        }
    }
    // Abilities are aimed at the spot of a random creep, so without creeps the card is kept.
    if (targets.empty()) {
        return false;
    }
    hud.finishCreateUnit(&card, pickFrom(targets), false);
    hud.decCard(card.name);
    return true;
}

bool AutoGameplay::upgradeRandomTower() {
    // Walks a copy of the list, so an upgrade that changes the board's units can't upset the loop.
    // Nothing is drawn by lot: the first tower and line that can be bought win.
    for (const IntrusivePtr<Unit>& unit : GameBoard::Units(_board->getUnits())) {
        for (std::size_t line = 0; unit->getType() == UnitType::Tower && line < unit->getCountUpgrades(); ++line) {
            if (canBuyUpgrade(*unit, line, getGears())) {
                // The price is read and paid before the upgrade, which may change what the next
                // one costs.
                ScoreCounter::shared().subMoney(kScore::Gear, getUpgradePrice(*unit, line), false, "auto_test");
                unit->upgrade(line);
                return true;
            }
        }
    }
    return false;
}
