// How a ScrollMenu answers touches, the wheel and the arrow keys.
#include "zb/ui/ScrollMenu.h"

#include "engine/input/EventDispatcher.h"
#include "zb/NodeUtils.h"

#include <cmath>

namespace {

constexpr float kDragThreshold = 20;

} // namespace

// A cancelled touch goes straight to releaseTouch(), so it can settle a drag but not activate an
// item.
void ScrollMenu::listenToTouches() {
    const auto listener = engine::make<engine::TouchListener>();
    listener->swallowsTouches = true;
    listener->onBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
    listener->onEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    listener->onCancelled = [this](engine::Touch&) { releaseTouch(); };
    engine::events().add(listener, this);
}

void ScrollMenu::onExit() {
    // A covered menu never hears the end of the touch it was following.
    releaseTouch();
    Scissor::onExit();
}

bool ScrollMenu::isInScrollArea(const engine::Touch& touch) const {
    return isInScrollArea(touch.getLocation());
}

bool ScrollMenu::isInScrollArea(engine::Vec2 location) const {
    return getScissorRect().contains(convertToNodeSpace(location));
}

engine::Node* ScrollMenu::getItemForTouch(const engine::Touch& touch) const {
    if (_scrollEnabled && !isInScrollArea(touch)) {
        return nullptr;
    }
    const engine::Vec2 point = convertToNodeSpace(touch.getLocation());
    // From the back of the sorted list, so where items overlap, the one with the highest z, or the
    // latest added of equal z, gets the touch.
    for (auto item = getItems().rbegin(); item != _items.rend(); ++item) {
        if (checkPointInNode(*item, point)) {
            return *item;
        }
    }
    return nullptr;
}

// Only one axis is measured: the vertical when it may scroll, otherwise the horizontal. With
// vertical scrolling allowed, a travel of (50, 20) is no drag, and one of (0, 21) is.
bool ScrollMenu::isDrag(const engine::Touch& touch) const {
    const engine::Vec2 travel = touch.getLocation() - touch.getStartLocation();
    return std::abs(_allowY ? travel.y : _allowX ? travel.x : 0) > kDragThreshold;
}

bool ScrollMenu::onTouchBegan(const engine::Touch& touch) {
    if (!_touchEnabled || !isVisibleInTree()) {
        return false;
    }
    _touchedItem = getItemForTouch(touch);
    if (_touchedItem) {
        select(_touchedItem);
    }
    // When scrolling is on, a touch between items is claimed too, so that a drag can start there.
    return _scrollEnabled ? isInScrollArea(touch) : _touchedItem != nullptr;
}

void ScrollMenu::onTouchMoved(const engine::Touch& touch) {
    if (!_touchEnabled) {
        return;
    }
    if (_scrollEnabled && _dragging) {
        scrollMoved(touch.getDelta());
    } else if (_scrollEnabled && isDrag(touch)) {
        // This move only starts the drag; the items follow from the next one, so they don't jump
        // by the threshold. Forgetting the touched item keeps the release from activating it.
        _dragging = true;
        _touchedItem = nullptr;
    }

    // The touched item is remembered while the finger is off it, so sliding away lifts it and
    // sliding back presses it again.
    const bool isOnTouchedItem = _touchedItem && _touchedItem == getItemForTouch(touch);
    if (!isOnTouchedItem) {
        unselect(_selectedItem);
    } else if (!_selectedItem) {
        select(_touchedItem);
    }
}

void ScrollMenu::onTouchEnded(const engine::Touch& touch) {
    // The item's callback may close the screen that owns the menu.
    const NodePtr keepAlive(this);
    // Two nulls are equal as well, after a drag or a touch on no item; activate() ignores null.
    if (_touchEnabled && _touchedItem == getItemForTouch(touch)) {
        activate(_touchedItem);
    }
    releaseTouch();
}

// Shared by the end of a touch, its cancelling and the menu's exit. The flag is cleared as it is
// read, so a repeated call doesn't settle twice.
void ScrollMenu::releaseTouch() {
    if (std::exchange(_dragging, false)) {
        settleOnGrid();
    }
    _touchedItem = nullptr;
    unselect(_selectedItem);
}

void ScrollMenu::select(NodePtr item) {
    unselect(_selectedItem);
    _selectedItem = item;
    if (auto* menuItem = dynamic_cast<engine::MenuItem*>(item.get())) {
        menuItem->selected();
    }
}

// The argument has to be a copy: callers pass _selectedItem itself, which is cleared before the
// item is told.
void ScrollMenu::unselect(NodePtr item) {
    _selectedItem = nullptr;
    if (auto* menuItem = dynamic_cast<engine::MenuItem*>(item.get())) {
        menuItem->unselected();
    }
}

void ScrollMenu::activate(NodePtr item) {
    if (!item || item != _selectedItem) {
        return;
    }
    // Unselecting comes before the callback, which may remove items or the menu; the by-value
    // argument keeps the item alive meanwhile.
    unselect(item);
    if (auto* menuItem = dynamic_cast<engine::MenuItem*>(item.get())) {
        menuItem->activate();
    }
}

void ScrollMenu::setMouseScrollEnabled(bool enabled) {
    if (enabled == isMouseScrollEnabled()) {
        return;
    }
    if (!enabled) {
        engine::events().remove(std::exchange(_wheelListener, nullptr).get());
        engine::events().remove(std::exchange(_arrowListener, nullptr).get());
        return;
    }

    _wheelListener = engine::make<engine::MouseListener>();
    _wheelListener->onScroll = [this](engine::MouseEvent& event) { onMouseScroll(event); };
    engine::events().add(_wheelListener, this);
    _arrowListener = engine::make<engine::KeyListener>();
    _arrowListener->onReleased = [this](engine::KeyEvent& event) { onArrowReleased(event.code); };
    engine::events().add(_arrowListener, this);
}

void ScrollMenu::onMouseScroll(const engine::MouseEvent& event) {
    // Every list of a screen hears the wheel: only the one under the pointer moves.
    if (!_scrollEnabled || !isInScrollArea(event.location)) {
        return;
    }
    // Turning the wheel towards the player goes on down the list, or along it.
    const float onwards = -event.scroll.y * _wheelSpeed;
    // With the default speed of 50, a scroll.y of -1 moves a vertical list by (0, 50) and a
    // horizontal one by (-50, 0).
    scrollMoved(_allowY ? engine::Vec2(0, onwards) : engine::Vec2(-onwards, 0), true);
}

void ScrollMenu::onArrowReleased(engine::KeyCode key) {
    // An arrow moves the items by one cell. A negative cell height turns the vertical sign round:
    // with -80, Down gives +80 and brings the next lower row into view.
    switch (key) {
    case engine::KeyCode::LeftArrow: return scrollMoved({_cell.width, 0}, true);
    case engine::KeyCode::RightArrow: return scrollMoved({-_cell.width, 0}, true);
    case engine::KeyCode::UpArrow: return scrollMoved({0, _cell.height}, true);
    case engine::KeyCode::DownArrow: return scrollMoved({0, -_cell.height}, true);
    default: return;
    }
}
