#pragma once

#include "engine/input/Listeners.h"
#include "zb/ui/zbMenuItem.h"

#include <functional>
#include <optional>

// A menu item that takes its own touches: a short one is a tap, a longer one drags the item, which stays where it is
// let go, unless its owner takes a touch that sets off sideways as a sweep of what the item lies in. It starts
// disabled. It runs the event lists "ontap", "ondrop_began", "ondrop_moved", "ondrop_ended", "enabled" and
// "disabled"; and "refused" when it is touched while disabled, if the layout has that list.
class DraggableItem : public zbMenuItem {
public:
    using TapObservers = ObServer<DraggableItem, std::function<void(DraggableItem*)>>;
    // The point is the touch's, in world space.
    using DragObservers = ObServer<DraggableItem, std::function<void(DraggableItem*, engine::Vec2)>>;
    enum class Sweep { Began, Moved, Ended };
    // Hears a touch that sets off mostly sideways, with how far the finger has gone from where it touched, in world
    // space. At its start it says whether it takes the touch: one that it takes moves the item no more and is no tap.
    using SweepFunction = std::function<bool(Sweep phase, engine::Vec2 offset)>;

    ENGINE_CREATE(DraggableItem)

    bool init() override;
    void onExit() override;
    void update(float dt) override;

    // Takes effect in the next frame, so that of several calls only the last one counts.
    virtual void setEnabled(bool enabled, bool runEvents);
    void setEnabled(bool enabled) override { setEnabled(enabled, true); }
    bool isEnabled() const override { return _enabled; }
    virtual void setDragEnabled(bool enabled) { _dragEnabled = enabled; }
    bool isDragEnabled() const { return _dragEnabled; }
    // Empty, the default: a drag drags the item whichever way it goes. With one, a disabled item holds its touches too,
    // so that they may sweep.
    void setSweepFunction(SweepFunction function);
    // Where, in its parent, the item rests: where its owner sends it back to, while it goes there, or else where it
    // stood when the finger took it, while one holds it; nothing otherwise.
    std::optional<engine::Vec2> getRestingPlace() const;
    // The owner sends it home after a drag, or says with nothing that it is there.
    void setGoingHomeTo(std::optional<engine::Vec2> home) { _goingHomeTo = home; }

    // A menu's activation counts as a tap, enabled or not.
    void activate() override { onTap(); }
    // Runs "show" or "hide".
    void runVisible(bool show);

    TapObservers observerTap;
    DragObservers observerDragBegan;
    DragObservers observerDragMoved;
    DragObservers observerDragEnded;

protected:
    virtual void onTap();
    virtual void onDragBegan(engine::Vec2 point);
    virtual void onDragMoved(engine::Vec2 point);
    virtual void onDragEnded(engine::Vec2 point);
    // The item was disabled or covered in mid-drag. It runs "ondrop_cancelled".
    virtual void onDragCancelled();
    // A touch of the disabled item. It runs "refused".
    virtual void onRefused();

private:
    // Refused: a disabled item that an owner may sweep holds the touch, though it is no tap and no drag.
    enum class TouchState { Idle, Touched, Refused, Dragging, Sweeping };

    void applyEnabled(bool runEvents);
    bool isUnder(const engine::Touch& touch) const;
    engine::Vec2 toParentSpace(engine::Vec2 worldPoint) const;
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void releaseTouch();
    void abandonTouch();
    // At the drag's threshold: whether the owner takes the touch as a sweep.
    bool startsSweep(engine::Vec2 offset);

    IntrusivePtr<engine::TouchListener> _listener;
    TouchState _touchState = TouchState::Idle;
    engine::Vec2 _target;                     // in the parent's space
    engine::Vec2 _heldFrom;                   // in the parent's space
    std::optional<engine::Vec2> _goingHomeTo; // in the parent's space
    bool _enabled = false;
    // What its event lists last drew it as.
    bool _looksEnabled = true;
    bool _dragEnabled = true;
    SweepFunction _onSweep;
    engine::Vec2 _sweptBy; // world space
};
