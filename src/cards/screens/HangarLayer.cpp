/*
 * Drives the hangar screen: loading finds the deck controller, hangs this layer's hooks on it and
 * draws the first state. From then on a part put on or taken off comes in through those hooks,
 * which change the controller's deck and then rebuild the robot from it with applyDeckToRobot.
 * Taps and drags arrive through CardsController's observers, held from onEnter to onExit. A part's
 * slot is worked out from its card name alone, and that string ties together the deck, the slot
 * nodes, the drag events and the spare part macros.
 */
#include "cards/screens/HangarLayer.h"

#include "cards/CardsController.h"
#include "cards/NewCardsCollection.h"
#include "cards/screens/WaitingMerge.h"
#include "engine/actions/Actions.h"
#include "meta/tutorial/TutorialManager.h"
#include "zb/NodeUtils.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Text.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <string_view>

namespace {

const std::string kLayout = "ini/hangar/layer.xml";
const std::string kFittingEffect = "ini/effects/fireworks_0.xml";
constexpr int kEffectZOrder = 999;
constexpr std::string_view kSparePartMacro = "spare_part";
constexpr std::string_view kSpareSlotMacro = "spare_slot";
constexpr std::string_view kWellMacro = "hangar_well";
// The counter of a fitted part whose better copy is in the workshop: this one is on the robot until that is collected.
const std::string kFittedMeanwhileKey = "card_fitted_meanwhile";

void tellTutorial(const std::string& event) {
    TutorialManager::shared().dispatch(event);
}

} // namespace

std::string getCardName(const UICard& widget) {
    return widget.getCard() ? widget.getCard()->name : widget.getName();
}

std::string findSparePart() {
    CardsController& cards = CardsController::shared();
    // A local list, so that striking out the fitted names below leaves the player's collection as
    // it is.
    CardsController::CardList spare = cards.getCollection(Card::Type::Hangar);
    for (const auto& [name, card] : cards.getDeck(Card::Type::Hangar)) {
        spare.erase(name);
    }
    return spare.empty() ? std::string() : spare.begin()->first;
}

// Only the last "_" counts, so a slot name may itself hold some: "hangar_gun_2" is cut at index 10
// and gives "hangar_gun".
std::string getCardSlot(const std::string& cardName) {
    const std::size_t last = cardName.rfind('_');
    return last == std::string::npos ? cardName : cardName.substr(0, last);
}

bool HangarLayer::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    setDisapparanceOnBackButton(true);
    // The fitting effect's dust; outside a battle nothing else has loaded it.
    ImageManager::shared().load_plist("images/effects/dust_puff.plist", "dust_puff");
    load(kLayout);
    // The controller is set in onLoaded, so a null here after loading means that the layout names
    // none, and the screen is not created.
    if (!_deckController) {
        return false;
    }
    runAction(engine::make<engine::CallFunc>([] { tellTutorial("hangar_opened"); }));
    return true;
}

void HangarLayer::onLoaded() {
    _deckController = IntrusivePtr<DeckController>(getPartByParam<DeckController>("pathto_deckcontroller"));
    if (_deckController) {
        _deckController->setAddToDeckFunction([this](const IntrusivePtr<UICard>& widget) { addCardToDeck(widget); });
        _deckController->setRemoveFromDeckFunction(
            [this](const IntrusivePtr<UICard>& widget) { removeCardToDeck(widget); });
        _deckController->setFunctionGetCardPositionInDeck(
            [this](const std::string& name) { return getPositionForCard(name); });
        // The hook does the arranging itself and refreshes the rest afterwards, since the well is
        // judged by the widgets that the controller then holds.
        _deckController->setArrangeCollectionFunction([this](bool immediately) {
            _deckController->arrangeCollection(immediately);
            showEmptyWell();
            nameSparePart();
            showWaitingMergeOnCards(*_deckController, kFittedMeanwhileKey);
        });
    }
    BlurredLayer::onLoaded();
    // The steps below use the controller without checking it; init gives up on the layer in this
    // case.
    if (!_deckController) {
        return;
    }
    applyDeckToRobot();
    showEmptyWell();
    nameSparePart();
    showWaitingMerge();
    showWaitingMergeOnCards(*_deckController, kFittedMeanwhileKey);
    for (const IntrusivePtr<UICard>& widget : _deckController->getCollection(Card::Type::Hangar)) {
        if (const Card* card = widget->getCard(); card && NewCardsCollection::shared().isHangarCardNew(card->name)) {
            widget->setNewVisible();
        }
    }
}

void HangarLayer::onEnter() {
    BlurredLayer::onEnter();
    if (_deckController) {
        // onExit stops the watch on the merge, so coming back on stage has to start it again. On
        // the first entry this repeats what onLoaded did.
        showWaitingMerge();
    }
    CardsController& cards = CardsController::shared();
    // Old subscriptions go first, so that entering twice in a row does not leave a tap handled
    // twice.
    _whileOnStage.clear();
    _whileOnStage.push_back(cards.cardTapObserver.subscribe([this](UICard* widget) { onCardTap(widget); }));
    _whileOnStage.push_back(
        cards.cardDragBeganObserver.subscribe([this](UICard* widget, engine::Vec2) { onCardDragBegan(widget); }));
    _whileOnStage.push_back(
        cards.cardDragEndedObserver.subscribe([this](UICard* widget, engine::Vec2) { onCardDragEnded(widget); }));
}

void HangarLayer::onExit() {
    xmlLoader::macros::erase(kSparePartMacro);
    xmlLoader::macros::erase(kSpareSlotMacro);
    xmlLoader::macros::erase(kWellMacro);
    stopWatchingMerge(*this);
    BlurredLayer::onExit();
    _whileOnStage.clear();
}

void HangarLayer::disappearance() {
    tellTutorial("hangar_closed");
    // Closing the screen drops the marks of new parts that were never touched; a touched one lost
    // its mark in runNewAnimationOnCard.
    NewCardsCollection::shared().clearNewHangarCards();
    BlurredLayer::disappearance();
}

// Both macros are set or erased together, so a page never finds a slot without its part. With
// "hangar_gun_2" spare they read "hangar_gun_2" and "hangar_gun".
void HangarLayer::nameSparePart() {
    if (const std::string part = findSparePart(); part.empty()) {
        xmlLoader::macros::erase(kSparePartMacro);
        xmlLoader::macros::erase(kSpareSlotMacro);
    } else {
        xmlLoader::macros::set(kSparePartMacro, part);
        xmlLoader::macros::set(kSpareSlotMacro, getCardSlot(part));
    }
}

void HangarLayer::showEmptyWell() {
    const bool empty = _deckController->getCollection(Card::Type::Hangar).empty();
    if (engine::Node* label = getNodeByPath(this, getParamCollection().get("pathto_empty_well"))) {
        label->setVisible(empty);
    }
    // Set even when the layout has no label for the empty well, as the macro is read apart from
    // it.
    xmlLoader::macros::set(kWellMacro, empty ? "empty" : "parts");
}

// A merged part counts only once it is collected: until then the note, in the owned parts' heading's place, says
// where it is.
void HangarLayer::showWaitingMerge() {
    const ParamCollection& params = getParamCollection();
    const std::string note = params.get("pathto_merge_note");
    const std::string heading = params.get("pathto_owned_heading");
    ::showWaitingMerge(note.empty() ? nullptr : getNodeByPath<Text>(this, note),
                       heading.empty() ? nullptr : getNodeByPath(this, heading), Card::Type::Hangar);
    // The callback runs this whole method again, so a change in the merge redraws the note and
    // renews the watch.
    watchWaitingMerge(*this, [this] { showWaitingMerge(); });
}

engine::Node* HangarLayer::findSlotNode(const std::string& slot) {
    engine::Node* slots = getNodeByPath(this, getParamCollection().get("pathto_deckslots"));
    return slots ? getNodeByPath(slots, slot) : nullptr;
}

engine::Vec2 HangarLayer::getPositionForCard(const std::string& name) {
    const engine::Node* slot = findSlotNode(getCardSlot(name));
    return slot ? slot->getPosition() : engine::Vec2();
}

void HangarLayer::addCardToDeck(const IntrusivePtr<UICard>& widget) {
    // While this is set, a removal that comes in through removeCardToDeck stops early: the slot's
    // early part must not return to a slot that is about to be filled.
    _isAdding = true;
    const std::string slot = getCardSlot(getCardName(*widget));
    // Gathered first and removed in a second loop, because removing changes the deck that the
    // first loop walks. With "hangar_gun_1" fitted, adding "hangar_gun_2" finds it by the shared
    // slot "hangar_gun" and takes it off.
    std::vector<IntrusivePtr<UICard>> sameSlot;
    for (const IntrusivePtr<UICard>& fitted : _deckController->getDeck()) {
        if (getCardSlot(getCardName(*fitted)) == slot) {
            sameSlot.push_back(fitted);
        }
    }
    for (const IntrusivePtr<UICard>& fitted : sameSlot) {
        _deckController->removeCardFromDeck(fitted);
    }
    _deckController->addCardToDeck(widget);
    // The robot is rebuilt from the deck, so this has to follow both the removals and the
    // addition.
    applyDeckToRobot();
    createEffectOnAddCard(getCardName(*widget));
    tellTutorial("hangar_card_added_to_deck");
    _isAdding = false;
}

void HangarLayer::removeCardToDeck(const IntrusivePtr<UICard>& widget) {
    _deckController->removeCardFromDeck(widget);
    if (_isAdding) {
        return;
    }
    const std::string slot = getCardSlot(getCardName(*widget));
    // Goes through the cards of the type rather than the player's collection. Taking off
    // "hangar_gun_2" brings back an early "hangar_gun_1", and taking off the early part itself
    // fits it again; a slot with no early part stays empty.
    for (const auto& [name, card] : CardsController::shared().getCards(Card::Type::Hangar)) {
        if (card.early && getCardSlot(name) == slot) {
            _deckController->addCardToDeckByName(name);
        }
    }
    applyDeckToRobot();
}

void HangarLayer::createEffectOnAddCard(const std::string& name) {
    if (const IntrusivePtr<engine::Node> effect = xmlLoader::load_node(kFittingEffect)) {
        // A part whose slot has no node gets (0, 0), which puts the effect at the deck
        // controller's origin.
        effect->setPosition(_deckController->convertToWorldSpace(getPositionForCard(name)));
        addChild(effect, kEffectZOrder);
    }
}

void HangarLayer::onCardTap(UICard* widget) {
    runNewAnimationOnCard(widget);
    tellTutorial("hangar_card_tap");
}

void HangarLayer::onCardDragBegan(UICard* widget) {
    runNewAnimationOnCard(widget);
    // The layout's event lists are named by slot, not by part: dragging "hangar_gun_2" runs
    // "ondrag_began_hangar_gun", and letting go runs "ondrag_ended_hangar_gun".
    runEvent("ondrag_began_" + getCardSlot(getCardName(*widget)));
    tellTutorial("hangar_card_tap");
}

void HangarLayer::onCardDragEnded(UICard* widget) {
    runEvent("ondrag_ended_" + getCardSlot(getCardName(*widget)));
}

void HangarLayer::runNewAnimationOnCard(UICard* widget) {
    NewCardsCollection& marks = NewCardsCollection::shared();
    if (widget && marks.isHangarCardNew(getCardName(*widget))) {
        widget->runNewAnimation();
        // Taking the mark off here makes the animation play once: a drag that follows a tap on the
        // same card finds it no longer new.
        marks.newHangarCardViewed(getCardName(*widget));
    }
}
