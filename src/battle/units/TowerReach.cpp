/*
 * Sorts towers into those that do something and those that do not, and puts the result into words.
 * A test on the unit's and the card's data is run over a list of cards, which gives a Split in
 * priority order; nameTowers() decides which half of it to name, and the phrase functions fit that
 * into a translated line. The player's collection, the whole game and a battle's hand differ only
 * in the list they start from.
 */
#include "battle/units/TowerReach.h"

#include "battle/units/UnitInfo.h"
#include "battle/units/UnitUpgrader.h"
#include "cards/CardsController.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <functional>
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
            // The joining word is added as it stands, so its string has to bring its own spaces.
            text += index + 1 == towers.size() ? Language::shared().string("list_and") : std::string(", ");
        }
        text += Language::shared().string(towers[index] + "_name");
    }
    return text;
}

// The set drops a card that the comparison ranks equal to one already in it, so the comparison
// must tell cards apart. The pointers lead into `cards`, which has to outlive them.
std::vector<const Card*> byPriority(const CardsController::CardList& cards) {
    std::set<const Card*, Card::CompareCardPriority> sorted;
    for (const auto& [name, card] : cards) {
        if (!card.getIsFake()) {
            sorted.insert(&card);
        }
    }
    return {sorted.begin(), sorted.end()};
}

using TowerTest = std::function<bool(const std::string&)>;

Split split(const CardsController::CardList& towers, const TowerTest& does) {
    Split result;
    for (const Card* card : byPriority(towers)) {
        (does(card->name) ? result.reaching : result.missing).push_back(card->name);
    }
    return result;
}

// Cards with a collected count of 0 are not owned. If none of the rest passes, the test runs again
// over all the game's towers, and `missing` is emptied because it would no longer speak of the
// player's own.
Split ownTowersThat(const TowerTest& does) {
    CardsController& cards = CardsController::shared();
    CardsController::CardList owned = cards.getCollection(Card::Type::Tower);
    std::erase_if(owned, [](const auto& entry) { return entry.second.getCollectedCount(true) == 0; });
    Split own = split(owned, does);
    if (own.reaching.empty()) {
        own = split(cards.getCards(Card::Type::Tower), does);
        own.missing.clear();
        own.owned = false;
    }
    return own;
}

// Null means that the tower hurts nobody: it has no first card level, or that level gives no
// damage. Both public tests ask this first, so a tower without damage fails them whatever its
// targets or armour values say.
const ParamCollection* firstCardLevel(const std::string& tower) {
    const ParamCollection* level = UnitUpgrader::shared().getInfo(tower).findCardLevel(1);
    return level && !level->get("damage").empty() ? level : nullptr;
}

} // namespace

bool reaches(const std::string& tower, UnitLayer layer) {
    // The targets and the layer are bit masks, and one shared bit is enough.
    return firstCardLevel(tower) &&
           (static_cast<int>(UnitInfo::shared().info(tower).allowTargets) & static_cast<int>(layer)) != 0;
}

// As a hit reads it: the tower's own sheet, or its card's first level where that sets it.
bool piercesArmour(const std::string& tower) {
    const ParamCollection* level = firstCardLevel(tower);
    return level &&
           (UnitInfo::shared().info(tower).armorPenetrate > 0 || strTo<float>(level->get("armorPenetrate")) > 0);
}

Split ownTowers(UnitLayer layer) {
    return ownTowersThat([layer](const std::string& tower) { return reaches(tower, layer); });
}

Split ownArmourPiercers() {
    return ownTowersThat(piercesArmour);
}

// With 6 that do and 2 that do not, the 2 are named and `allBut` is set. With 4 and 1 the 4 are
// named, as 4 is not past the limit; with 5 and 5 it is again those that do, as the misses are not
// fewer.
Named nameTowers(const Split& towers) {
    // A long list reads better as the few towers left out, and as none at all when every tower reaches; the game's
    // towers that the player has yet to win are not "all his".
    const bool namesMisses =
        towers.owned && towers.reaching.size() > kMostNamed && towers.missing.size() < towers.reaching.size();
    if (namesMisses && towers.missing.empty()) {
        return {.towers = {}, .allBut = false, .all = true};
    }
    return {.towers = joinNames(namesMisses ? towers.missing : towers.reaching),
            .allBut = namesMisses,
            .owned = towers.owned};
}

Named nameOwnTowers(UnitLayer layer) {
    return nameTowers(ownTowers(layer));
}

// Does not look at `owned`, so a caller whose split may hold the game's towers has to check that
// first, as ownTowersPhrase() does.
std::string towersPhrase(const Split& towers) {
    const Named named = nameTowers(towers);
    if (named.all) {
        return Language::shared().string("towers_all");
    }
    if (!named.allBut) {
        return named.towers;
    }
    // Needs a name: an unnamed object would be gone before parse() runs.
    const xmlLoader::macros::Temporal macros{{"towers", named.towers}};
    return xmlLoader::macros::parse(Language::shared().string("towers_all_but"));
}

std::string noneOwnedPhrase(const Named& towers) {
    // Where no tower of the game does either, there is none to win.
    if (towers.towers.empty()) {
        return Language::shared().string("towers_none_yet");
    }
    const xmlLoader::macros::Temporal macros{{"towers", towers.towers}};
    return xmlLoader::macros::parse(Language::shared().string("towers_none"));
}

std::string ownTowersPhrase(UnitLayer layer) {
    const Split towers = ownTowers(layer);
    return towers.owned ? towersPhrase(towers) : noneOwnedPhrase(nameTowers(towers));
}

// Starts from all the game's towers, so the collection plays no part. Names in the hand that are
// not towers match nothing, and one held twice is listed once.
Split handTowers(const std::vector<std::string>& hand, UnitLayer layer) {
    CardsController::CardList towers = CardsController::shared().getCards(Card::Type::Tower);
    std::erase_if(towers, [&hand](const auto& entry) { return std::ranges::count(hand, entry.first) == 0; });
    return split(towers, [layer](const std::string& tower) { return reaches(tower, layer); });
}

std::string handTowersPhrase(const std::vector<std::string>& hand, UnitLayer layer) {
    const Split towers = handTowers(hand, layer);
    return towers.reaching.empty() ? Language::shared().string("towers_none_in_hand") : towersPhrase(towers);
}

} // namespace tower_reach
