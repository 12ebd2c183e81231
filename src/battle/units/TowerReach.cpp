#include "battle/units/TowerReach.h"

#include "battle/units/UnitInfo.h"
#include "battle/units/UnitUpgrader.h"
#include "cards/CardsController.h"
#include "zb/ui/Language.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <set>

namespace tower_reach {

namespace {

// Past this many towers a line names those that miss instead, if they are fewer.
constexpr std::size_t kMostNamed = 4;

// "A, B and C" in the player's language.
std::string joinNames(const std::vector<std::string>& towers) {
    std::string text;
    for (std::size_t index = 0; index < towers.size(); ++index) {
        if (index > 0) {
            text += index + 1 == towers.size() ? Language::shared().string("list_and") : std::string(", ");
        }
        text += Language::shared().string(towers[index] + "_name");
    }
    return text;
}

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

Named nameOwnTowers(UnitLayer layer) {
    const Split towers = ownTowers(layer);
    // A long list reads better as the few towers left out, and as none at all when every tower reaches.
    const bool namesMisses = towers.reaching.size() > kMostNamed && towers.missing.size() < towers.reaching.size();
    if (namesMisses && towers.missing.empty()) {
        return {.towers = {}, .allBut = false, .all = true};
    }
    return {.towers = joinNames(namesMisses ? towers.missing : towers.reaching), .allBut = namesMisses};
}

std::string ownTowersPhrase(UnitLayer layer) {
    const Named named = nameOwnTowers(layer);
    if (named.all) {
        return Language::shared().string("towers_all");
    }
    if (!named.allBut) {
        return named.towers;
    }
    const xmlLoader::macros::Temporal macros{{"towers", named.towers}};
    return xmlLoader::macros::parse(Language::shared().string("towers_all_but"));
}

} // namespace tower_reach
