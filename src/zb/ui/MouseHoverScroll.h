#pragma once

#include "engine/input/EventDispatcher.h"
#include "zb/Singlton.h"
#include "zb/ui/ScrollTouchInfo.h"

// The way content moves while the pointer is within `border` of the window's edge: away from that edge, from 0 at the
// border to 1 at the edge itself.
engine::Vec2 getEdgeDrift(engine::Vec2 pointer, float border);

// Drifts a node while the pointer rests near the window's edge and no button is held. A screen that wants this sets
// the node and its scroll record, calls update() every frame, and clears both when it goes.
class MouseHoverScroll final : public Singlton<MouseHoverScroll> {
public:
    MouseHoverScroll();

    void update(float dt);
    void enable() { _enabled = true; }
    void disable() { _enabled = false; }

    void setNode(IntrusivePtr<engine::Node> node) { _node = std::move(node); }
    engine::Node* getNode() const { return _node; }
    void setScroller(IntrusivePtr<ScrollTouchInfo> scroller) { _scroller = std::move(scroller); }
    ScrollTouchInfo* getScroller() const { return _scroller; }
    // Points a second.
    void setVelocity(float velocity) { _velocity = velocity; }
    float getVelocity() const { return _velocity; }
    void setBorder(float border) { _border = border; }
    float getBorder() const { return _border; }

private:
    IntrusivePtr<engine::Node> _node;
    IntrusivePtr<ScrollTouchInfo> _scroller;
    engine::ScopedListener _listener;
    engine::Vec2 _direction;
    bool _enabled = true;
    float _velocity = 300;
    float _border = 100;
};
