#pragma once

#include "cards/UICard.h"
#include "cards/screens/DeckController.h"
#include "zb/ObServer.h"
#include "zb/ui/BlurredLayer.h"

#include <string>
#include <vector>

// The slot of a part: the card name before its last "_", so that "hangar_gun_1" and "hangar_gun_2" share
// "hangar_gun". A name without "_" is its own slot.
std::string getCardSlot(const std::string& cardName);
// The widget's card, or for a widget without one its node name.
std::string getCardName(const UICard& widget);
// Of the parts that the player owns and has not fitted, the one that the collection lists first; empty when every part
// he owns is fitted. A hint on fitting parts waits for one.
std::string findSparePart();

// The hangar, where the player fits the robot's parts. Its deck controller lists the collected parts and holds the
// fitted ones, one to a slot: fitting a part takes the slot's other part off, and taking one off puts the slot's early
// part back. After every change the robot panel shows the worn parts, each part's numbers and the robot's totals.
//
// The layout "ini/hangar/layer.xml" names the deck controller ("pathto_deckcontroller"), the node whose children,
// named by slot, mark where fitted parts stand ("pathto_deckslots"), and "robot_name", the stem of the preview's event
// lists: NAME_clear, then NAME_CARD for each fitted card.
class HangarLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(HangarLayer)

    bool init() override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    void disappearance() override;

    // The deck controller's hooks.
    void addCardToDeck(const IntrusivePtr<UICard>& widget);
    void removeCardToDeck(const IntrusivePtr<UICard>& widget);
    // Where the slot's node stands; (0, 0) without one.
    engine::Vec2 getPositionForCard(const std::string& name);

    // Rebuilds the preview, the fitted parts' rows and the robot's numbers from the deck row.
    void applyDeckToRobot();
    void runNewAnimationOnCard(UICard* widget);
    void createEffectOnAddCard(const std::string& name);

    DeckController* getDeckController() const { return _deckController.get(); }

private:
    void onCardTap(UICard* widget);
    void onCardDragBegan(UICard* widget);
    void onCardDragEnded(UICard* widget);
    engine::Node* findSlotNode(const std::string& slot);
    // In HangarRobotPanel.cpp.
    std::string getRobotName() const;
    void describePart(const std::string& name);
    void showRobotTotals();
    // With every part fitted, the well of spare parts says what it is for rather than stand empty. The macro
    // "hangar_well", "empty" or "parts", tells a page laid over the well which it finds.
    void showEmptyWell();
    // Names the first spare part and its slot in the macros "spare_part" and "spare_slot", for a page that shows how
    // to fit it; without one, unsets them.
    static void nameSparePart();
    void showWaitingMerge();
    void bindInfoButtons();

    IntrusivePtr<DeckController> _deckController;
    bool _isAdding = false;
    std::vector<Subscription> _whileOnStage;
};
