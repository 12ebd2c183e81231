#pragma once

#include "cards/screens/DeckController.h"
#include "platform/RewardedVideo.h"
#include "zb/ObServer.h"
#include "zb/ui/BlurredLayer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class GameScene;
class Text;

// The choice of the deck before a battle, over the loaded board. The player drags cards in and out of the deck, reads
// a card's details with a tap, may ask the scout about the level, and may open one more slot for this battle with a
// video or with gold. "start" closes it once the deck holds a card; "cancel" closes it and the level with it.
//
// Slots beyond those that the stars open carry locks, from the right: stars, then the video's, then the gold's.
class DeckSelector final : public BlurredLayer {
public:
    ENGINE_CREATE(DeckSelector)

    using BlurredLayer::init;
    bool init(GameScene* scene);
    void onEnter() override;
    void onExit() override;
    void disappearance() override;

    // Adds "cancel", "level_summary", "hangar", "start" and the slot description's "deck_slot_for_gold".
    MenuCallback get_callback_by_description(const std::string& description) override;

    // True until "start" passes its checks; the back key leaves it so.
    bool isCanceled() const { return _isCanceled; }

    // The deck controller's add-to-deck hook.
    void addCardToDeck(const IntrusivePtr<UICard>& widget);
    void onCardTapped(UICard* widget);

    void arrangeLocks();
    // An empty well of the collection says what the wells hold, so that it does not read as a blank box; when several
    // are empty, only one says it. A well with cards shows only them, under its name.
    void showEmptyWells();
    // Names the first hero card left out of the deck in the macro "shelf_hero_card", for a page that shows where it
    // waits; without one the macro is not there, and the page does not open.
    void nameWaitingHero() const;
    // Each card says what it does in the battle, as UICard::showUseInBattle does: a tower card how many towers it
    // builds, a hero card how many of its heroes it calls at a time (one: a hero who falls gives the card back to the
    // hand, to be called again), and an ability card that it is played again once it has recharged, where "1 owned"
    // beside "Builds 3" read as a single throw.
    void showUseInBattleOnCards() const;
    // The note in the deck's heading place, the most pressing first: a merge that makes a better copy of a card of
    // the deck's kinds, still merging or waiting to be collected (the deck shows the card at its best level, and the
    // merged copy counts only once collected); else the cards that an extra slot of the last battle held, put out of
    // the deck as the slot ended; else the cards won since the player last looked at his collection that waited
    // outside the deck as it opened; else, while the deck has a free slot, the cards that could fill it. A merge and
    // the cards share the note. Cards dragged into the deck are no longer named. Cards go into a free slot, and into
    // a full deck only by a swap: the note says which the player can do.
    void showDeckNote();
    // Says under the start button that a slot stands empty, while a card outside the deck could fill it.
    void showEmptySlotNote();
    // A card dropped on a locked slot of a full deck goes back; the lock answers as every refusal does, with the
    // refusal's sound and a shake of its padlock, and the deck's note says for a while what opens the slot.
    void refuseDropOnLock(engine::Vec2 worldPoint);
    void showAds();
    // Asks first, with the price, in the description that a card pack's purchase shows; its buy button buys the slot.
    void openSlotsForCrystal();
    void openLevelScout();
    void showMessageEmptyDeck();
    // Whether the battle deck holds a card.
    static bool checkDeck();

    DeckController* getDeckController() const { return _deckController.get(); }
    engine::Node* getVideoLock() const { return _videoLock.get(); }
    engine::Node* getGoldLock() const { return _goldLock.get(); }

private:
    enum class Lock { Stars, Video, Gold };

    void start();
    void openHangar();
    void onVideoWatched();
    void buySlotForGold();
    IntrusivePtr<engine::Node> loadLock(Lock kind);
    // A slot of the deck row, in this layer's space.
    engine::Vec2 toOwnSpace(engine::Vec2 slot) const;
    // The level's indices from 0 joined by ".", and its mode, for analytics.
    void reportUnlock(const std::string& how) const;
    // One more slot for this battle, by video or gold: the note under the deck, which may have said that a card can go
    // in only by a swap, is read again.
    void openOneMoreSlot();
    // The cards that the note speaks of, in the collection's order, and the texts for one and for several.
    struct CardsOutside {
        std::vector<std::string> names;
        const char* one = nullptr;
        const char* several = nullptr;
        // Cards won and not met before, which the note calls new.
        bool isNews = false;
    };
    // Brief, for a note that shares its lines with a merge.
    CardsOutside findCardsOutside(bool brief) const;
    bool hasFreeSlot() const;
    // The card that a hint's hand presses on this screen, whose bubble then names it; empty while none does.
    static std::string findHintedCard();
    // Names at most `mostNamed` of the cards, and counts the rest.
    std::string describeCardsOutside(std::size_t mostNamed, bool brief) const;
    void markToldAsNew(const CardsOutside& told);
    // Wraps a note of the screen into even lines within the width that its layout gives it.
    void wrapNote(Text& note) const;
    // The row of the well under the point, in world space, or empty: the wheel turns only the well under the pointer.
    std::string findWellUnder(engine::Vec2 point);
    // A well's "scroll:PLACE:SHARE", with the arrows "scroll_PLACE_left" and "scroll_PLACE_right" of its row.
    void applyScroll(const std::string& description);
    // Each well's arrows, only where its row goes on past its edge.
    void showScrollArrows();

    GameScene* _scene = nullptr;
    IntrusivePtr<DeckController> _deckController;
    IntrusivePtr<engine::Node> _videoLock;
    IntrusivePtr<engine::Node> _goldLock;
    // Each lock built, with its padlock and the line that says what opens its slot.
    struct LockedSlot {
        IntrusivePtr<engine::Node> lock;
        engine::Node* padlock = nullptr;
        std::string opensBy;
    };
    std::vector<LockedSlot> _lockedSlots;
    // What opens the locked slot that a card was last dropped on, which the deck's note says for a while.
    std::string _opensLockedSlot;
    // What the layout gives each note, by name, before any was wrapped narrower.
    std::map<std::string, float, std::less<>> _noteWidths;
    // The cards that the deck lost on opening, as the slots that held them ended.
    std::vector<std::string> _putOutOfDeck;
    // The cards won since the player last looked at his collection that were outside the deck as it opened.
    std::vector<std::string> _wonOutsideDeck;
    // Those that the note calls new as it stands, which are no longer new once the player leaves with it so.
    std::set<std::string> _toldAsNew;
    // The card that a hint names, which the note leaves to the hint's bubble while it shows.
    std::string _hintedCard;
    bool _isCanceled = true;
    RewardedVideo _video;
    Subscription _onTap;
    bool _showingArrows = false;
};
