#pragma once

#include "cards/Card.h"
#include "engine/base/Vec2.h"
#include "zb/ObServer.h"
#include "zb/Singlton.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The owner of every card, and of what the player has of them: the copies, the deck and the one timed upgrade. Each
// change made through it is on disk when the call returns; to join it with others, such as a payment, hold a
// UserData::Transaction around them.
//
// It also carries the lists through which card widgets tell whichever screen is listening of taps and drags.
class CardsController final : public Singlton<CardsController> {
public:
    // An upgrade merges this many copies of one level into one copy of the next.
    static constexpr int kCopiesToMerge = 2;
    // The highest level whose copies still merge.
    static constexpr int kHighestMergedLevel = 8;

    // Orders card names by rarity, then by name.
    struct CompareCard {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using CardList = std::map<std::string, Card&, CompareCard>;

    // What it takes to have a deck of some size.
    struct DeckSlot {
        int stars = 0;
        bool available = true;
    };

    using CardObservers = ObServer<CardsController, std::function<void(UICard* widget)>>;
    // The point is the touch's, in world space.
    using DragObservers = ObServer<CardsController, std::function<void(UICard* widget, engine::Vec2 point)>>;

    void onCreate() override;

    // Null for a name that is no card.
    Card* getCard(std::string_view name);
    // The cards of the kinds in the mask: all, the collected ones, and those marked in the deck, owned or not.
    CardList getCards(Card::Type types);
    CardList getCollection(Card::Type types);
    CardList getDeck(Card::Type types);
    // The price in gears of the cheapest tower in the deck, 0 for a deck without one.
    int getCheapestTowerInDeck();
    // Every card, by name: for look-ups that run every frame and so must not build a list.
    const std::map<std::string, Card, std::less<>>& getAllCards() const { return _cards; }

    // These three change nothing for a fake or unknown card, a short purse, or copies that are not there.
    void addToCollection(const std::string& name, int level);
    void buyCard(const std::string& name);
    void sellCards(const std::string& name, int level, int count);

    // Cards of the kinds in the mask are in the deck exactly when they are named; the others stay as they are.
    template <class Names>
    void setDeck(const Names& names, Card::Type types) {
        setDeckWhere(types, [&](const Card& card) { return std::ranges::find(names, card.name) != std::end(names); });
        saveCards();
    }
    // A screen that has called Card::setInDeck() itself calls these two, in this order.
    void processAchievementsOnChangeDeck();
    void saveCards() const;
    // Into the save store's memory only.
    void writeCards() const;

    // Keeps the macro "NAME_lvl" of a tower card at its highest level.
    void onCardUpdated(const Card* card);

    // The deck size that the player's stars have opened.
    int getMaxDeckSize() const;
    // By deck size.
    const std::map<int, DeckSlot>& getSlotsStars() const { return _deckSlots; }
    // The price in gold of one more slot.
    int getSlotForCrystal() const { return _slotForCrystal; }

    // The timed upgrade merges two copies of a level into one of the next, on the wall clock. Ask isCardUpgrading()
    // first: it is what reads the saved record.
    bool isCardUpgrading();
    // In seconds; 0 for a beginner.
    float getCardUpgradeTime(int level) const;
    // Replaces the running upgrade; without two copies, by none. The copies stay until applyCardUpgrade().
    void setCardToUpgrade(const std::string& name, int level, int seconds);
    // The level and the name.
    std::pair<int, std::string> getCardToUpgrade() const { return {_upgrade.level, _upgrade.cardName}; }
    int getSecondsToCardUpgrade() const;
    void setCardToUpgradeTimeToNow();
    void decSecondsToCardUpgrade(int seconds);
    // Collects the upgrade, whatever the time. getCardToUpgrade() then gives the new level.
    void applyCardUpgrade();
    // The copies of a level that the player holds once the running upgrade is collected: its pair no longer counts
    // at its level, and the copy that it makes counts at the next already.
    int getCopiesOnceMerged(const Card& card, int level);
    void loadCardToUpgrade();
    void saveCardToUpgrade() const;

    CardObservers cardTapObserver;
    DragObservers cardDragBeganObserver;
    DragObservers cardDragMovedObserver;
    DragObservers cardDragEndedObserver;
    // In place of the end, when the widget is disabled or covered in mid-drag: nothing was dropped.
    CardObservers cardDragCancelledObserver;

private:
    using Filter = std::function<bool(const Card&)>;

    struct Upgrade {
        std::string cardName;
        int level = 0;
        std::int64_t endMilliseconds = 0;
        bool isRunning = false;
    };

    CardList select(Card::Type types, const Filter& isWanted);
    void setDeckWhere(Card::Type types, const Filter& isInDeck);
    static void reportOnce(const std::string& key, const std::string& event);

    void loadAllCards(pugi::xml_node root);
    void loadAllCardsOverride(pugi::xml_node root);
    void loadCardFromXML(Card& card, pugi::xml_node element);
    void loadCards();
    void loadSlotsStars(pugi::xml_node root);
    void loadTimeUpgrades(pugi::xml_node root);
    void loadDefaultDecks();
    void loadDefaultBattleDeck(pugi::xml_node root);

    std::map<std::string, Card, std::less<>> _cards;
    std::map<int, DeckSlot> _deckSlots;
    int _slotForCrystal = 0;
    std::vector<float> _upgradeTimes;
    Upgrade _upgrade;
};
