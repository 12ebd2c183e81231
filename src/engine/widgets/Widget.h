#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/input/Listeners.h"
#include "engine/render/Sprite.h"

#include <functional>

namespace engine::ui {

// The base of the interface elements that take their own touches. A widget is anchored in its middle and cascades
// colour and opacity. It is as large as what it shows until it is given a size, which it then keeps.
//
// The nodes that a widget draws itself with are children of a negative z.
class Widget : public Node {
public:
    // A touch that is let go outside the widget, or taken over by a scroll view, is cancelled.
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    ENGINE_CREATE(Widget)

    Widget();

    // A disabled widget takes no touches, nor do the widgets inside it.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Off at first, except for buttons, sliders, scroll views and text inputs.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // On at first.
    void setSwallowTouches(bool swallow) { _listener->swallowsTouches = swallow; }
    bool isSwallowTouches() const { return _listener->swallowsTouches; }
    bool isPressed() const { return _pressed; }

    // On a click, the touch callback hears Ended and then the click callback is called.
    void setTouchCallback(TouchCallback callback) { _touchCallback = std::move(callback); }
    void setClickCallback(ClickCallback callback) { _clickCallback = std::move(callback); }
    const ClickCallback& getClickCallback() const { return _clickCallback; }

    virtual bool hitTest(Vec2 worldPoint) const;

    void setContentSize(Size size) override;
    void onExit() override;

protected:
    // The z of the nodes that a widget draws itself with.
    static constexpr int kBackdropZ = -2;
    static constexpr int kFaceZ = -1;

    // The size of what the widget shows.
    void setNaturalSize(Size size);
    bool hasCustomSize() const { return _hasCustomSize; }
    // Whether the player can get at the widget there: it is enabled, shown, and not clipped away.
    bool isReachableAt(Vec2 worldPoint) const;
    // Centres a sprite in the widget at the given size, in nine slices if there are cap insets.
    void placeSprite(Sprite& sprite, Size size, const Rect& capInsets) const;
    static Size getPictureSize(const Sprite& sprite);

    virtual void onSizeChanged() {}
    virtual void onChildResized() {}
    // Pressed or enabled has changed.
    virtual void onStateChanged() {}
    // The widget's own touch, before the callbacks hear of it.
    virtual void onTouch(TouchEventType, const Touch&) {}
    // A touch that a widget inside this one has taken. True takes it away from that widget.
    virtual bool interceptTouch(TouchEventType, const Touch&) { return false; }
    // True where this widget hides the widgets inside it.
    virtual bool clipsAway(Vec2 /*worldPoint*/) const { return false; }

private:
    void handleTouch(TouchEventType type, const Touch& touch);
    bool offerToAncestors(TouchEventType type, const Touch& touch);
    void setPressed(bool pressed);
    void resize(Size size);

    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    IntrusivePtr<TouchListener> _listener;
    bool _enabled = true;
    bool _touchEnabled = false;
    WeakPtr<const Touch> _touch; // the one that is being followed
    bool _pressed = false;
    bool _hasCustomSize = false;
};

} // namespace engine::ui
