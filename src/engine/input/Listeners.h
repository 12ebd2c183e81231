#pragma once

#include "engine/base/IntrusivePtr.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Node;

// An event that goes from listener to listener until one of them stops it.
class PassingEvent {
public:
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    bool _stopped = false;
};

struct KeyEvent : PassingEvent {
    KeyCode code = KeyCode::None;
};

enum class MouseButton { None, Left, Right, Middle };

struct MouseEvent : PassingEvent {
    Vec2 location; // in world space
    Vec2 scroll;   // in notches; y is positive when the wheel turns away from the player
    MouseButton button = MouseButton::None;
};

struct TextEvent : PassingEvent {
    std::string text; // UTF-8
};

// The base of the listeners below. Make one, fill in the callbacks that matter and add it to the EventDispatcher.
class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registration != 0; }

protected:
    enum class Kind { Touch, MultiTouch, Key, Mouse, Text, Custom, Count };

    explicit EventListener(Kind kind) : _kind(kind) {}

private:
    friend class EventDispatcher;

    Kind _kind;
    bool _enabled = true;
    Node* _node = nullptr;
    int _priority = 0;
    std::uint64_t _registration = 0; // rises with every addition; 0 while not added
};

// Hears touches one by one. Returning true from onBegan claims the touch: only then does the rest of it follow.
struct TouchListener final : EventListener {
    TouchListener() : EventListener(Kind::Touch) {}

    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved, onEnded, onCancelled;
    bool swallowsTouches = false; // a touch that it claims reaches nobody behind it
};

// Hears all touches of an event at once, but for those that were swallowed.
struct MultiTouchListener final : EventListener {
    MultiTouchListener() : EventListener(Kind::MultiTouch) {}

    std::function<void(const Touches&)> onBegan, onMoved, onEnded, onCancelled;
};

struct KeyListener final : EventListener {
    KeyListener() : EventListener(Kind::Key) {}

    std::function<void(KeyEvent&)> onPressed, onReleased;
};

struct MouseListener final : EventListener {
    MouseListener() : EventListener(Kind::Mouse) {}

    std::function<void(MouseEvent&)> onDown, onUp, onMove, onScroll;
};

struct TextListener final : EventListener {
    TextListener() : EventListener(Kind::Text) {}

    std::function<void(TextEvent&)> onText;
};

// Hears the custom event of one name.
struct CustomListener final : EventListener {
    CustomListener(std::string name, std::function<void()> onEvent)
        : EventListener(Kind::Custom), name(std::move(name)), onEvent(std::move(onEvent)) {}

    const std::string name;
    std::function<void()> onEvent;
};

} // namespace engine
