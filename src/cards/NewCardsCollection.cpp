/*
 * Keeps two sets of card names in memory and mirrors each to the user data as one comma-separated
 * string. Loading merges the saved names into the sets, while saving replaces both strings with
 * what the sets hold. The two sets are cleared apart, so a card viewed in one may still be marked
 * in the other.
 */
#include "cards/NewCardsCollection.h"

#include "cards/CardsController.h"
#include "playerdata/UserData.h"
#include "zb/text/Strings.h"

namespace {

constexpr char kCardsKey[] = "new_cards";
constexpr char kHangarCardsKey[] = "new_hangar_cards";

void readNames(std::string_view key, std::set<std::string>& names) {
    std::vector<std::string> pieces;
    split(pieces, UserData::shared().get_string(key));
    // The saved text ends in a comma, and an empty piece would otherwise count as a marked card.
    std::erase(pieces, "");
    names.insert(pieces.begin(), pieces.end());
}

void writeNames(std::string_view key, const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name + ",";
    }
    UserData::shared().write_string(key, text);
}

} // namespace

void NewCardsCollection::load() {
    readNames(kCardsKey, _newCards);
    readNames(kHangarCardsKey, _newHangarCards);
}

void NewCardsCollection::save() const {
    writeNames(kCardsKey, _newCards);
    writeNames(kHangarCardsKey, _newHangarCards);
    UserData::shared().save();
}

void NewCardsCollection::addNewCard(const std::string& name) {
    // A name still marked changes nothing, so its hangar mark, if already viewed, does not come
    // back.
    if (!_newCards.insert(name).second) {
        return;
    }
    const Card* card = CardsController::shared().getCard(name);
    if (card && card->type == Card::Type::Hangar) {
        _newHangarCards.insert(name);
    }
    save();
}

void NewCardsCollection::newCardViewed(const std::string& name) {
    _newCards.erase(name);
    save();
}

void NewCardsCollection::clearNewCards() {
    _newCards.clear();
    save();
}

void NewCardsCollection::newHangarCardViewed(const std::string& name) {
    _newHangarCards.erase(name);
    save();
}

void NewCardsCollection::clearNewHangarCards() {
    _newHangarCards.clear();
    save();
}
