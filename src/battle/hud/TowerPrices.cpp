/*
 * Takes a tower's upgrade and selling prices from its card, and tests a purchase against the gears
 * held.
 */
#include "battle/hud/TowerPrices.h"

#include "battle/units/Unit.h"
#include "cards/CardsController.h"
#include "zb/text/Strings.h"

int getUpgradePrice(const Unit& tower, std::size_t line) {
    const Card* card = CardsController::shared().getCard(tower.getCardName());
    return card ? card->getParameter<int>(formatText("cost_upgrade%d%d", line, tower.getCurrentUpgradeLevel(line))) : 0;
}

int getSellPrice(const Unit& tower) {
    const Card* card = CardsController::shared().getCard(tower.getCardName());
    // The cast drops the fraction: a cost of 75 at a rate of 0.5 fetches 37.
    return card ? static_cast<int>(static_cast<float>(tower.getCost()) * card->getParameter<float>("sellrate")) : 0;
}

bool canBuyUpgrade(const Unit& tower, std::size_t line, int gears) {
    return tower.isCanUpgrade(line) && tower.isUpgradeAvailabled(line) && gears >= getUpgradePrice(tower, line);
}
