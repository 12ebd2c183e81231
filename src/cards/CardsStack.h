#pragma once

#include "cards/UICard.h"
#include "engine/render/ProgressTimer.h"
#include "engine/text/Label.h"
#include "zb/ObServer.h"
#include "zb/nodes/NodeExt_.h"

#include <deque>
#include <optional>
#include <vector>

class Card;

// One place of the battle hand, the type "cardstack": a pile of widgets of one card, with its cost, the uses left and
// the cooldown after each. It does not play the card: its owner does, and then calls decCardsCount().
//
// A stack that a layout describes has no card, and lists its widgets in a "cards" element.
class CardsStack final : public NodeExt_ {
public:
    ENGINE_CREATE(CardsStack)

    // The uses that the stack of a tower or a hero card starts a battle with: its best level's "use_count", or 1.
    static int getStartingCount(const Card& card);

    bool init() override;
    bool init(const Card& card);

    void onLoaded() override;
    bool setProperty(int id, const std::string& value) override;
    // Adds "cardcount", "cardsshow", "endlessstack", "enabled" and "dragEnabled".
    bool setProperty(const std::string& name, const std::string& value) override;
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;

    int getCardsCount() const { return _count; }
    void incCardsCount();
    // Does nothing on an empty pile.
    void decCardsCount(bool startCooldown);

    // The widgets take touches while the stack is enabled, no cooldown runs, there is room to play the card and the
    // gears cover the cost. Call checkEnabled() when the gears change.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A tower's card with every place of the field built on has nowhere to go: it greys, as one short of gears does,
    // and is refused when touched, until a place comes free; its card then says why, as one short of gears does.
    void setRoomToPlay(bool hasRoom);
    // Whether it greys for want of a free place, with copies left to build.
    bool lacksRoom() const { return !_hasRoom && _count > 0; }
    void checkEnabled();
    // Whether its front card may be played now: it is not grey, for any of the reasons above. Its widgets take a touch
    // as a play by this, as of the last checkEnabled().
    bool isPlayable() const;
    // Whether the gears are short of its front card's cost, whatever else may keep it grey.
    bool isShortOfGears() const;
    // Hands the property "dragEnabled" to the widgets.
    void checkDragEnabled();
    // Undoes a widget's "showCancelIcon". The stack does so itself when any card is tapped, dragged or used.
    void hideCancelIcon();

    // For the next cooldown; one that is running keeps its length.
    void setCooldown(float seconds) { _cooldown = seconds; }
    bool isProgress() const { return _isCoolingDown; }

    // Null when the pile is empty.
    UICard* getCardFront() const { return _pile.empty() ? nullptr : _pile.front().get(); }
    // Puts it under the others.
    void addUICard(IntrusivePtr<UICard> widget);

private:
    void addNewWidget();
    void updateLabels();
    void runCooldown();
    void startProgress();
    void endProgress();
    void onCardTap(UICard* widget);
    void onCardDragBegan(UICard* widget);
    void onCardDragEnded(UICard* widget);
    void onCardDragCancelled(UICard* widget);
    void setOthersDragEnabled(const UICard* widget, bool enabled);
    void springBack(UICard& widget);
    // A card held is drawn over every other card, for the whole drag and its spring back: the stack rises over its
    // siblings until the card is home, or used.
    void lift();
    void settle();

    const Card* _card = nullptr;
    std::deque<IntrusivePtr<UICard>> _pile;
    int _nextZOrder = 0;
    int _cardsShow = 3;
    int _count = 0;
    float _cooldown = 1;
    bool _isEndless = false;
    bool _isCoolingDown = false;
    bool _enabled = true;
    bool _hasRoom = true;
    bool _dragEnabled = true;
    std::optional<int> _restingZOrder; // set while lifted

    IntrusivePtr<engine::Node> _nodeCost;
    IntrusivePtr<engine::Node> _nodeCount;
    IntrusivePtr<engine::Node> _nodeEmpty; // marks the place of a card whose copies are all used
    IntrusivePtr<engine::Label> _labelCost;
    IntrusivePtr<engine::Label> _labelCount;
    IntrusivePtr<engine::ProgressTimer> _progressTimer;
    std::vector<Subscription> _subscriptions;
};
