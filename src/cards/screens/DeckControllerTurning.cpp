// How the rows of the collection turn: by the arrows and the wheel, a share of the view at a time, and with a finger
// that sweeps a card sideways.

#include "cards/screens/DeckController.h"

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "zb/text/Strings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScrollActionTag = 356363;
// A place a hair short of a whole number of cards still holds the last of them.
constexpr float kWholeCardSlack = 0.01f;

} // namespace

std::string DeckController::getRowName(Card::Type type) const {
    return _perTypePlaces ? toStr(type) : std::string("all");
}

DeckController::Row DeckController::getRow(const std::string& placeName) {
    Row row;
    if (placeName == "deck" || placeName.empty()) {
        return row;
    }
    if (placeName == "all") {
        row.key = kAllPlace;
        row.place = &_places[kAllPlace];
        for (const auto& [type, set] : _collection) {
            row.widgets.insert(row.widgets.end(), set.begin(), set.end());
        }
    } else {
        row.key = strTo<Card::Type>(placeName);
        row.place = &getPlace(row.key);
        const Widgets& own = _collection[row.key];
        row.widgets.assign(own.begin(), own.end());
    }
    row.total = static_cast<int>(row.widgets.size());
    // Every card whose middle lies within the place is in view.
    row.inView = _cardXDist > 0
                     ? static_cast<int>(std::floor(row.place->rect.size.width / _cardXDist + kWholeCardSlack)) + 1
                     : std::max(row.total, 1);
    return row;
}

float DeckController::getLeastStart(const Row& row) const {
    const float dist = std::max(_cardXDist, 0.f);
    return row.place->rect.minX() - static_cast<float>(std::max(row.total - row.inView, 0)) * dist;
}

void DeckController::scrollCollection(const std::string& placeName, float fraction, bool& atStart, bool& atEnd) {
    atStart = false;
    atEnd = false;
    const Row row = getRow(placeName);
    if (!row.place) {
        return;
    }
    CardsList* place = row.place;
    const engine::Rect& rect = place->rect;
    const int total = row.total;
    const int inView = row.inView;
    const float dist = _cardXDist > 0 ? _cardXDist : 0;
    int first = dist > 0 ? static_cast<int>(std::lround((rect.minX() - place->start.x) / dist)) : 0;
    first = std::clamp(first, 0, std::max(total - 1, 0));
    int step = static_cast<int>(std::lround(fraction * static_cast<float>(inView)));
    if (step == 0 && fraction != 0) {
        step = fraction > 0 ? 1 : -1;
    }
    // Towards the end the row moves on only while its last card is out of view, and may then leave the rest of the
    // place empty: a turn by the whole view shows no card that the view before it showed.
    if (step < 0 && first + inView < total) {
        first = std::min(first - step, total - 1);
    } else if (step > 0) {
        first = std::max(first - step, 0);
    }
    const float before = place->start.x;
    place->start.x = rect.minX() - static_cast<float>(first) * dist;
    atStart = first == 0;
    // A row shorter than its place stands at both of its ends.
    atEnd = first + inView >= total;
    if (place->start.x == before) {
        return; // it stands as it was laid out
    }
    place->dirty = true;

    _arrangeCollection(false);
    scheduleUpdate();
    stopActionByTag(kScrollActionTag);
    runAction(engine::make<engine::Sequence>(
                  engine::FiniteActions{engine::make<engine::DelayTime>(_shakeTime),
                                        engine::make<engine::CallFunc>([this] { stopScrollUpdates(); })}),
              kScrollActionTag);
}

void DeckController::turnRow(const std::string& description) {
    std::vector<std::string> parts;
    split(parts, description, ':');
    bool atStart = false;
    bool atEnd = false;
    const std::string row = parts.size() == 3 ? parts[1] : std::string();
    if (!row.empty()) {
        scrollCollection(row, strTo<float>(parts[2]), atStart, atEnd);
    }
    const auto [left, right] = _rowArrows ? _rowArrows(row) : std::pair<engine::Node*, engine::Node*>();
    if (left) {
        left->setVisible(!atStart);
    }
    if (right) {
        right->setVisible(!atEnd);
    }
}

void DeckController::setRowFunctions(RowUnderFunction rowUnder, RowArrowsFunction arrows) {
    _rowUnder = std::move(rowUnder);
    _rowArrows = std::move(arrows);
    if (!_wheelListener) {
        _wheelListener = engine::make<engine::MouseListener>();
        _wheelListener->onScroll = [this](engine::MouseEvent& event) { onWheel(event); };
        engine::events().add(_wheelListener, this);
    }
}

// A wheel that scrolls smoothly reports parts of a notch: each turns the row a card, the way the wheel went.
void DeckController::onWheel(const engine::MouseEvent& event) {
    const std::string row = _rowUnder ? _rowUnder(event.location) : std::string();
    if (row.empty() || event.scroll.y == 0) {
        return;
    }
    turnRow(formatText("scroll:%s:%s", row, toStr(event.scroll.y > 0 ? kWheelShare : -kWheelShare)));
}

bool DeckController::sweepRow(UICard& widget, DraggableItem::Sweep phase, engine::Vec2 offset) {
    const std::string name = getRowName(widget.getCard()->type);
    if (phase == DraggableItem::Sweep::Began) {
        const Row row = getRow(name);
        if (!_rowUnder || !_scrollable || !_sweptRow.empty() || !row.place || row.total <= row.inView ||
            std::ranges::find(row.widgets, IntrusivePtr<UICard>(&widget)) == row.widgets.end()) {
            return false;
        }
        _sweptRow = name;
        _sweepFrom = row.place->start.x;
        // Cards still gliding into the row stand in it at once, so that the row moves as one under the finger.
        arrangePlace(row.key, *row.place, true);
        return true;
    }
    if (name != _sweptRow) {
        return false;
    }
    const Row row = getRow(name);
    const float across = (convertToNodeSpace(offset) - convertToNodeSpace(engine::Vec2())).x;
    const float start = std::clamp(_sweepFrom + across, getLeastStart(row), row.place->rect.minX());
    const float moved = start - row.place->start.x;
    row.place->start.x = start;
    for (const IntrusivePtr<UICard>& card : row.widgets) {
        card->stopActionByTag(kArrangeActionTag);
        card->setPositionX(card->getPositionX() + moved);
    }
    hideCollectionOutsideRects();
    if (phase == DraggableItem::Sweep::Ended) {
        _sweptRow.clear();
        // It settles on whole cards, as a turn leaves it.
        turnRow(formatText("scroll:%s:0", name));
    }
    return true;
}
