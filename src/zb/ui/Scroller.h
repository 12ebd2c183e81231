#pragma once

#include "engine/input/Listeners.h"
#include "engine/scene/Layer.h"
#include "zb/IntrusivePtr.h"

#include <vector>

// A layer that is larger than the view and moves under it: it pans with one finger, zooms with two or with the wheel,
// and never lets the view slip off the content. Its owner feeds it the touches. A new scroll position or scale shows
// with the next update. An action that moves it, such as a fly-over, ends as soon as the player steers it himself, so
// that the view stays where he puts it.
class Scroller : public engine::Layer {
public:
    // How the visible size scale enters the vertical bound.
    enum class MethodSizeCalc { ScaleView = 0, DivideSlack = 1 };

    ENGINE_CREATE(Scroller)

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    using Layer::setPosition;
    void setPosition(engine::Vec2 position) override;

    // Each answers whether the gesture has moved too far to be a tap.
    bool touchesBegan(const engine::Touches& touches);
    bool touchesMoved(const engine::Touches& touches);
    bool touchesEnded(const engine::Touches& touches);
    void touchesCancelled(const engine::Touches& = {}) { _fingers.clear(); }

    // Unscaled.
    void setContent(engine::Size size) { _content = size; }
    engine::Size getContent() const { return _content; }
    // The view, which is also the node's content size.
    void setVisibled(engine::Size size);
    void setVisibledSizeScale(float scale) { _viewScale = scale; }
    void setMethodSizeScale(MethodSizeCalc method) { _sizeMethod = method; }
    void setMaxScale(float scale) { _maxScale = scale; }
    // Above 1, the content may be zoomed out that much further than to where it fills the view.
    void setScaleLower(float factor) { _scaleLower = factor; }
    float getScaleLower() const { return _scaleLower; }

    void setScrollPosition(engine::Vec2 position) { _scrollPosition = position; }
    engine::Vec2 getScrollPosition() const { return _scrollPosition; }
    void setScrollScale(float scale) { _scrollScale = scale; }
    float getScrollScale() const { return _scrollScale; }
    // Zooms about a point of the parent's space.
    void setScroll(float scale, engine::Vec2 anchor);
    // Gives the node, until the next update, the smallest scale at which the content fills the view.
    void showMinScroll(bool useScaleLower);

    // Content that is smaller than the view is centred.
    engine::Vec2 fitPosition(engine::Vec2 position) const { return fitPositionAt(position, getScale()); }
    float fitScale(float scale) const;

    // Allows zooming.
    void enableScroller(bool enabled) { _zoomEnabled = enabled; }
    // Ends whatever moves the view by itself: the player has taken it in hand, for a gesture of his own or one that
    // aims at a point of the content.
    void stopOwnMoves() { stopAllActions(); }
    // Whether the view moves by itself, as in a fly-over.
    bool movesByItself() const { return getRunningActionCount() > 0; }

    // Draws nothing of the children beyond the node's own box, so that what comes in from past the content's edge
    // shows only once it is inside.
    void setClipping(bool clipping) { _clipping = clipping; }
    bool isClipping() const { return _clipping; }
    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;

    // Drifting while the pointer is within the border of the window's edge.
    void setMouseHoverEnabled(bool enabled) { _hoverEnabled = enabled; }
    bool getMouseHoverEnabled() const { return _hoverEnabled; }
    void enableMouseHover() { setMouseHoverEnabled(true); }
    void disableMouseHover() { setMouseHoverEnabled(false); }
    void setBorder(float border) { _border = border; }
    float getBorder() const { return _border; }
    // Points a second, of the drift at the window's edge.
    void setVelocity(float velocity) { _velocity = velocity; }
    float getVelocity() const { return _velocity; }
    // Makes the arrow keys pan the view: a press by a step of kKeyStep points however short it is, a hold for as long
    // as it lasts, at kKeyVelocity.
    void initKeyboardListener();
    static constexpr float kKeyVelocity = 720;
    static constexpr float kKeyStep = 120;

private:
    // The pan of the arrow keys along one axis.
    struct KeyGlide {
        float push = 0; // -1, 0 or 1
        bool isHeld = false;
        float stepLeft = 0; // seconds of the press's step still to go

        void press(float direction);
        void release(float direction);
        // The distance to go in this frame, in units of the velocity.
        float advance(float dt);
    };

    void initMouseListener();
    void pan(engine::Vec2 delta);
    void pinch();
    float getFingerDistance() const;
    engine::Vec2 fitPositionAt(engine::Vec2 position, float ownScale) const;
    engine::Vec2 getFillingScales(float lower) const;

    engine::Size _view;
    engine::Size _content;
    float _viewScale = 1;
    MethodSizeCalc _sizeMethod = MethodSizeCalc::ScaleView;
    float _maxScale = 2;
    float _scaleLower = 1;
    bool _zoomEnabled = false;
    bool _clipping = false;

    engine::Vec2 _scrollPosition;
    float _scrollScale = 1;

    std::vector<IntrusivePtr<engine::Touch>> _fingers; // two at most
    bool _moved = false;
    engine::Vec2 _gestureStart;
    // How far the finger has gone, whether or not the view could follow it.
    engine::Vec2 _gestureTravel;
    float _pinchStart = 0;
    float _lastPinch = 0;

    bool _hoverEnabled = false;
    bool _mouseHeld = false;
    engine::Vec2 _hoverDirection;
    KeyGlide _keyX;
    KeyGlide _keyY;
    float _velocity = 300;
    float _border = 20;
};
