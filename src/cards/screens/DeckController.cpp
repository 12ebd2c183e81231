/*
 * Builds card widgets from the player's collection, splits them between a shelf and a deck row,
 * and turns drags into moves between the two. The layout supplies mode, slots and places first;
 * loading then compiles the widgets, and the arrange hooks lay them out. The shared
 * CardsController announces card drags while the node is on stage, and a drop ends in the add and
 * remove hooks. A widget moved between the deck set and the per-type shelf sets has its names
 * saved at once. Places marked dirty before an arrange call tell which shelf rows a change
 * touched.
 */
#include "cards/screens/DeckController.h"

#include "cards/CardsController.h"
#include "engine/actions/Actions.h"
#include "playerdata/UserData.h"
#include "zb/text/Strings.h"
#include "zb/xml/Elements.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <ranges>

namespace {

// A dragged card goes over every other.
constexpr int kDraggedZOrder = 1000;

} // namespace

bool DeckController::init() {
    if (!NodeExt_::init()) {
        return false;
    }
    setArrangeCollectionFunction(nullptr);
    setArrangeDeckFunction(nullptr);
    setAddToDeckFunction(nullptr);
    setRemoveFromDeckFunction(nullptr);
    return true;
}

// Cards are built only now because mode, face, slot counts and places all come from the layout's
// properties and elements.
void DeckController::onLoaded() {
    NodeExt::onLoaded();
    compileCollection();
}

void DeckController::onEnter() {
    NodeExt_::onEnter();
    CardsController& cards = CardsController::shared();
    // Dropping earlier subscriptions first keeps a repeated entry from handling one drag twice.
    _whileRunning.clear();
    _whileRunning.push_back(cards.cardDragBeganObserver.subscribe(
        [this](UICard* widget, engine::Vec2 point) { onCardDragBegan(widget, point); }));
    _whileRunning.push_back(cards.cardDragEndedObserver.subscribe(
        [this](UICard* widget, engine::Vec2 point) { onCardDragEnded(widget, point); }));
    _whileRunning.push_back(
        cards.cardDragCancelledObserver.subscribe([this](UICard* widget) { onCardDragCancelled(widget); }));
}

void DeckController::onExit() {
    _whileRunning.clear();
    NodeExt_::onExit();
}

void DeckController::update(float /*dt*/) {
    hideCollectionOutsideRects();
}

bool DeckController::setProperty(const std::string& name, const std::string& rawValue) {
    const std::string value = xmlLoader::macros::parse(rawValue);
    if (name == "card_x_dist") {
        _cardXDist = strTo<float>(value);
    } else if (name == "deck_count") {
        setDeckSlots(strTo<int>(value));
    } else if (name == "max_deck_slots") {
        setMaxDeckSlots(strTo<int>(value));
    } else if (name == "shake_time") {
        _shakeTime = strTo<float>(value);
    } else if (name == "upgrade_max_level") {
        // The value is read as a float and cut to a whole number, so "5.9" gives 5.
        _upgradeMaxLevel = static_cast<int>(strTo<float>(value));
    } else if (name == "upgrade_except_types") {
        std::vector<std::string> types;
        split(types, value, ',');
        // The comma-separated types become one bit mask, which fillCollectionWithUpgrades takes
        // out of the collectible types.
        int mask = 0;
        for (const std::string& type : types) {
            mask |= static_cast<int>(strTo<Card::Type>(type));
        }
        _upgradeExceptTypes = static_cast<Card::Type>(mask);
    } else if (name == "shake_bezier") {
        std::vector<std::string> numbers;
        split(numbers, value, ',');
        // Numbers beyond the array's size are ignored, and with fewer numbers the remaining
        // entries keep their values.
        for (std::size_t index = 0; index < std::min(numbers.size(), _shakeBezier.size()); ++index) {
            _shakeBezier[index] = strTo<float>(numbers[index]);
        }
    } else if (name == "mode") {
        _mode = value == "upgrade" ? Mode::Upgrade : Mode::Deck;
    } else if (name == "scrollable") {
        _scrollable = strTo<bool>(value);
    } else if (name == "card_face") {
        _face = value == "small" ? Card::Face::Small : Card::Face::Full;
    } else {
        // The base class gets the raw text, not the one with macros already expanded.
        return NodeExt::setProperty(name, rawValue);
    }
    return true;
}

bool DeckController::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag != "places") {
        return NodeExt::loadXmlEntity(tag, element);
    }
    forEachElement(element, [this](pugi::xml_node child) {
        const std::string type = xmlLoader::macros::parse(child.attribute("type").as_string());
        const engine::Rect rect = strTo<engine::Rect>(xmlLoader::macros::parse(child.attribute("rect").as_string()));
        if (type == "deck") {
            _deckRect = rect;
            return;
        }
        // A place begins dirty and unscrolled, its start at the corner of its rectangle. The "all"
        // entry drops the places read before it and makes every type share a single row, so its
        // position among the elements matters.
        const CardsList place{.dirty = true, .rect = rect, .start = rect.origin};
        if (type == "all") {
            _places.clear();
            _perTypePlaces = false;
            _places[kAllPlace] = place;
        } else {
            _places[strTo<Card::Type>(type)] = place;
        }
    });
    return true;
}

// Throws away every widget and builds the set again from the player's data, so pointers to the
// former widgets held elsewhere no longer belong to this controller.
void DeckController::compileCollection() {
    clearCollection();
    if (_mode == Mode::Upgrade) {
        fillCollectionWithUpgrades();
    } else {
        fillCollectionWithDeck();
    }
    for (auto& [key, place] : _places) {
        place.dirty = true;
    }
    _arrangeCollection(true);
    _arrangeDeck(true);
}

void DeckController::clearCollection() {
    // A finger that sweeps a row of the cards thrown away lets go of it.
    _sweptRow.clear();
    for (const auto& [type, widgets] : _collection) {
        for (const IntrusivePtr<UICard>& widget : widgets) {
            // Once detached, a widget fails isOwnWidget, so a drag that ends on it later changes
            // nothing here.
            widget->removeFromParent();
        }
    }
    for (const IntrusivePtr<UICard>& widget : _deck) {
        widget->removeFromParent();
    }
    _collection.clear();
    _deck.clear();
    _moving.clear();
    _lifted.clear();
}

void DeckController::addWidget(const IntrusivePtr<UICard>& widget, bool intoDeck) {
    if (intoDeck) {
        _deck.insert(widget);
    } else {
        _collection[widget->getCard()->type].insert(widget);
    }
    // Only while the card is this controller's: one taken away no longer sweeps its row.
    widget->setSweepFunction([this, card = widget.get()](DraggableItem::Sweep phase, engine::Vec2 offset) {
        // The widget stores this function, so it captures a plain pointer: a counted one would
        // make the widget keep itself alive. The parent test comes first, so a detached card never
        // reaches sweepRow.
        return card->getParent() == this && sweepRow(*card, phase, offset);
    });
    addChild(widget);
}

void DeckController::fillCollectionWithDeck() {
    // The types that have a place make up the deck's types. The mask must be set before the deck
    // is read, and saveDeck and the drop handler use the same one.
    int mask = 0;
    for (const auto& [key, place] : _places) {
        mask |= static_cast<int>(key);
    }
    _deckTypes = static_cast<Card::Type>(mask);

    CardsController& cards = CardsController::shared();
    CardsController::CardList collected = cards.getCollection(_deckTypes);
    // A card whose last copies were sold is no longer the player's to take into battle.
    std::erase_if(collected, [](const auto& entry) { return entry.second.getCollectedCount(true) == 0; });
    if (_maxDeckSlots > 0) {
        int taken = 0;
        for (auto& [name, card] : cards.getDeck(_deckTypes)) {
            // With _maxDeckSlots at 2, the counter reads 0 and 1 for the first two cards and stops
            // the loop at the third. Cards past the limit were not erased from the collected list,
            // so they show on the shelf. At 0 or below, every collected card goes to the shelf.
            if (taken++ == _maxDeckSlots) {
                break;
            }
            collected.erase(name);
            addWidget(card.createUICard(-1, _face), true);
        }
    }
    for (auto& [name, card] : collected) {
        addWidget(card.createUICard(-1, _face), false);
    }
}

void DeckController::fillCollectionWithUpgrades() {
    const int mask = static_cast<int>(Card::kCollectibleTypes) & ~static_cast<int>(_upgradeExceptTypes);
    CardsController& cards = CardsController::shared();
    for (auto& [name, card] : cards.getCollection(static_cast<Card::Type>(mask))) {
        for (const auto& [level, copies] : card.getCollected()) {
            // A copy is grey where the shelf holds no second copy of its level: a merge under way has taken its pair
            // to the bench, and the copy that it makes is not on the shelf until it is collected.
            const int onShelf = std::min(copies, cards.getCopiesOnceMerged(card, level));
            for (int copy = 0; copy < copies; ++copy) {
                const IntrusivePtr<UICard> widget = card.createUICard(level, _face);
                // With _upgradeMaxLevel at 5, a level 5 copy is grey however many there are. Three
                // level 4 copies of which one remains once merged give onShelf 1, so all three
                // start grey, and the two that go to the bench are enabled again below.
                widget->setEnabled(level < _upgradeMaxLevel && onShelf > 1, true);
                addWidget(widget, false);
            }
        }
    }
    if (!cards.isCardUpgrading()) {
        return;
    }
    const auto [level, name] = cards.getCardToUpgrade();
    // The pair is gathered first and moved afterwards, because addCardToDeck erases from the very
    // sets this loop walks. The slot limit leaves further copies of the same card and level on the
    // shelf.
    std::vector<IntrusivePtr<UICard>> merging;
    for (const auto& [type, widgets] : _collection) {
        for (const IntrusivePtr<UICard>& widget : widgets) {
            if (std::ssize(merging) < getMaxDeckSlots() && widget->getCard()->name == name &&
                widget->getCardLevel() == level) {
                merging.push_back(widget);
            }
        }
    }
    for (const IntrusivePtr<UICard>& widget : merging) {
        // The pair on the bench is each other's second copy.
        widget->setEnabled(true, true);
        addCardToDeck(widget);
    }
}

// A type without widgets yields one shared empty set, so the returned reference is valid and the
// lookup adds no entry.
const DeckController::Widgets& DeckController::getCollection(Card::Type type) const {
    static const Widgets kNone;
    const auto found = _collection.find(type);
    return found != _collection.end() ? found->second : kNone;
}

// Slots split the width into one more gap than there are slots: 300 wide with two slots gives 100,
// so the cards stand 100 and 200 from the left edge. A single slot is centred, and there the first
// and last positions coincide.
float DeckController::getDeckDeltaX() const {
    return _deckRect.size.width / static_cast<float>(getDeckSlots() + 1);
}

engine::Vec2 DeckController::getDeckFirstPos() const {
    return {_deckRect.minX() + getDeckDeltaX(), _deckRect.minY() + _deckRect.size.height / 2};
}

engine::Vec2 DeckController::getDeckLastPos() const {
    return {_deckRect.maxX() - getDeckDeltaX(), _deckRect.minY() + _deckRect.size.height / 2};
}

DeckController::CardsList& DeckController::getPlace(Card::Type type) {
    // Indexing creates an entry for a type that has no place yet, so callers always get one they
    // can mark dirty.
    return _places[_perTypePlaces ? type : kAllPlace];
}

void DeckController::addCardToDeck(const IntrusivePtr<UICard>& widget) {
    // The argument may refer to the element stored in the set. The copy keeps both the reference
    // and the card valid after the erase.
    const IntrusivePtr<UICard> keep = widget;
    _collection[keep->getCard()->type].erase(keep);
    _deck.insert(keep);
    saveDeck();
}

void DeckController::removeCardFromDeck(const IntrusivePtr<UICard>& widget) {
    const IntrusivePtr<UICard> keep = widget;
    _collection[keep->getCard()->type].insert(keep);
    _deck.erase(keep);
    saveDeck();
}

// Among several copies with this name the last one walked is taken; an unknown name changes
// nothing. The move waits until the loops end, since it erases from a set being walked.
void DeckController::addCardToDeckByName(const std::string& name) {
    IntrusivePtr<UICard> found;
    for (const auto& [type, widgets] : _collection) {
        for (const IntrusivePtr<UICard>& widget : widgets) {
            if (widget->getCard()->name == name) {
                found = widget;
            }
        }
    }
    if (found) {
        addCardToDeck(found);
    }
}

void DeckController::saveDeck() {
    std::vector<std::string> names;
    for (const IntrusivePtr<UICard>& widget : _deck) {
        names.push_back(widget->getCard()->name);
    }
    CardsController::shared().setDeck(names, _deckTypes);
}

// Returns counted copies, so a caller may change the collection while walking the list. With one
// shared row the key is ignored and all types follow one another.
std::vector<IntrusivePtr<UICard>> DeckController::getPlaceWidgets(Card::Type key) {
    std::vector<IntrusivePtr<UICard>> widgets;
    if (_perTypePlaces) {
        const Widgets& own = _collection[key];
        widgets.assign(own.begin(), own.end());
    } else {
        for (const auto& [type, set] : _collection) {
            widgets.insert(widgets.end(), set.begin(), set.end());
        }
    }
    return widgets;
}

// Drag events come from the shared controller and may concern cards of another parent, so each
// handler asks this first. Null is answered with false.
bool DeckController::isOwnWidget(const UICard* widget) const {
    return widget && widget->getParent() == this && widget->getCard();
}

void DeckController::onCardDragBegan(UICard* widget, engine::Vec2 /*point*/) {
    if (!isOwnWidget(widget)) {
        return;
    }
    // An arrange action still running would go on moving the card against the finger.
    widget->stopActionByTag(kArrangeActionTag);
    // Over every other card, one still on its way home from the drag before among them.
    int top = kDraggedZOrder;
    for (const auto& sibling : getChildren()) {
        if (sibling.get() != widget && _lifted.contains(sibling->getId())) {
            // If a lifted sibling still stands at 1000, this card gets 1001, and the next one
            // dragged over both gets 1002.
            top = std::max(top, sibling->getLocalZOrder() + 1);
        }
    }
    widget->setLocalZOrder(top);
    _moving.insert(widget->getId());
    _lifted.insert(widget->getId());
}

void DeckController::onCardDragEnded(UICard* widget, engine::Vec2 point) {
    if (!isOwnWidget(widget)) {
        return;
    }
    // The hooks may drop the controller's last hold on the widget.
    const IntrusivePtr<UICard> dragged(widget);
    // A hook or event may release this controller, and the members are still used after they
    // return.
    const IntrusivePtr<DeckController> keepAlive(this);
    const Card::Type type = dragged->getCard()->type;
    // The upgrade row is no deck of the player's: only the row knows what is in it.
    const bool wasInDeck = _mode == Mode::Upgrade
                               ? _deck.contains(dragged)
                               : CardsController::shared().getDeck(_deckTypes).contains(dragged->getCard()->name);

    // What the hooks change reaches the disk in one save: a swap, or a part with those it replaces.
    const UserData::Transaction together;
    if (_deckRect.contains(convertToNodeSpace(point))) {
        // A card already in the row takes no new slot, so it may be dropped back even when the row
        // is full.
        if (std::ssize(_deck) < getMaxDeckSlots() || _deck.contains(dragged)) {
            _addToDeckHook(dragged);
            runEvent("card_added_intodeck");
        } else {
            const auto swapped = std::ranges::find_if(_deck, [&](const IntrusivePtr<UICard>& member) {
                // The match uses the dragged card's own position, which shares the members' parent
                // space, and not the finger's point. Disabled members are never swapped out.
                return member->isEnabled() && member->getBoundingBox().contains(dragged->getPosition());
            });
            if (swapped != _deck.end()) {
                // The remove hook may erase the element behind the iterator, so the card is copied
                // out first. Removing before adding keeps a full row of two at one and then two,
                // never three.
                const IntrusivePtr<UICard> out = *swapped;
                _removeFromDeckHook(out);
                _addToDeckHook(dragged);
                runEvent("card_added_intodeck");
                getPlace(out->getCard()->type).dirty = true;
            } else if (_refusedDrop) {
                _refusedDrop(point);
            }
        }
    } else if (wasInDeck) {
        _removeFromDeckHook(dragged);
        runEvent("card_removed_fromdeck");
    }
    // The row is marked even if the drop changed nothing, so that a card let go elsewhere is
    // arranged back home. After a swap, the place of the card that left is marked as well.
    getPlace(type).dirty = true;
    _arrangeCollection(false);
    _arrangeDeck(false);
}

// A drag that the screen broke off, by covering or disabling the card, puts nothing anywhere.
void DeckController::onCardDragCancelled(UICard* widget) {
    if (!isOwnWidget(widget)) {
        return;
    }
    // No hook or event runs here: the sets still hold the card where it was before the drag, so
    // arranging alone puts it back.
    getPlace(widget->getCard()->type).dirty = true;
    _arrangeCollection(false);
    _arrangeDeck(false);
}
