#include "cards/UICard.h"

#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "engine/render/ProgressTimer.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/xml/XmlLoader.h"

bool UICard::CompareUICardPriority::operator()(const IntrusivePtr<UICard>& a, const IntrusivePtr<UICard>& b) const {
    if (!a->_card || !b->_card) {
        return !a->_card && b->_card;
    }
    return Card::CompareCardPriority()(a->_card, b->_card);
}

void UICard::setCard(const Card* card) {
    // The screens change a card through its widget, so the widget holds the collection's own.
    _card = card ? CardsController::shared().getCard(card->name) : nullptr;
    setEnabled(true, false);
}

void UICard::showCopyNumber(int number, int copies) {
    if (engine::Node* counter = getChildByPath("content/owned/copies")) {
        xmlLoader::setProperty(counter, xmlLoader::kText,
                               formatText(Language::shared().string("card_copy_number"), number, copies));
    }
}

void UICard::showBetterCopyWaits(int mergedLevel, bool inUse, const std::string& inUseKey) {
    const Language& language = Language::shared();
    if (auto* counter = dynamic_cast<Text*>(getChildByPath("content/owned/copies"))) {
        if (inUse && !inUseKey.empty()) {
            keepOwnCounter(*counter);
            counter->setVerbatim(formatText(language.string(inUseKey), _cardLevel));
        } else if (!inUse && _ownCounter) {
            counter->setVerbatim(*_ownCounter);
        }
    }
    // A copy in use says only that the better one waits, on one line at the foot of its picture, which stays in
    // view: the counter says what this one does meanwhile.
    if (auto* band = dynamic_cast<Text*>(getChildByPath("content/bench/text"))) {
        band->setVerbatim(
            formatText(language.string(inUse ? "card_better_copy_waits" : "card_merge_in_workshop"), mergedLevel));
    }
    runEvent("on_bench");
    runEvent("on_better_copy_waits");
    if (inUse) {
        runEvent("on_better_copy_in_use");
    }
}

void UICard::keepOwnCounter(const Text& counter) {
    if (!_ownCounter) {
        _ownCounter = counter.getString();
    }
}

void UICard::showUseInBattle(const std::string& text) {
    if (engine::Node* counter = getChildByPath("content/owned/copies")) {
        if (const auto* own = dynamic_cast<const Text*>(counter)) {
            keepOwnCounter(*own);
        }
        xmlLoader::setProperty(counter, xmlLoader::kText, text);
    }
    if (auto* bar = dynamic_cast<engine::ProgressTimer*>(getChildByPath("content/owned/progress"))) {
        bar->setPercentage(0);
    }
}

bool UICard::operator==(const UICard& other) const {
    return _cardLevel == other._cardLevel && _card == other._card;
}

// An event list or an observer may remove the widget, so each of these keeps it alive.

void UICard::onTap() {
    const IntrusivePtr<UICard> keepAlive(this);
    DraggableItem::onTap();
    CardsController::shared().cardTapObserver.pushevent(this);
}

void UICard::onDragBegan(engine::Vec2 point) {
    const IntrusivePtr<UICard> keepAlive(this);
    DraggableItem::onDragBegan(point);
    CardsController::shared().cardDragBeganObserver.pushevent(this, point);
}

void UICard::onDragMoved(engine::Vec2 point) {
    const IntrusivePtr<UICard> keepAlive(this);
    DraggableItem::onDragMoved(point);
    CardsController::shared().cardDragMovedObserver.pushevent(this, point);
}

void UICard::onDragEnded(engine::Vec2 point) {
    const IntrusivePtr<UICard> keepAlive(this);
    DraggableItem::onDragEnded(point);
    CardsController::shared().cardDragEndedObserver.pushevent(this, point);
}

void UICard::onDragCancelled() {
    const IntrusivePtr<UICard> keepAlive(this);
    DraggableItem::onDragCancelled();
    CardsController::shared().cardDragCancelledObserver.pushevent(this);
}

void UICard::onRefused() {
    DraggableItem::onRefused();
    const auto* stack = dynamic_cast<const CardsStack*>(getParent());
    if (stack && stack->isShortOfGears()) {
        runEvent("short_of_gears");
    } else if (stack && stack->lacksRoom()) {
        // Grey with the gears to pay, it would read as too dear all the same.
        runEvent("no_room");
    }
}
