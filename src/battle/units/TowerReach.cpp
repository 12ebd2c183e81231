#include "battle/units/TowerReach.h"

#include "battle/units/UnitInfo.h"
#include "battle/units/UnitUpgrader.h"
#include "cards/CardsController.h"

#include <algorithm>
#include <set>

namespace tower_reach {

namespace {

std::vector<const Card*> byPriority(const CardsController::CardList& cards) {
    std::set<const Card*, Card::CompareCardPriority> sorted;
    for (const auto& [name, card] : cards) {
        if (!card.getIsFake()) {
            sorted.insert(&card);
        }
    }
    return {sorted.begin(), sorted.end()};
}

Split split(const CardsController::CardList& towers, UnitLayer layer) {
    Split result;
    for (const Card* card : byPriority(towers)) {
        (reaches(card->name, layer) ? result.reaching : result.missing).push_back(card->name);
    }
    return result;
}

} // namespace

bool reaches(const std::string& tower, UnitLayer layer) {
    const ParamCollection* level = UnitUpgrader::shared().getInfo(tower).findCardLevel(1);
    if (!level || level->get("damage").empty()) {
        return false;
    }
    return (static_cast<int>(UnitInfo::shared().info(tower).allowTargets) & static_cast<int>(layer)) != 0;
}

Split ownTowers(UnitLayer layer) {
    CardsController& cards = CardsController::shared();
    CardsController::CardList owned = cards.getCollection(Card::Type::Tower);
    std::erase_if(owned, [](const auto& entry) { return entry.second.getCollectedCount(true) == 0; });
    Split own = split(owned, layer);
    if (own.reaching.empty()) {
        own = split(cards.getCards(Card::Type::Tower), layer);
        own.missing.clear();
    }
    return own;
}

} // namespace tower_reach
