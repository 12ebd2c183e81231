/*
 * Scrolls an inner layout behind a clipped view. Touches arrive in interceptTouch(), which turns
 * them into drags; update() measures their speed while the finger is down and afterwards lets the
 * container glide and spring back. Drags, glides and wheel turns all go through moveInner(), which
 * applies the limits and wakes the scroll bars. update() unschedules itself once nothing moves and
 * the bars have timed out, so whatever starts a movement has to schedule it again.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// In points.
constexpr float kDragThreshold = 10;
constexpr float kWheelStep = 60;
constexpr float kBarMargin = 4;
constexpr float kShortestBar = 24;
constexpr float kRestingSpeed = 10;
constexpr float kRestingOvershoot = 0.5f;
// Rates of exponential decay, per second.
constexpr float kFriction = 3.5f;
constexpr float kFrictionPastEnd = 30;
constexpr float kSpringBack = 12;
constexpr float kSpeedMemory = 25;

constexpr float kDragPastEnd = 0.4f;
constexpr float kBarLingerSeconds = 0.9f;
constexpr float kBarFadeSeconds = 0.3f;

} // namespace

ScrollView::ScrollView() : _inner(make<Layout>()) {
    // The view's own addChild() passes children on to the container, so the container itself has
    // to go in through Node.
    Node::addChild(_inner);
    setClippingEnabled(true);
    setTouchEnabled(true);

    auto wheel = make<MouseListener>();
    wheel->onScroll = [this](MouseEvent& event) { turnWheel(event); };
    events().add(wheel, this);
}

void ScrollView::setInnerContainerSize(Size size) {
    // The size asked for is kept apart from the one in use. If 300 is wanted in a view 400 high,
    // the container is 400; when the view shrinks to 200, it can return to 300.
    _wantedInnerSize = size;
    const Size view = getContentSize();
    const Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    _inner->setContentSize(inner);
    setInnerContainerPosition({0, view.height - inner.height});
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    _velocity = {};
    _inner->setPosition(position);
}

bool ScrollView::interceptTouch(TouchEventType type, const Touch& touch) {
    // The same event may come twice: from a widget inside that does not swallow it, and as the view's own.
    const Vec2 point = convertToNodeSpace(touch.getLocation());
    switch (type) {
    case TouchEventType::Began:
        _held = true;
        _dragging = false;
        _lastTouch = point;
        _velocity = _draggedThisFrame = {};
        scheduleUpdate();
        break;
    case TouchEventType::Moved:
        // _lastTouch stays at the starting point until the threshold is passed, so slow movement
        // adds up and the first drag covers the whole distance. When an event comes twice, the
        // second finds no distance left.
        if (_held && (_dragging || alongDirection(point - _lastTouch).length() > kDragThreshold)) {
            _dragging = true;
            drag(alongDirection(point - std::exchange(_lastTouch, point)));
        }
        break;
    case TouchEventType::Ended:
    case TouchEventType::Cancelled:
        _held = false;
        if (!_inertia) {
            _velocity = {};
        }
        break;
    }
    // Only the next Began clears _dragging, so the end of a drag is still reported as part of it.
    return _dragging;
}

void ScrollView::drag(Vec2 delta) {
    _draggedThisFrame += delta;
    const Vec2 position = _inner->getPosition();
    const Vec2 from = withinEnds(position);
    const Vec2 to = withinEnds(position + delta);
    // Movement within the ends counts in full, movement past them at 0.4. From 5 points short of
    // an end, a drag of 10 moves the container 5 + 0.4 * 5 = 7.
    moveInner(position + (to - from).lerp(delta, kDragPastEnd));
}

void ScrollView::update(float dt) {
    if (dt <= 0) {
        return;
    }
    _barSecondsLeft = std::max(0.f, _barSecondsLeft - dt);
    if (_held) {
        // Blends the frame's speed with the earlier one, whose weight is exp(-25 * dt): about 0.37
        // for a frame of 0.04 seconds. A finger that rests before it lifts thus lets the speed die
        // away.
        _velocity = (std::exchange(_draggedThisFrame, {}) / dt).lerp(_velocity, std::exp(-kSpeedMemory * dt));
    } else if (_velocity != Vec2() || _inner->getPosition() != withinEnds(_inner->getPosition())) {
        glide(dt);
    } else if (_barSecondsLeft == 0) {
        unscheduleUpdate();
    }
}

void ScrollView::glide(float dt) {
    const Vec2 position = _inner->getPosition() + _velocity * dt;
    const Vec2 within = withinEnds(position);
    const Vec2 overshoot = position - within;
    // Each axis slows by itself, and far faster past its end. The exponential makes the decay
    // independent of the frame rate.
    _velocity.x *= std::exp(-(overshoot.x == 0 ? kFriction : kFrictionPastEnd) * dt);
    _velocity.y *= std::exp(-(overshoot.y == 0 ? kFriction : kFrictionPastEnd) * dt);
    if (_velocity.length() < kRestingSpeed) {
        _velocity = {};
    }
    // A small overshoot snaps to the end; shrinking by a factor alone would hardly ever arrive
    // there, and update() would keep running.
    moveInner(overshoot.length() < kRestingOvershoot ? within : within + overshoot * std::exp(-kSpringBack * dt));
}

void ScrollView::turnWheel(MouseEvent& event) {
    if (!isTouchEnabled() || !hitTest(event.location) || !isReachableAt(event.location)) {
        return;
    }
    event.stopPropagation();
    const Vec2 notches = event.scroll;
    // A horizontal view also follows the ordinary vertical wheel.
    const Vec2 delta = _direction == Direction::Horizontal ? Vec2(notches.y - notches.x, 0) : -notches;
    _velocity = {};
    moveInner(withinEnds(_inner->getPosition() + alongDirection(delta) * kWheelStep));
    // Without updates the bars would not fade out again.
    scheduleUpdate();
}

void ScrollView::moveInner(Vec2 position) {
    _inner->setPosition(_bounce ? position : withinEnds(position));
    _barSecondsLeft = kBarLingerSeconds;
}

Vec2 ScrollView::alongDirection(Vec2 vector) const {
    return {_direction == Direction::Vertical ? 0 : vector.x, _direction == Direction::Horizontal ? 0 : vector.y};
}

Vec2 ScrollView::withinEnds(Vec2 position) const {
    const Vec2 least = getContentSize().toVec2() - _inner->getContentSize().toVec2();
    // Positions run from view minus container up to 0: a view of 400 on a container of 1000 allows
    // -600 to 0. Applying the upper limit last gives 0 if the container is the smaller one.
    return {std::min(0.f, std::max(position.x, least.x)), std::min(0.f, std::max(position.y, least.y))};
}

void ScrollView::onExit() {
    // The end of the touch may not reach a view that has left the stage, and update() would go on
    // treating it as held.
    _held = false;
    Layout::onExit();
}

void ScrollView::visitChild(Node& child, Renderer& renderer, const Affine& toWorld) {
    child.visit(renderer, toWorld);
    drawScrollBars(renderer, toWorld);
}

void ScrollView::drawScrollBars(Renderer& renderer, const Affine& toWorld) const {
    // Of the 0.9 seconds after the last movement, the bars stay at full strength for 0.6 and fade
    // over the remaining 0.3.
    const float shown = _barAutoHide ? std::min(1.f, _barSecondsLeft / kBarFadeSeconds) : 1;
    const Color4B color(_barColor, static_cast<std::uint8_t>(modulate(_barOpacity, getDisplayedOpacity()) * shown));
    const Size view = getContentSize();
    const Size inner = _inner->getContentSize();
    // The limited position keeps a bar on its track while the container is pulled past an end.
    const Vec2 position = withinEnds(_inner->getPosition());
    // Where along the view a bar starts, and how long it is.
    const auto measure = [](float viewLength, float innerLength, float offset) {
        const float track = viewLength - 2 * kBarMargin;
        const float length = std::min(track, std::max(kShortestBar, track * viewLength / innerLength));
        // For a view of 400 and a container of 1000 the track is 392 and the bar 156.8; offset 0
        // starts it at 4, offset -600 at 239.2. The callers make sure the container is longer, so
        // the divisor is not 0.
        return std::pair(kBarMargin + (track - length) * offset / (viewLength - innerLength), length);
    };

    renderer.setGlobalZ(getGlobalZOrder());
    if (color.a > 0 && _direction != Direction::Horizontal && inner.height > view.height) {
        const auto [start, length] = measure(view.height, inner.height, position.y);
        renderer.drawRect({}, toWorld, {view.width - kBarMargin - _barWidth, start, _barWidth, length}, {}, color);
    }
    if (color.a > 0 && _direction != Direction::Vertical && inner.width > view.width) {
        const auto [start, length] = measure(view.width, inner.width, position.x);
        renderer.drawRect({}, toWorld, {start, kBarMargin, length, _barWidth}, {}, color);
    }
}

} // namespace engine::ui
