/*
 * Keeps the registered listeners by kind and passes each event along a sorted snapshot of those
 * that can hear it. The snapshot owns its listeners and notes their registration numbers, so
 * callbacks may change the lists freely: each callback goes through invoke, which checks again
 * just before calling. Touches also have memory: beginTouches records in _touches who claimed and
 * who watches each one, and continueTouches brings the later phases to those recipients alone.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/base/Immortal.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMouseTouchId = 0;

// Serves both touch listener types. Began must not come here: it would fall through to
// onCancelled.
template <typename Listener>
auto laterPhaseCallback(const Listener& listener, TouchPhase phase) {
    return phase == TouchPhase::Moved   ? listener.onMoved
           : phase == TouchPhase::Ended ? listener.onEnded
                                        : listener.onCancelled;
}

} // namespace

EventDispatcher& events() {
    return immortal<EventDispatcher>();
}

void EventDispatcher::add(IntrusivePtr<EventListener> listener, Node* node) {
    enrol(std::move(listener), node, 0);
}

void EventDispatcher::addWithPriority(IntrusivePtr<EventListener> listener, int priority) {
    enrol(std::move(listener), nullptr, priority);
}

void EventDispatcher::enrol(IntrusivePtr<EventListener> listener, Node* node, int priority) {
    // A listener is registered once at most, so an earlier registration goes first. The new number
    // also makes old snapshots stale: one taken at 7 no longer matches when adding again gives 8.
    remove(listener);
    listener->_node = node;
    listener->_priority = priority;
    listener->_registration = ++_lastRegistration;
    if (node) {
        node->_listeners.push_back(listener);
    }
    _listeners[static_cast<int>(listener->_kind)].push_back(std::move(listener));
}

void EventDispatcher::remove(EventListener* listener) {
    if (!listener || !listener->isRegistered()) {
        return;
    }
    // What its callbacks captured may remove more listeners as it dies, so it dies only once the lists are whole.
    const IntrusivePtr<EventListener> keepAlive(listener);
    if (listener->_node) {
        std::erase(listener->_node->_listeners, listener);
    }
    listener->_node = nullptr;
    // Zero matches no recipient, since numbers start at 1, so a dispatch under way skips this
    // listener from now on.
    listener->_registration = 0;
    std::erase(_listeners[static_cast<int>(listener->_kind)], listener);
}

void EventDispatcher::removeAll(Node* node) {
    // Each remove shortens this list and may, through what a dying callback captured, remove
    // further entries, so no iterator is kept across it.
    while (!node->_listeners.empty()) {
        remove(node->_listeners.back());
    }
}

void EventDispatcher::removeCustom(std::string_view name) {
    for (const Recipient& recipient : inOrder(Kind::Custom)) {
        if (static_cast<CustomListener&>(*recipient.listener).name == name) {
            remove(recipient.listener.get());
        }
    }
}

bool EventDispatcher::canHear(const Recipient& recipient) {
    const EventListener& listener = *recipient.listener;
    return listener._registration == recipient.registration && listener._enabled &&
           (!listener._node || (listener._node->isRunning() && !listener._node->isPaused()));
}

EventDispatcher::Recipients EventDispatcher::inOrder(Kind kind) const {
    Recipients recipients;
    for (const auto& listener : _listeners[static_cast<int>(kind)]) {
        if (Recipient recipient{listener, listener->_registration}; canHear(recipient)) {
            recipients.push_back(std::move(recipient));
        }
    }
    std::ranges::stable_sort(recipients, [](const Recipient& first, const Recipient& second) {
        const EventListener& a = *first.listener;
        const EventListener& b = *second.listener;
        // Two nodes compare by their place in the scene; otherwise the pairs decide. Priorities
        // -2, node, 0 and 5 give (-2, true), (0, false), (0, true) and (5, true), in that order.
        if (a._node && b._node) {
            return a._node->isInFrontOf(*b._node);
        }
        // Nodes count as priority 0, and come before a fixed 0.
        return std::pair(a._priority, !a._node) < std::pair(b._priority, !b._node);
    });
    return recipients;
}

// The callback comes as a copy, since it may replace itself.
template <typename Callback, typename... Args>
auto EventDispatcher::invoke(const Recipient& recipient, Callback callback, Args&... args) {
    // An earlier callback may have removed or disabled the listener, or paused its node, since the
    // list was made. The answer is then the empty value, which for onBegan is false: no claim.
    if (!callback || !canHear(recipient)) {
        return typename Callback::result_type();
    }
    // The callback may take its own node out of the scene; this holds the node until it returns.
    // It is null for fixed priorities.
    const IntrusivePtr<Node> keepAlive(recipient.listener->_node);
    return callback(args...);
}

template <typename Listener, typename Event>
void EventDispatcher::pass(Kind kind, std::function<void(Event&)> Listener::*callback, Event event) {
    for (const Recipient& recipient : inOrder(kind)) {
        invoke(recipient, static_cast<Listener&>(*recipient.listener).*callback, event);
        if (event.isStopped()) {
            return;
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (_inputEnabled) {
        pass(Kind::Key, pressed ? &KeyListener::onPressed : &KeyListener::onReleased, KeyEvent{{}, code});
    }
}

void EventDispatcher::dispatchText(std::string text) {
    if (_inputEnabled) {
        pass(Kind::Text, &TextListener::onText, TextEvent{{}, std::move(text)});
    }
}

void EventDispatcher::dispatchCustom(std::string_view name) {
    for (const Recipient& recipient : inOrder(Kind::Custom)) {
        if (const auto& listener = static_cast<CustomListener&>(*recipient.listener); listener.name == name) {
            invoke(recipient, listener.onEvent);
        }
    }
}

void EventDispatcher::dispatchMouseButton(MouseButton button, bool down, Vec2 location) {
    pass(Kind::Mouse, down ? &MouseListener::onDown : &MouseListener::onUp, MouseEvent{{}, location, {}, button});
    if (button == MouseButton::Left) {
        dispatchTouch(down ? TouchPhase::Began : TouchPhase::Ended, location, kMouseTouchId);
    }
}

void EventDispatcher::dispatchMouseMove(Vec2 location) {
    // With no button down there is no touch 0, and continueTouches then does nothing.
    dispatchTouch(TouchPhase::Moved, location, kMouseTouchId);
    pass(Kind::Mouse, &MouseListener::onMove, MouseEvent{{}, location, {}, MouseButton::None});
}

void EventDispatcher::dispatchMouseScroll(Vec2 scroll, Vec2 location) {
    if (_inputEnabled) {
        pass(Kind::Mouse, &MouseListener::onScroll, MouseEvent{{}, location, scroll, MouseButton::None});
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location, int touchId) {
    const TouchPoint point{touchId, location};
    dispatchTouches(phase, {&point, 1});
}

void EventDispatcher::dispatchTouches(TouchPhase phase, std::span<const TouchPoint> points) {
    // Later phases pass even while input is off, so that touches which began before can still
    // finish.
    if (phase != TouchPhase::Began) {
        continueTouches(phase, points);
    } else if (_inputEnabled) {
        // A touch that begins while it is still down has lost its end somewhere.
        continueTouches(TouchPhase::Cancelled, points);
        beginTouches(points);
    }
}

void EventDispatcher::cancelAllTouches() {
    // The points are copied first because continueTouches erases from _touches. Each touch is
    // cancelled where it last was, so its delta becomes zero.
    std::vector<TouchPoint> points;
    for (const ActiveTouch& active : _touches) {
        points.push_back({active.touch->getTouchId(), active.touch->getLocation()});
    }
    continueTouches(TouchPhase::Cancelled, points);
}

void EventDispatcher::beginTouches(std::span<const TouchPoint> points) {
    // Both lists are made before any callback, so a listener added by an onBegan misses all
    // touches of this call.
    const Recipients candidates = inOrder(Kind::Touch);
    const Recipients watchers = inOrder(Kind::MultiTouch);
    std::vector<ActiveTouch> begun;
    for (const TouchPoint& point : points) {
        ActiveTouch active{make<Touch>(point.touchId, point.location), {}, watchers};
        for (const Recipient& candidate : candidates) {
            const auto& listener = static_cast<TouchListener&>(*candidate.listener);
            if (!invoke(candidate, listener.onBegan, *active.touch)) {
                continue;
            }
            active.claimants.push_back(candidate);
            // Nearer claimants keep the touch too. If A claims, B claims and swallows, and C lies
            // behind, the claimants are A and B, C is never asked, and no multi-touch listener
            // hears of the touch.
            if (listener.swallowsTouches) {
                active.watchers.clear();
                break;
            }
        }
        // Recorded even when nobody claimed it, since watchers and isTouchDown need it. The
        // separate copy lets callbacks in tellWatchers alter _touches.
        _touches.push_back(active);
        begun.push_back(std::move(active));
    }
    tellWatchers(TouchPhase::Began, begun);
}

void EventDispatcher::continueTouches(TouchPhase phase, std::span<const TouchPoint> points) {
    std::vector<ActiveTouch> affected;
    for (const TouchPoint& point : points) {
        if (const auto active = findTouch(point.touchId); active != _touches.end()) {
            active->touch->moveTo(point.location);
            affected.push_back(*active);
            if (phase != TouchPhase::Moved) {
                // Gone before any callback hears of the end, so a cancelAllTouches from inside one
                // cannot end this touch twice, and isTouchDown is already false once the last
                // finger is up.
                _touches.erase(active);
            }
        }
    }
    for (const ActiveTouch& active : affected) {
        for (const Recipient& claimant : active.claimants) {
            invoke(claimant, laterPhaseCallback(static_cast<TouchListener&>(*claimant.listener), phase), *active.touch);
        }
    }
    tellWatchers(phase, affected);
}

void EventDispatcher::tellWatchers(TouchPhase phase, const std::vector<ActiveTouch>& touches) {
    if (touches.empty()) {
        return;
    }
    // The order is the current one, but membership was fixed when each touch began: a listener
    // added since has a number that no watchers list holds. If touches 1 and 2 move and 2 was
    // swallowed, a watcher gets 1 alone.
    for (const Recipient& recipient : inOrder(Kind::MultiTouch)) {
        Touches watched;
        for (const ActiveTouch& active : touches) {
            if (std::ranges::count(active.watchers, recipient.registration, &Recipient::registration) > 0) {
                watched.push_back(active.touch);
            }
        }
        if (!watched.empty()) {
            const auto& listener = static_cast<MultiTouchListener&>(*recipient.listener);
            invoke(recipient, phase == TouchPhase::Began ? listener.onBegan : laterPhaseCallback(listener, phase),
                   watched);
        }
    }
}

std::vector<EventDispatcher::ActiveTouch>::iterator EventDispatcher::findTouch(int touchId) {
    return std::ranges::find(_touches, touchId, [](const ActiveTouch& active) { return active.touch->getTouchId(); });
}

ScopedListener::ScopedListener(IntrusivePtr<EventListener> listener, int priority) : _listener(std::move(listener)) {
    events().addWithPriority(_listener, priority);
}

ScopedListener::ScopedListener(std::string customEvent, std::function<void()> callback)
    : ScopedListener(make<CustomListener>(std::move(customEvent), std::move(callback))) {}

ScopedListener& ScopedListener::operator=(ScopedListener other) {
    // The old listener ends up in other, whose destructor removes it on return.
    std::swap(_listener, other._listener);
    return *this;
}

ScopedListener::~ScopedListener() {
    events().remove(_listener);
}

} // namespace engine
