#pragma once

#include "zb/ui/DraggableItem.h"

#include <optional>
#include <string>

class Card;
class Text;

// A card on the screen, the type "uicard"; Card::createUICard() makes one. It does not know what a tap or a drop means:
// it runs its own event lists, and then tells the observers of CardsController.
class UICard final : public DraggableItem {
public:
    // By the cards' priority, then by name. Widgets without a card come first.
    struct CompareUICardPriority {
        bool operator()(const IntrusivePtr<UICard>& a, const IntrusivePtr<UICard>& b) const;
    };

    ENGINE_CREATE(UICard)

    // Also enables the widget, without running "enabled".
    void setCard(const Card* card);
    // Null for a widget that a layout describes itself.
    Card* getCard() const { return _card; }

    // Changing the level does not change the look.
    int getCardLevel() const { return _cardLevel; }
    void setCardLevel(int level) { _cardLevel = level; }

    // Shows the mark of a new card, and takes it away with a flourish.
    void setNewVisible() { runEvent("new_visible"); }
    void runNewAnimation() { runEvent("fireworks"); }

    // For a screen that shows each copy as a card of its own: the counter says which copy this is, of the ones that
    // are free (not on the workshop's bench), where the whole count on each would read as that many cards apiece.
    void showCopyNumber(int number, int copies);
    // For the deck before a battle, which takes each card once: the counter says what the card does there, as a tower
    // card how many towers it builds, the number that its place in the hand starts from, where the copies owned are
    // the workshop's matter and "1 owned" read as one tower. The bar of a pair to merge stays empty under it. The
    // card's own counter is kept, for showBetterCopyWaits() to put back.
    void showUseInBattle(const std::string& text);
    // While the merge of a better copy of its card is under way or waits to be collected: the band across the picture
    // names the level that is in the workshop. The band of a copy in use (in the deck, fitted to the robot) is slimmer
    // ("on_better_copy_in_use") and says that the better level waits, and its counter says what this one, at the level
    // on its shield, does meanwhile, through the text key given ("Fitted"), or keeps what it says with no key, as the
    // deck's count of what the card does in battle. A copy taken out of use again has its own counter back.
    void showBetterCopyWaits(int mergedLevel, bool inUse, const std::string& inUseKey = {});

    // Answers as a tap on the grey card does, for a control that stands for it elsewhere.
    void refuse() { onRefused(); }

    // The same card at the same level.
    bool operator==(const UICard& other) const;

protected:
    void onTap() override;
    void onDragBegan(engine::Vec2 point) override;
    void onDragMoved(engine::Vec2 point) override;
    void onDragEnded(engine::Vec2 point) override;
    void onDragCancelled() override;
    // A card of the battle's hand that its gears cannot pay says so, where a shake alone leaves the player guessing
    // why it will not go.
    void onRefused() override;

private:
    void keepOwnCounter(const Text& counter);

    Card* _card = nullptr;
    int _cardLevel = 0;
    // The counter's text as the card was made, kept once a copy in use or the deck's use writes over it.
    std::optional<std::string> _ownCounter;
};
