// The card files, and the collection's form in the save.

#include "cards/CardsController.h"
#include "engine/base/Files.h"
#include "playerdata/UserData.h"
#include "zb/text/Strings.h"
#include "zb/xml/Elements.h"
#include "zb/xml/XmlLoader.h"

#include <cmath>

namespace {

constexpr char kCardsFile[] = "ini/cards/cards.xml";
constexpr char kOverrideFile[] = "ini/cards/cards_override.xml";
constexpr char kDefaultDecksFile[] = "ini/cards/default_decks.xml";

constexpr char kCollectionKey[] = "cards_collection";
constexpr char kDefaultDecksAppliedKey[] = "CardsController_loadDefaultDecks_ignore";
constexpr char kBattleDeckAppliedKey[] = "default_battle_deck_setted";

constexpr int kDefaultCost = 10;
// No sound save holds a larger level or count, and a float still holds it exactly.
constexpr float kLargestSavedNumber = 1 << 24;

std::vector<std::string> splitList(std::string_view text, char separator = ',') {
    std::vector<std::string> pieces;
    split(pieces, text, separator);
    return pieces;
}

// Reads "2.00x3.00" as three copies of level 2, and passes over nonsense.
void readCopies(Card::Copies& copies, std::string_view field) {
    // The numbers are saved as floats and rounded back. The range is checked before the casts,
    // because converting a float that does not fit an int is undefined; NaN fails the comparisons
    // too. A count of 0 is accepted, and a level that comes twice keeps the later count.
    const engine::Vec2 pair = strToPoint(field);
    const float level = std::round(pair.x);
    const float count = std::round(pair.y);
    if (level >= 1 && level <= kLargestSavedNumber && count >= 0 && count <= kLargestSavedNumber) {
        copies[static_cast<int>(level)] = static_cast<int>(count);
    }
}

} // namespace

// The order matters: the save is matched by name against cards that the main file has already
// created, the deck can be tested for emptiness once the save is in, and the overrides follow the
// save. The transaction joins the writes made on the way.
void CardsController::onCreate() {
    const UserData::Transaction transaction;
    const xmlLoader::Document document = xmlLoader::loadDoc(kCardsFile);
    const pugi::xml_node root = document->document_element();
    loadAllCards(root);
    loadCards();
    loadSlotsStars(root);
    loadTimeUpgrades(root);
    if (getDeck(Card::kCollectibleTypes).empty()) {
        loadDefaultDecks();
    }
    if (engine::files().exists(kOverrideFile)) {
        const xmlLoader::Document overrides = xmlLoader::loadDoc(kOverrideFile);
        loadAllCardsOverride(overrides->document_element());
        loadSlotsStars(overrides->document_element());
    }
    // Comes after the default decks, so for the battle types this deck has the last word when it
    // is applied.
    loadDefaultBattleDeck(root);
}

void CardsController::loadAllCards(pugi::xml_node root) {
    forEachElement(root.child("cards"), [this](pugi::xml_node element) {
        const auto type = strTo<Card::Type>(element.name());
        const std::string name = element.attribute("name").as_string();
        const auto target =
            strTo<Card::Target>(element.attribute("target").as_string(type == Card::Type::Tower ? "tower_place" : ""));
        // A name that occurs twice keeps the type, rarity, target and fake mark of its first
        // element, while the second still passes through loadCardFromXML() and changes the rest.
        const auto [entry, isNew] = _cards.try_emplace(name, type, name, element.attribute("rarity").as_int(), target,
                                                       element.attribute("fake").as_bool());
        loadCardFromXML(entry->second, element);
    });
}

void CardsController::loadAllCardsOverride(pugi::xml_node root) {
    forEachElement(root.child("cards"), [this](pugi::xml_node element) {
        // An override changes cards that exist; an unknown name is skipped, and type, rarity,
        // target and the fake mark are not read here.
        if (Card* card = getCard(element.attribute("name").as_string())) {
            loadCardFromXML(*card, element);
        }
    });
}

void CardsController::loadCardFromXML(Card& card, pugi::xml_node element) {
    card.params.parse(element.attribute("paramcollection").as_string());
    xmlLoader::load_paramcollection(card.params, element.child("paramcollection"));
    card.setCost(element.attribute("cost").as_int(kDefaultCost));
    // From here to the priority, a missing attribute keeps the card's present value, so an
    // override element may leave it out.
    card.createUnitByTap = element.attribute("createUnitByTap").as_bool(card.createUnitByTap);
    card.thrownAtRaiders = element.attribute("thrownAtRaiders").as_bool(card.thrownAtRaiders);
    card.afterGameLevel = element.attribute("after_game_level").as_int(card.afterGameLevel);
    card.availabled = element.attribute("availabled").as_bool(card.availabled);
    card.early = element.attribute("early").as_bool(card.early);
    card.priority = element.attribute("priority").as_int(card.priority);
    card.setCustomBackground(element.attribute("background").as_string());
    // The override file comes after the save, whose copies must stay.
    if (card.early && !card.isCollected()) {
        card.collect(1, 1);
    }
    onCardUpdated(&card);
}

void CardsController::loadCards() {
    for (const std::string& piece : splitList(UserData::shared().get_string(kCollectionKey))) {
        const std::vector<std::string> fields = splitList(piece, '|');
        // A piece without at least a name and a deck mark is skipped, and so is a name that is no
        // card. writeCards() goes through the known cards, so the next write drops such a record.
        Card* card = fields.size() >= 2 ? getCard(fields[0]) : nullptr;
        if (!card) {
            continue;
        }
        // The record replaces the copy that an early card got while the files were read. Without
        // this, a save holding one copy of level 2 would come back with an extra one of level 1.
        // It stands before the test for fakes, so that a fake with a record ends up with no
        // copies.
        card->getCollected().clear();
        if (card->getIsFake()) {
            continue;
        }
        for (std::size_t index = 2; index < fields.size(); ++index) {
            readCopies(card->getCollected(), fields[index]);
        }
        // The copies must be in by now, as the macro is set from the highest level among them.
        onCardUpdated(card);
        // Selling the last copies takes a card out of the deck; a save from before that rule may still hold one.
        const bool soldOut = card->isCollected() && card->getCollectedCount(true) == 0;
        // A card that was never collected is not sold out and keeps its saved mark, since a deck
        // may name cards that the player does not own.
        card->setInDeck(strToBool(fields[1]) && !soldOut);
    }
}

void CardsController::saveCards() const {
    writeCards();
    UserData::shared().save();
}

// A card with three copies of level 1 and one of level 2 becomes its name, its deck mark,
// "1.00x3.00" and "2.00x1.00", joined by "|"; commas part the cards. loadCards() splits on the
// same two signs, so a card name must contain neither.
void CardsController::writeCards() const {
    std::string text;
    for (const auto& [name, card] : _cards) {
        text += (text.empty() ? "" : ",") + name + "|" + toStr(card.isInDeck());
        for (const auto& [level, count] : card.getCollected()) {
            text += "|" + pointToStr({static_cast<float>(level), static_cast<float>(count)});
        }
    }
    UserData::shared().write_string(kCollectionKey, text);
}

void CardsController::loadSlotsStars(pugi::xml_node root) {
    forEachElement(root.child("slots"), [this](pugi::xml_node element) {
        if (element.name() == std::string_view("slot_a_crystal")) {
            _slotForCrystal = element.attribute("cost").as_int();
        } else {
            // Keyed by deck size, so when the override file is read, its entry replaces the one of
            // the same size and the others stay. A missing "stars" reads as 0.
            _deckSlots[element.attribute("slots").as_int()] = {element.attribute("stars").as_int(),
                                                               element.attribute("available").as_bool(true)};
        }
    });
}

void CardsController::loadTimeUpgrades(pugi::xml_node root) {
    for (const pugi::xml_node entry : root.child("upgradetime")) {
        // Appends, so running this twice would leave the list with each time in it twice.
        _upgradeTimes.push_back(entry.text().as_float());
    }
}

void CardsController::loadDefaultDecks() {
    UserData& store = UserData::shared();
    if (store.get<bool>(kDefaultDecksAppliedKey)) {
        return;
    }
    // The mark stays in the save, so a player who later empties the deck does not get the defaults
    // back at the next start.
    store.write(kDefaultDecksAppliedKey, true);
    const xmlLoader::Document document = xmlLoader::loadDoc(kDefaultDecksFile);
    forEachElement(document->document_element(), [this](pugi::xml_node deck) {
        Card::Type types{};
        for (const std::string& type : splitList(deck.attribute("types").as_string())) {
            types = types | strTo<Card::Type>(type);
        }
        // Cards of these types that are not named leave the deck, so if two elements share a type,
        // the later one decides it.
        setDeck(splitList(deck.attribute("cards").as_string()), types);
    });
}

void CardsController::loadDefaultBattleDeck(pugi::xml_node root) {
    UserData& store = UserData::shared();
    const pugi::xml_node deck = root.child("default_battle_deck");
    // Unlike the default decks, this one does not ask whether the deck is empty: it replaces the
    // player's battle cards, once. While the file has no such element the mark stays unset, so a
    // deck added to it later is still applied.
    if (deck && !store.get<bool>(kBattleDeckAppliedKey)) {
        setDeck(splitList(deck.attribute("cards").as_string()), Card::kBattleTypes);
        store.write(kBattleDeckAppliedKey, true);
    }
}
