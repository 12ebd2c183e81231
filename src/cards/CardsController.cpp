/*
 * Looks cards up and carries out changes to what the player has of them. The lists all come from
 * one filter over _cards and hold references into it, so a change made through a list changes the
 * card itself. Collecting, buying and selling each hold a UserData::Transaction, which joins the
 * copies, the gold and the achievements into one save.
 */
#include "cards/CardsController.h"

#include "cards/NewCardsCollection.h"
#include "playerdata/Achievements.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <tuple>

bool CardsController::CompareCard::operator()(const std::string& a, const std::string& b) const {
    const auto rarityOf = [](const std::string& name) {
        const Card* card = shared().getCard(name);
        return card ? card->rarity : 0;
    };
    // A card of rarity 1 named "z" comes before one of rarity 2 named "a", and an unknown name
    // ranks as rarity 0. The tuples refer to temporaries that live until the end of this
    // statement, so they must not be kept in variables.
    return std::forward_as_tuple(rarityOf(a), a) < std::forward_as_tuple(rarityOf(b), b);
}

// The map's transparent comparison finds a string_view without building a string. The pointer
// stays good while the map grows, since its entries do not move.
Card* CardsController::getCard(std::string_view name) {
    const auto found = _cards.find(name);
    return found != _cards.end() ? &found->second : nullptr;
}

CardsController::CardList CardsController::select(Card::Type types, const Filter& isWanted) {
    CardList list;
    for (auto& [name, card] : _cards) {
        if (intersects(card.type, types) && isWanted(card)) {
            list.emplace(name, card);
        }
    }
    return list;
}

CardsController::CardList CardsController::getCards(Card::Type types) {
    return select(types, [](const Card&) { return true; });
}

CardsController::CardList CardsController::getCollection(Card::Type types) {
    return select(types, &Card::isCollected);
}

CardsController::CardList CardsController::getDeck(Card::Type types) {
    return select(types, &Card::isInDeck);
}

// Reads the card's "cost" parameter, not the gold price of getCost(). Costs of 0 or less are
// passed over, and 0 means that none has been found yet: 0, 80 and 50 give 50.
int CardsController::getCheapestTowerInDeck() {
    int cheapest = 0;
    for (const auto& [name, card] : getDeck(Card::Type::Tower)) {
        if (const int cost = card.getParameter<int>("cost"); cost > 0) {
            cheapest = cheapest == 0 ? cost : std::min(cheapest, cost);
        }
    }
    return cheapest;
}

void CardsController::addToCollection(const std::string& name, int level) {
    Card* card = getCard(name);
    if (!card || card->getIsFake() || level < 1) {
        return;
    }
    const UserData::Transaction transaction;
    // Must be asked before collect(), after which the card would no longer count as new.
    if (!card->isCollected()) {
        NewCardsCollection::shared().addNewCard(name);
        Achievements::shared().process("collect_card_rarity:" + toStr(card->rarity), 1);
    }
    card->collect(level, 1);
    saveCards();
    onCardUpdated(card);
}

void CardsController::buyCard(const std::string& name) {
    const Card* card = getCard(name);
    ScoreCounter& scores = ScoreCounter::shared();
    // addToCollection() does not report a refusal, so its conditions are tested here first;
    // otherwise gold could be taken for nothing.
    if (!card || card->getIsFake() || scores.getMoney(kScore::Gold) < card->getCost()) {
        return;
    }
    const UserData::Transaction transaction;
    addToCollection(name, 1);
    scores.subMoney(kScore::Gold, card->getCost(), true, "buy_card");
}

void CardsController::sellCards(const std::string& name, int level, int count) {
    Card* card = getCard(name);
    // A negative count has to be refused, as it would add copies and take gold.
    if (!card || count < 1 || card->getCopies(level) < count) {
        return;
    }
    const UserData::Transaction transaction;
    ScoreCounter::shared().addMoney(kScore::Gold, count * card->getSellPrice(), true, "SellCard");
    card->collect(level, -count);
    // The last copies sold take the card out of the deck too, or the next battle would still deal it.
    if (card->getCollectedCount(true) == 0) {
        card->setInDeck(false);
    }
    saveCards();
}

void CardsController::setDeckWhere(Card::Type types, const Filter& isInDeck) {
    for (auto& [name, card] : _cards) {
        if (intersects(card.type, types)) {
            card.setInDeck(isInDeck(card));
        }
    }
    processAchievementsOnChangeDeck();
    writeCards();
}

void CardsController::processAchievementsOnChangeDeck() {
    const std::string event = "change_deck_hangar:" + toStr(getDeck(Card::Type::Hangar).size());
    reportOnce(event, event);
}

// The mark goes into the save before the achievement is processed, so a report that leads back
// here with the same key is not counted twice.
void CardsController::reportOnce(const std::string& key, const std::string& event) {
    UserData& store = UserData::shared();
    if (!store.get<bool>("ach_" + key)) {
        store.write("ach_" + key, true);
        Achievements::shared().process(event, 1);
    }
}

void CardsController::onCardUpdated(const Card* card) {
    if (card && card->type == Card::Type::Tower) {
        xmlLoader::macros::set(card->name + "_lvl", toStr(card->getMaxCollectedLevel()));
    }
}

// Slots of 4, 5 and 6 cards that ask for 0, 10 and 30 stars give 5 to a player with 12. The search
// stops at the first closed size, so a larger one beyond it does not count even if its own
// threshold is met. When none is closed, the largest is the answer.
int CardsController::getMaxDeckSize() const {
    if (_deckSlots.empty()) {
        return 0;
    }
    const int stars = ScoreCounter::shared().getMoney(kScore::Star);
    // The smallest deck is everyone's, whatever its own threshold.
    const auto firstClosed = std::find_if(std::next(_deckSlots.begin()), _deckSlots.end(), [stars](const auto& entry) {
        return entry.second.stars > stars || !entry.second.available;
    });
    return std::prev(firstClosed)->first;
}
