// Where the controller's cards stand: the places of the collection in rows, and the deck in its row.

#include "cards/screens/DeckController.h"

#include "cards/CardsController.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "zb/text/Strings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ranges>
#include <vector>

namespace {

// How far past its place a widget may stand and still be seen.
constexpr float kVisibleMargin = 25;
constexpr float kEaseRate = 2;

// Copies are counted level by level: the card qualifies only if one level alone holds
// kCopiesToMerge of them, however many it has over all its levels.
bool hasCopiesToMerge(const Card& card) {
    return std::ranges::any_of(card.getCollected(),
                               [](const auto& level) { return level.second >= CardsController::kCopiesToMerge; });
}

} // namespace

void DeckController::arrangeCollection(bool immediately) {
    for (auto& [key, place] : _places) {
        // Only a place marked dirty is laid out, so whoever changes a row or its start must set
        // the flag first, as scrollCollection does. The flag is cleared as it is read, so a second
        // call with no change in between moves no card.
        if (std::exchange(place.dirty, false)) {
            arrangePlace(key, place, immediately);
        }
    }
    if (_mode == Mode::Upgrade) {
        numberCopies();
    }
}

// A row that would not fit at its usual spacing closes up to fill its width.
float DeckController::getPlaceStep(const CardsList& place, std::size_t count) const {
    // Counting at least two cards keeps the divisor at 1 or more for an empty row or a single
    // card. In a place 300 wide with the usual spacing of 50, 11 cards have 10 gaps and close up
    // to 30, while 5 cards would have 75 each and stay at 50.
    const float gaps = static_cast<float>(std::max<std::size_t>(count, 2) - 1);
    // A scrollable row keeps its spacing and runs past its place instead, which the whole-card
    // steps of scrollCollection count on.
    return _scrollable ? _cardXDist : std::min(place.rect.size.width / gaps, _cardXDist);
}

// Worked out from the row's start and step, not from where the cards are now, so the answer holds
// while they still glide. The first card's scaled size stands for all: three cards 40 wide at a
// step of 50 cover 40 + 2 * 50 = 140.
engine::Rect DeckController::getPlaceCover(Card::Type key) {
    const auto place = _places.find(_perTypePlaces ? key : kAllPlace);
    const std::vector<IntrusivePtr<UICard>> widgets = getPlaceWidgets(key);
    if (place == _places.end() || widgets.empty()) {
        return {};
    }
    const UICard& card = *widgets.front();
    const engine::Size size(card.getContentSize().width * card.getScaleX(),
                            card.getContentSize().height * card.getScaleY());
    // A card's position is that of its anchor point, so the corner lies the anchor's share of the
    // size below and to the left of the row's start.
    const engine::Vec2 lowerLeft =
        place->second.start - engine::Vec2(size.width * card.getAnchorPoint().x, size.height * card.getAnchorPoint().y);
    const float step = getPlaceStep(place->second, widgets.size());
    return {lowerLeft, {size.width + step * static_cast<float>(widgets.size() - 1), size.height}};
}

void DeckController::arrangePlace(Card::Type key, CardsList& place, bool immediately) {
    std::vector<IntrusivePtr<UICard>> widgets = getPlaceWidgets(key);
    // A card that leaves the row for the deck or the bench leaves no gap: the cards after it close up, and open
    // again for one that comes back. A row is laid out on a drop, not during a drag, so no card slides under a finger
    // that carries one.
    const float step = getPlaceStep(place, widgets.size());
    // In deck mode the order comes from where the cards stand at this moment, so a card dropped
    // between two others stays between them.
    std::ranges::stable_sort(widgets, _mode == Mode::Upgrade ? compareUICardGrouped : compareUICardX);

    // One number serves twice: as the whole spread of the tilt, and as the distance within which a
    // card counts as already in place. With a height of 12, a chance of 0.75 gives 9 - 6 = 3
    // degrees.
    const float tilt = place.rect.size.height;
    for (std::size_t index = 0; index < widgets.size(); ++index) {
        UICard& widget = *widgets[index];
        // Drawn in row order, so that each card lies over its left neighbour.
        const int zOrder = static_cast<int>(index);
        const engine::Vec2 target{place.start.x + static_cast<float>(index) * step, place.start.y};
        const float chance = engine::randomUnit();
        // A card this close keeps its position and its tilt and only takes its drawing order;
        // otherwise each layout would give the resting cards a new random tilt.
        if (widget.getPosition().distance(target) <= tilt) {
            settleWidget(widget, zOrder);
            continue;
        }
        placeWidget(widget, target, tilt * chance - tilt / 2, zOrder, immediately, true);
    }
}

void DeckController::numberCopies() {
    std::vector<IntrusivePtr<UICard>> shelf;
    for (const auto& [type, widgets] : _collection) {
        shelf.insert(shelf.end(), widgets.begin(), widgets.end());
    }
    // The last test of this comparison is x, so equal copies on the shelf are numbered from left
    // to right.
    std::ranges::stable_sort(shelf, compareUICardGrouped);
    std::vector<IntrusivePtr<UICard>> all = getStagedCopies();
    all.insert(all.end(), shelf.begin(), shelf.end());

    std::set<int> numbered;
    for (const IntrusivePtr<UICard>& widget : all) {
        // The first copy met numbers its whole group, so the others of that group are passed over
        // when their turn comes.
        if (numbered.contains(widget->getId())) {
            continue;
        }
        std::vector<IntrusivePtr<UICard>> copies;
        // The bench copies come first in the list and so take the lowest numbers: with one on the
        // bench and two on the shelf, the bench copy is 1 of 3 and the others 2 and 3 of 3.
        std::ranges::copy_if(all, std::back_inserter(copies), [&](const auto& copy) { return *copy == *widget; });
        for (std::size_t copy = 0; copy < copies.size(); ++copy) {
            numbered.insert(copies[copy]->getId());
            copies[copy]->showCopyNumber(static_cast<int>(copy) + 1, static_cast<int>(copies.size()));
        }
    }
}

std::vector<IntrusivePtr<UICard>> DeckController::getStagedCopies() const {
    if (_mode != Mode::Upgrade || CardsController::shared().isCardUpgrading()) {
        return {};
    }
    std::vector<IntrusivePtr<UICard>> staged(_deck.begin(), _deck.end());
    // The same order in which arrangeDeck lays out the bench, so the numbers follow the row.
    std::ranges::stable_sort(staged, compareUICardX);
    return staged;
}

void DeckController::arrangeDeck(bool immediately) {
    std::vector<IntrusivePtr<UICard>> widgets(_deck.begin(), _deck.end());
    // The deck keeps no order of its own, so a row laid out by where cards were dropped would come back in another
    // order on the next visit; it stands as the battle deals it instead. The bench keeps the order of its drops.
    std::ranges::stable_sort(widgets, _mode == Mode::Upgrade ? compareUICardX : compareUICardAsDealt);
    engine::Vec2 slot = getDeckFirstPos();
    const float delta = getDeckDeltaX();
    for (std::size_t index = 0; index < widgets.size(); ++index) {
        UICard& widget = *widgets[index];
        const std::string& name = widget.getCard()->name;
        // The last argument is false because the end of a move matters to the collection only:
        // hideCollectionOutsideRects does not go through _deck. A position hook overrides the
        // slot, which still advances for each card.
        placeWidget(widget, _cardPosition ? _cardPosition(name) : slot, _cardRotation ? _cardRotation(name) : 0,
                    static_cast<int>(index), immediately, false);
        slot.x += delta;
    }
    if (_mode == Mode::Upgrade) {
        numberCopies();
    }
}

void DeckController::settleWidget(UICard& widget, int zOrder) {
    widget.setLocalZOrder(zOrder);
    _lifted.erase(widget.getId());
}

void DeckController::placeWidget(UICard& widget, engine::Vec2 target, float rotation, int zOrder, bool immediately,
                                 bool endsMove) {
    // A glide still running would pull the card towards its old target. Stopping it also drops the
    // calls at its end, so the new placement has to settle the card itself.
    widget.stopActionByTag(kArrangeActionTag);
    // A card that was not held takes its drawing order at once; a lifted one keeps its own until
    // the glide's end settles it.
    if (immediately || !_lifted.contains(widget.getId())) {
        settleWidget(widget, zOrder);
    }
    if (immediately) {
        widget.setPosition(target);
        widget.setRotation(rotation);
        if (endsMove) {
            // The id goes before the visibility check, since a card that counts as moving is shown
            // wherever it stands.
            _moving.erase(widget.getId());
            hideCollectionOutsideRects();
        }
        return;
    }
    // Move and turn run side by side as the first step of the sequence; the calls added below run
    // only once both are done.
    engine::FiniteActions glide{engine::make<engine::Spawn>(engine::FiniteActions{
        engine::make<engine::MoveTo>(_shakeTime, target), engine::make<engine::RotateTo>(_shakeTime, rotation)})};
    // The glide is the card's own action, so the card is there when it ends.
    glide.push_back(engine::make<engine::CallFunc>([this, card = &widget, zOrder] { settleWidget(*card, zOrder); }));
    if (endsMove) {
        glide.push_back(engine::make<engine::CallFunc>([this, id = widget.getId()] {
            _moving.erase(id);
            hideCollectionOutsideRects();
        }));
    }
    widget.runAction(engine::make<engine::EaseInOut>(engine::make<engine::Sequence>(glide), kEaseRate),
                     kArrangeActionTag);
}

// The end of a turn: scrollCollection starts the updates and has this called after _shakeTime, the
// length of the glides, so that the last check sees the cards where they came to rest.
void DeckController::stopScrollUpdates() {
    unscheduleUpdate();
    hideCollectionOutsideRects();
}

void DeckController::hideCollectionOutsideRects() {
    const auto show = [this](const Widgets& widgets, const engine::Rect& rect) {
        // The margin is added on every side and tested against the card's position, not its
        // outline: a place from x = 100 to 300 shows cards standing from 75 to 325.
        const engine::Rect grown(
            rect.origin - engine::Vec2(kVisibleMargin, kVisibleMargin),
            engine::Size(rect.size.width + 2 * kVisibleMargin, rect.size.height + 2 * kVisibleMargin));
        for (const IntrusivePtr<UICard>& widget : widgets) {
            widget->setVisible(isMoving(widget.get()) || grown.contains(widget->getPosition()));
        }
    };
    for (const auto& [key, place] : _places) {
        if (!_perTypePlaces) {
            for (const auto& [type, widgets] : _collection) {
                show(widgets, place.rect);
            }
        } else if (const auto found = _collection.find(key); found != _collection.end()) {
            show(found->second, place.rect);
        }
    }
}

void DeckController::setArrangeCollectionFunction(ArrangeFunction function) {
    // The default calls arrangeCollection, not _arrangeCollection, which would come back to this
    // hook without end. An owner's function that wants the usual layout must do the same.
    _arrangeCollectionHook =
        function ? std::move(function) : [this](bool immediately) { arrangeCollection(immediately); };
}

void DeckController::setArrangeDeckFunction(ArrangeFunction function) {
    _arrangeDeckHook = function ? std::move(function) : [this](bool immediately) { arrangeDeck(immediately); };
}

void DeckController::setAddToDeckFunction(WidgetFunction function) {
    _addToDeckHook = function ? std::move(function) : [this](const IntrusivePtr<UICard>& w) { addCardToDeck(w); };
}

void DeckController::setRemoveFromDeckFunction(WidgetFunction function) {
    _removeFromDeckHook =
        function ? std::move(function) : [this](const IntrusivePtr<UICard>& w) { removeCardFromDeck(w); };
}

bool DeckController::compareUICardX(const IntrusivePtr<UICard>& a, const IntrusivePtr<UICard>& b) {
    return a->getPositionX() < b->getPositionX();
}

bool DeckController::compareUICardAsDealt(const IntrusivePtr<UICard>& a, const IntrusivePtr<UICard>& b) {
    const Card& first = *a->getCard();
    const Card& second = *b->getCard();
    // The order of the kinds is that of the values of Card::Type, so changing those values
    // reorders the deck row.
    if (first.type != second.type) {
        return first.type < second.type;
    }
    return CardsController::CompareCard()(first.name, second.name);
}

// Each test decides only where those before it are equal. The tests before the level look at the
// card and not at the copy, which keeps the copies of one card side by side.
bool DeckController::compareUICardGrouped(const IntrusivePtr<UICard>& a, const IntrusivePtr<UICard>& b) {
    const Card& first = *a->getCard();
    const Card& second = *b->getCard();
    if (hasCopiesToMerge(first) != hasCopiesToMerge(second)) {
        return hasCopiesToMerge(first);
    }
    if (first.getCollectedCount(true) != second.getCollectedCount(true)) {
        return first.getCollectedCount(true) > second.getCollectedCount(true);
    }
    if (first.name != second.name) {
        return first.name < second.name;
    }
    if (a->getCardLevel() != b->getCardLevel()) {
        return a->getCardLevel() < b->getCardLevel();
    }
    return compareUICardX(a, b);
}
