/*
 * Places nodes along a path or keeps another node in view. For a path, start() records where the
 * node stands, and update() adds the drift, the sum of moves made by others between updates, to
 * what pointAt() gives for the progress. Follow works out its target's position afresh at each
 * step.
 */
#include "engine/actions/Moves.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Arrives exactly, which from + (to - from) does not.
Vec2 between(Vec2 from, Vec2 to, float progress) {
    return {std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress)};
}

Vec2 hop(float height, int jumps, float progress) {
    // With 2 jumps, a progress of 0.25 gives phase 0.5 and the full height; at 1 the phase is 0
    // again, so the node lands.
    const float phase = std::fmod(progress * jumps, 1.f);
    return {0, 4 * height * phase * (1 - phase)};
}

float keepViewInside(float centre, float halfView, float low, float high) {
    // With bounds from 0 to 100 and a half view of 30, the centre stays within 30 to 70. Narrower
    // bounds would hand std::clamp a low above its high.
    return high - low <= 2 * halfView ? (low + high) / 2 : std::clamp(centre, low + halfView, high - halfView);
}

} // namespace

void PathAction::start(Node* target) {
    IntervalAction::start(target);
    _origin = _lastPosition = target->getPosition();
    _drift = {};
}

void PathAction::update(float progress) {
    Node& node = *getTarget();
    // Must be read before setPosition() overwrites it: a push of 5 since the last update stays in
    // the drift for the rest of the path.
    _drift += node.getPosition() - _lastPosition;
    node.setPosition(pointAt(_origin, progress) + _drift);
    // Read back, so that a node which limits its own position is not taken to have been pushed.
    _lastPosition = node.getPosition();
}

Vec2 MoveTo::pointAt(Vec2 origin, float progress) const {
    return between(origin, _destination, progress);
}

Vec2 JumpTo::pointAt(Vec2 origin, float progress) const {
    return between(origin, _destination, progress) + hop(_height, _jumps, progress);
}

Vec2 JumpBy::pointAt(Vec2 origin, float progress) const {
    return origin + _offset * progress + hop(_height, _jumps, progress);
}

Vec2 BezierTo::pointAt(Vec2 origin, float t) const {
    const float u = 1 - t;
    return origin * (u * u * u) + _firstControl * (3 * u * u * t) + _secondControl * (3 * u * t * t) +
           _destination * (t * t * t);
}

Follow::Follow(Node* followed, const Rect& bounds) : _followed(followed), _bounds(bounds) {}

void Follow::step(float) {
    const Node* followed = _followed.get();
    if (!followed)
        return;
    const Vec2 halfView = director().getDesignSize().center();
    Vec2 centre = followed->getPosition();
    if (!_bounds.size.isEmpty()) {
        centre = {keepViewInside(centre.x, halfView.x, _bounds.minX(), _bounds.maxX()),
                  keepViewInside(centre.y, halfView.y, _bounds.minY(), _bounds.maxY())};
    }
    // Shifts the target against the followed child: with the child at 500 and a half view of 400,
    // it goes to -100.
    getTarget()->setPosition(halfView - centre);
}

} // namespace engine
