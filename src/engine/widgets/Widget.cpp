/*
 * Follows one touch at a time and keeps the widget's size. The listener's events all go through
 * handleTouch(), which offers them to the widgets around, settles whether the touch still counts,
 * updates the pressed state and then calls onTouch() and the callbacks. Sizes, given or natural,
 * meet in resize(), which tells the widget first and its parent after.
 */
#include "engine/widgets/Widget.h"

#include "engine/input/EventDispatcher.h"

namespace engine::ui {
namespace {

Widget* widgetAround(const Node& node) {
    for (Node* ancestor = node.getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(ancestor)) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

Widget::Widget() : _listener(make<TouchListener>()) {
    setAnchorPoint(kAnchorMiddle);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    _listener->swallowsTouches = true;
    _listener->onBegan = [this](Touch& touch) {
        if (_touch || !hitTest(touch.getLocation()) || !isReachableAt(touch.getLocation())) {
            return false;
        }
        // Set before the call, as handleTouch() ignores any touch but this one.
        _touch = &touch;
        handleTouch(TouchEventType::Began, touch);
        return true;
    };
    _listener->onMoved = [this](Touch& touch) { handleTouch(TouchEventType::Moved, touch); };
    _listener->onEnded = [this](Touch& touch) { handleTouch(TouchEventType::Ended, touch); };
    _listener->onCancelled = [this](Touch& touch) { handleTouch(TouchEventType::Cancelled, touch); };
}

void Widget::setEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled) {
        // Cleared directly, so that onStateChanged() runs once for both changes. A touch under way
        // is still followed, and its next event arrives as Cancelled.
        _pressed = false;
        onStateChanged();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (std::exchange(_touchEnabled, enabled) == enabled) {
        return;
    }
    if (enabled) {
        events().add(_listener, this);
    } else {
        events().remove(_listener);
        setPressed(false);
    }
}

bool Widget::hitTest(Vec2 worldPoint) const {
    return Rect({}, getContentSize()).contains(convertToNodeSpace(worldPoint));
}

// Starts with the widget itself and climbs; one disabled or clipping widget on the way is enough
// to refuse.
bool Widget::isReachableAt(Vec2 worldPoint) const {
    for (const Widget* widget = this; widget; widget = widgetAround(*widget)) {
        if (!widget->_enabled || widget->clipsAway(worldPoint)) {
            return false;
        }
    }
    return isVisibleInTree();
}

void Widget::handleTouch(TouchEventType type, const Touch& touch) {
    const bool isTakenAway = offerToAncestors(type, touch);
    // The widget may have left the scene during the offer, and onExit() then dropped the touch.
    if (_touch.get() != &touch) {
        return;
    }

    // Has to be asked before setPressed(), because a hitTest() may depend on the pressed state, as
    // the slider's does.
    const bool isOnWidget = !isTakenAway && _enabled && hitTest(touch.getLocation());
    if (isTakenAway || !_enabled || (type == TouchEventType::Ended && !isOnWidget)) {
        type = TouchEventType::Cancelled;
    }
    const bool isOver = type == TouchEventType::Ended || type == TouchEventType::Cancelled;
    if (isOver) {
        _touch.reset();
    }
    // Sliding off the widget releases it and sliding back presses it again, with the touch
    // followed throughout.
    setPressed(isOnWidget && !isOver);
    onTouch(type, touch);

    // Copies, since a callback may replace itself.
    if (const TouchCallback callback = _touchCallback) {
        callback(this, type);
    }
    if (const ClickCallback callback = type == TouchEventType::Ended ? _clickCallback : nullptr) {
        callback(this);
    }
}

bool Widget::offerToAncestors(TouchEventType type, const Touch& touch) {
    bool isTaken = false;
    for (Widget* widget = widgetAround(*this); widget; widget = widgetAround(*widget)) {
        // The loop goes on after a widget has taken the touch, so those further out hear of it
        // too.
        isTaken |= widget->_touchEnabled && widget->interceptTouch(type, touch);
    }
    return isTaken;
}

void Widget::setPressed(bool pressed) {
    if (std::exchange(_pressed, pressed) != pressed) {
        onStateChanged();
    }
}

void Widget::onExit() {
    // Later events of this touch are then ignored, and the callbacks get no Cancelled for it.
    _touch.reset();
    setPressed(false);
    Node::onExit();
}

void Widget::setContentSize(Size size) {
    _hasCustomSize = true;
    resize(size);
}

void Widget::setNaturalSize(Size size) {
    if (!_hasCustomSize) {
        resize(size);
    }
}

void Widget::resize(Size size) {
    // Stops here when nothing changes, so that layouts answering each other's changes come to
    // rest.
    if (size == getContentSize()) {
        return;
    }
    Node::setContentSize(size);
    onSizeChanged();
    if (auto* parent = dynamic_cast<Widget*>(getParent())) {
        parent->onChildResized();
    }
}

void Widget::placeSprite(Sprite& sprite, Size size, const Rect& capInsets) const {
    if (capInsets.size.isEmpty() || !sprite.getSpriteFrame()) {
        sprite.setCenterRectNormalized({0, 0, 1, 1});
    } else {
        sprite.setCenterRect(capInsets);
    }
    sprite.setContentSize(size);
    sprite.setPosition(getContentSize().center());
}

Size Widget::getPictureSize(const Sprite& sprite) {
    // Without a picture the size is zero, so callers can reckon with it unchecked.
    return sprite.getSpriteFrame() ? sprite.getSpriteFrame()->getOriginalSize() : Size();
}

} // namespace engine::ui
