#pragma once

#include "engine/input/Listeners.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchPoint {
    int touchId = 0;
    Vec2 location;
};

// Hands input and custom events to listeners: first those of negative fixed priority, lowest first; then those of
// nodes, front-most first; then the other fixed ones. A listener may add or remove any listener or node from inside its
// callback; one that is added misses the event, or the touch, that is under way.
class EventDispatcher final {
public:
    // The listener hears nothing while its node is paused or not running, and is removed when the node dies.
    void add(IntrusivePtr<EventListener> listener, Node* node);
    void addWithPriority(IntrusivePtr<EventListener> listener, int priority);
    void remove(EventListener* listener);
    void removeAll(Node* node);
    // Every listener of the custom event of that name.
    void removeCustom(std::string_view name);

    void dispatchTouches(TouchPhase phase, std::span<const TouchPoint> points);
    void dispatchTouch(TouchPhase phase, Vec2 location, int touchId = 0);
    void cancelAllTouches();
    // Whether a finger, or the left button, is down now.
    bool isTouchDown() const { return !_touches.empty(); }
    void dispatchKey(KeyCode code, bool pressed);
    void dispatchText(std::string text);
    void dispatchCustom(std::string_view name);

    // The left button also acts as touch 0.
    void dispatchMouseButton(MouseButton button, bool down, Vec2 location);
    void dispatchMouseMove(Vec2 location);
    void dispatchMouseScroll(Vec2 scroll, Vec2 location);

    // While input is off no touch begins and no key, text or wheel is heard. Custom events still pass.
    void setInputEnabled(bool enabled) { _inputEnabled = enabled; }
    bool isInputEnabled() const { return _inputEnabled; }

private:
    using Kind = EventListener::Kind;

    // A listener as it was added at some moment: taking it out and adding it again makes it another one.
    struct Recipient {
        IntrusivePtr<EventListener> listener;
        std::uint64_t registration;
    };
    using Recipients = std::vector<Recipient>;

    struct ActiveTouch {
        IntrusivePtr<Touch> touch;
        Recipients claimants = {};
        Recipients watchers = {};
    };

    void enrol(IntrusivePtr<EventListener> listener, Node* node, int priority);
    Recipients inOrder(Kind kind) const;
    static bool canHear(const Recipient& recipient);

    template <typename Callback, typename... Args>
    static auto invoke(const Recipient& recipient, Callback callback, Args&... args);
    template <typename Listener, typename Event>
    void pass(Kind kind, std::function<void(Event&)> Listener::*callback, Event event);

    void beginTouches(std::span<const TouchPoint> points);
    void continueTouches(TouchPhase phase, std::span<const TouchPoint> points);
    void tellWatchers(TouchPhase phase, const std::vector<ActiveTouch>& touches);
    std::vector<ActiveTouch>::iterator findTouch(int touchId);

    std::array<std::vector<IntrusivePtr<EventListener>>, static_cast<int>(Kind::Count)> _listeners;
    std::vector<ActiveTouch> _touches;
    std::uint64_t _lastRegistration = 0;
    bool _inputEnabled = true;
};

EventDispatcher& events();

// A listener of fixed priority that is removed when this guard dies: for owners that are not nodes, and for nodes that
// must hear while they are paused.
class ScopedListener final {
public:
    ScopedListener() = default;
    explicit ScopedListener(IntrusivePtr<EventListener> listener, int priority = 1);
    ScopedListener(std::string customEvent, std::function<void()> callback);
    ScopedListener(ScopedListener&&) = default;
    ScopedListener& operator=(ScopedListener other);
    ~ScopedListener();

private:
    IntrusivePtr<EventListener> _listener;
};

} // namespace engine
