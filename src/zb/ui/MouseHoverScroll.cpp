/*
 * Turns the pointer's distance from the window's edges into a direction and moves a node by it
 * every frame. Mouse moves store the direction, buttons switch the drift off and on, and update()
 * applies it, so a resting pointer keeps the node drifting.
 */
#include "zb/ui/MouseHoverScroll.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace {

// Before any listener that might stop the event.
constexpr int kListenerPriority = -9999;

// With a length of 1000 and a border of 100, a pointer at 25 gives 0.75 and one at 950 gives -0.5.
// A border of zero or less gives no drift and avoids the division.
float getAxisDrift(float pointer, float length, float border) {
    // The pointer can be beyond the edge, over the bars of a letterboxed window.
    const auto nearness = [border](float distance) { return std::clamp(1 - distance / border, 0.f, 1.f); };
    return border > 0 ? nearness(pointer) - nearness(length - pointer) : 0;
}

} // namespace

engine::Vec2 getEdgeDrift(engine::Vec2 pointer, float border) {
    const engine::Size window = engine::director().getDesignSize();
    return {getAxisDrift(pointer.x, window.width, border), getAxisDrift(pointer.y, window.height, border)};
}

MouseHoverScroll::MouseHoverScroll() {
    const auto listener = engine::make<engine::MouseListener>();
    listener->onMove = [this](engine::MouseEvent& event) { _direction = getEdgeDrift(event.location, _border); };
    listener->onDown = [this](engine::MouseEvent&) { disable(); };
    listener->onUp = [this](engine::MouseEvent&) { enable(); };
    _listener = engine::ScopedListener(listener, kListenerPriority);
}

void MouseHoverScroll::update(float dt) {
    if (!_node || !_scroller || !_enabled) {
        return;
    }
    _scroller->node = _node;
    // Scaling by dt keeps the speed independent of the frame rate: 300 points a second at full
    // drift is 5 points in a 60th.
    const engine::Vec2 drifted = _node->getPosition() + _direction * (_velocity * dt);
    _node->setPosition(_scroller->fitPosition(drifted, engine::director().getDesignSize()));
}
