#include "zb/ui/DraggableItem.h"

#include "engine/actions/Instants.h"
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

constexpr int kEnablingActionTag = 1;
constexpr float kDragThresholdSquared = 200;
// A touch sets off sideways when it goes at least this many times as far across as up or down: a card pulled out of
// its row towards something below goes down more than across, though it may lean a good way.
constexpr float kSidewaysRatio = 2;
// The share of the way to the finger that the item covers in a second, were it to keep its pace.
constexpr float kFollowRate = 20;
// The list that a disabled item runs when it is touched; an item whose layout has none lets such touches pass.
constexpr std::string_view kRefusedEvent = "refused";

} // namespace

bool DraggableItem::init() {
    _listener = engine::make<engine::TouchListener>();
    _listener->swallowsTouches = true;
    _listener->onBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    _listener->onMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
    _listener->onEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    // The system took the touch back (a call, a gesture of its own): the player let nothing go and tapped nothing.
    _listener->onCancelled = [this](engine::Touch&) { abandonTouch(); };
    return zbMenuItem::init();
}

void DraggableItem::onExit() {
    // A covered item never hears the end of its touch, and would refuse every later one.
    abandonTouch();
    zbMenuItem::onExit();
}

void DraggableItem::setEnabled(bool enabled, bool runEvents) {
    // An item starts disabled but drawn as its layout leaves it, enabled: its first disabling must still grey it.
    if (std::exchange(_enabled, enabled) == enabled && (!runEvents || _looksEnabled == enabled)) {
        return;
    }
    stopAllActionsByTag(kEnablingActionTag);
    runAction(engine::make<engine::CallFunc>([this, runEvents] { applyEnabled(runEvents); }), kEnablingActionTag);
}

void DraggableItem::applyEnabled(bool runEvents) {
    const IntrusivePtr<DraggableItem> keepAlive(this);
    if (!_enabled) {
        abandonTouch();
        if (!hasEvent(kRefusedEvent) && !_onSweep) {
            engine::events().remove(_listener);
        } else if (!_listener->isRegistered()) {
            engine::events().add(_listener, this);
        }
    } else if (!_listener->isRegistered()) {
        engine::events().add(_listener, this);
    }
    if (runEvents) {
        _looksEnabled = _enabled;
        runEvent(_enabled ? "enabled" : "disabled");
    }
}

void DraggableItem::setSweepFunction(SweepFunction function) {
    _onSweep = std::move(function);
    if (_onSweep && !_listener->isRegistered()) {
        engine::events().add(_listener, this);
    }
}

std::optional<engine::Vec2> DraggableItem::getRestingPlace() const {
    if (_goingHomeTo) {
        return _goingHomeTo;
    }
    if (_touchState == TouchState::Idle) {
        return std::nullopt;
    }
    return _heldFrom;
}

void DraggableItem::runVisible(bool show) {
    runEvent(show ? "show" : "hide");
}

void DraggableItem::update(float dt) {
    setPosition(getPosition().lerp(_target, std::min(dt * kFollowRate, 1.f)));
}

bool DraggableItem::isUnder(const engine::Touch& touch) const {
    return engine::Rect({}, getContentSize()).containsStrictly(convertToNodeSpace(touch.getLocation()));
}

engine::Vec2 DraggableItem::toParentSpace(engine::Vec2 worldPoint) const {
    return getParent() ? getParent()->convertToNodeSpace(worldPoint) : worldPoint;
}

bool DraggableItem::onTouchBegan(const engine::Touch& touch) {
    if (_touchState != TouchState::Idle || !isVisibleInTree() || !isUnder(touch)) {
        return false;
    }
    // Says no, and keeps the touch from what lies beneath; with the state left idle, its moves and its end do nothing.
    if (!_enabled && !_onSweep) {
        onRefused();
        return true;
    }
    // Only a sweep can come of it; whether it was refused is known once it ends without one.
    _touchState = _enabled ? TouchState::Touched : TouchState::Refused;
    _heldFrom = getPosition();
    _target = toParentSpace(touch.getLocation());
    setLocalZOrder(getLocalZOrder() + 1);
    return true;
}

void DraggableItem::onTouchMoved(const engine::Touch& touch) {
    if (_touchState == TouchState::Idle || (!_dragEnabled && _touchState != TouchState::Refused)) {
        return;
    }
    const engine::Vec2 offset = touch.getLocation() - touch.getStartLocation();
    if (_touchState == TouchState::Sweeping) {
        _sweptBy = offset;
        const IntrusivePtr<DraggableItem> keepAlive(this);
        _onSweep(Sweep::Moved, offset);
        return;
    }
    _target += toParentSpace(touch.getLocation()) - toParentSpace(touch.getPreviousLocation());
    if (_touchState == TouchState::Dragging) {
        onDragMoved(touch.getLocation());
    } else if (_target.distanceSquared(toParentSpace(touch.getStartLocation())) > kDragThresholdSquared &&
               !startsSweep(offset) && _touchState != TouchState::Refused) {
        _touchState = TouchState::Dragging;
        scheduleUpdate();
        onDragBegan(touch.getStartLocation());
    }
}

bool DraggableItem::startsSweep(engine::Vec2 offset) {
    if (!_onSweep || std::abs(offset.x) < kSidewaysRatio * std::abs(offset.y)) {
        return false;
    }
    const IntrusivePtr<DraggableItem> keepAlive(this);
    if (!_onSweep(Sweep::Began, offset)) {
        return false;
    }
    _touchState = TouchState::Sweeping;
    _sweptBy = offset;
    return true;
}

void DraggableItem::onTouchEnded(const engine::Touch& touch) {
    const TouchState state = _touchState;
    // First, so that an observer which moves the item elsewhere has the last word on its z order.
    releaseTouch();
    if (state == TouchState::Dragging && _dragEnabled) {
        setPosition(_target);
        onDragEnded(touch.getLocation());
    } else if (state == TouchState::Sweeping) {
        const IntrusivePtr<DraggableItem> keepAlive(this);
        _onSweep(Sweep::Ended, touch.getLocation() - touch.getStartLocation());
    } else if (state == TouchState::Refused) {
        if (isUnder(touch) && hasEvent(kRefusedEvent)) {
            onRefused();
        }
    } else if (state != TouchState::Idle && isUnder(touch)) {
        onTap();
    }
}

void DraggableItem::releaseTouch() {
    const TouchState state = std::exchange(_touchState, TouchState::Idle);
    if (state == TouchState::Dragging) {
        unscheduleUpdate();
    }
    if (state != TouchState::Idle) {
        setLocalZOrder(getLocalZOrder() - 1);
    }
}

void DraggableItem::abandonTouch() {
    const TouchState state = _touchState;
    releaseTouch();
    if (state == TouchState::Dragging) {
        onDragCancelled();
    } else if (state == TouchState::Sweeping) {
        // What was swept stays where the finger left it.
        const IntrusivePtr<DraggableItem> keepAlive(this);
        _onSweep(Sweep::Ended, _sweptBy);
    }
}

void DraggableItem::onDragCancelled() {
    runEvent("ondrop_cancelled");
}

void DraggableItem::onRefused() {
    runEvent(kRefusedEvent);
}

// An observer may remove the item, so each of these keeps it alive.

void DraggableItem::onTap() {
    const IntrusivePtr<DraggableItem> keepAlive(this);
    runEvent("ontap");
    observerTap.pushevent(this);
}

void DraggableItem::onDragBegan(engine::Vec2 point) {
    const IntrusivePtr<DraggableItem> keepAlive(this);
    runEvent("ondrop_began");
    observerDragBegan.pushevent(this, point);
}

void DraggableItem::onDragMoved(engine::Vec2 point) {
    const IntrusivePtr<DraggableItem> keepAlive(this);
    runEvent("ondrop_moved");
    observerDragMoved.pushevent(this, point);
}

void DraggableItem::onDragEnded(engine::Vec2 point) {
    const IntrusivePtr<DraggableItem> keepAlive(this);
    runEvent("ondrop_ended");
    observerDragEnded.pushevent(this, point);
}
