/*
 * Pans and zooms content under a fixed view by keeping the wanted position and scale apart from
 * what the node shows. Touches, the wheel and the owner change the wanted pair; update() then
 * applies the scale first, since the position's bounds are worked out from it, and adds the drift
 * of the pointer and the arrow keys. The touch calls track up to two fingers, and their number
 * decides whether a move pans or pinches. setPosition() and setScroll() store the bounded position
 * back, so neither gestures nor drift can pile up past an edge.
 */
#include "zb/ui/Scroller.h"

#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "zb/ui/MouseHoverScroll.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a gesture may pan or pinch and still be a tap.
constexpr float kTapTolerance = 50;
constexpr float kZoomPerNotch = 0.2f;
constexpr float kSmallestFillingScale = 0.1f;
constexpr float kKeyStepSeconds = Scroller::kKeyStep / Scroller::kKeyVelocity;

// Slack is the view's length less the content's. With a view of 800, content of 1000 may stand
// from -200 to 0, and content of 600 is put at 100, in the middle.
float fitAxis(float position, float slack) {
    return slack < 0 ? std::clamp(position, slack, 0.f) : slack / 2;
}

} // namespace

bool Scroller::init() {
    if (!Layer::init()) {
        return false;
    }
    // All the bounds are those of content that grows from its lower left corner.
    setAnchorPoint({});
    _scrollScale = getScale();
    _scrollPosition = getPosition();
    initMouseListener();
    return true;
}

void Scroller::initMouseListener() {
    const auto listener = engine::make<engine::MouseListener>();
    listener->onScroll = [this](engine::MouseEvent& event) {
        if (_zoomEnabled) {
            stopOwnMoves();
            setScroll(_scrollScale + event.scroll.y * kZoomPerNotch, event.location);
        }
    };
    listener->onMove = [this](engine::MouseEvent& event) { _hoverDirection = getEdgeDrift(event.location, _border); };
    listener->onDown = [this](engine::MouseEvent&) { _mouseHeld = true; };
    listener->onUp = [this](engine::MouseEvent&) { _mouseHeld = false; };
    engine::events().add(listener, this);
}

void Scroller::initKeyboardListener() {
    // Each key looks that way along the field, so the content moves the other.
    const auto steer = [this](engine::KeyCode key, bool pressed) {
        const auto use = [pressed](KeyGlide& glide, float direction) {
            pressed ? glide.press(direction) : glide.release(direction);
        };
        switch (key) {
        case engine::KeyCode::LeftArrow: use(_keyX, 1); break;
        case engine::KeyCode::RightArrow: use(_keyX, -1); break;
        case engine::KeyCode::UpArrow: use(_keyY, -1); break;
        case engine::KeyCode::DownArrow: use(_keyY, 1); break;
        default: return;
        }
        if (pressed) {
            stopOwnMoves();
        }
    };
    const auto listener = engine::make<engine::KeyListener>();
    listener->onPressed = [steer](engine::KeyEvent& event) { steer(event.code, true); };
    listener->onReleased = [steer](engine::KeyEvent& event) { steer(event.code, false); };
    engine::events().add(listener, this);
}

void Scroller::KeyGlide::press(float direction) {
    push = direction;
    isHeld = true;
    stepLeft = kKeyStepSeconds;
}

// Letting go of the other key of the axis leaves this one's pan going.
void Scroller::KeyGlide::release(float direction) {
    if (push == direction) {
        isHeld = false;
    }
}

// A short tap still runs its full step: with frames of 0.1 s it advances 0.1 and then the
// remaining 0.067, which at 720 points a second makes 120 points. A held key goes on for the whole
// of each frame.
float Scroller::KeyGlide::advance(float dt) {
    const float seconds = isHeld ? dt : std::min(dt, stepLeft);
    stepLeft = std::max(0.f, stepLeft - dt);
    const float distance = push * seconds;
    if (!isHeld && stepLeft == 0) {
        push = 0;
    }
    return distance;
}

void Scroller::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
    // With the anchor on the position itself the zoom term is zero, so this only brings scale and
    // position within the present bounds.
    setScroll(_scrollScale, _scrollPosition);
    touchesCancelled();
}

void Scroller::onExit() {
    Layer::onExit();
    // Whatever is held now will be let go unheard.
    touchesCancelled();
    _mouseHeld = false;
    _hoverDirection = {};
    _keyX = _keyY = {};
}

void Scroller::update(float dt) {
    setScale(_scrollScale);
    // The view goes at the player's pace, however fast the game's clock runs.
    const float timeScale = engine::scheduler().getTimeScale();
    // At a time scale of 2, a dt of 0.032 stands for 0.016 real seconds. A stopped clock would
    // divide by zero, so dt is then used as it is.
    const float seconds = timeScale > 0 ? dt / timeScale : dt;
    const engine::Vec2 hover = _hoverEnabled && !_mouseHeld ? _hoverDirection : engine::Vec2();
    const engine::Vec2 keys(_keyX.advance(seconds), _keyY.advance(seconds));
    setPosition(_scrollPosition + hover * (_velocity * seconds) + keys * kKeyVelocity);
}

void Scroller::setPosition(engine::Vec2 position) {
    _scrollPosition = fitPosition(position);
    Layer::setPosition(_scrollPosition);
}

void Scroller::visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) {
    if (!_clipping || !isVisible()) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    const engine::Affine toWorld = parentToWorld * getNodeToParentTransform();
    renderer.pushScissor(toWorld.apply(engine::Rect({}, getContentSize())));
    visitContents(renderer, toWorld);
    renderer.popScissor();
}

void Scroller::setVisibled(engine::Size size) {
    _view = size;
    setContentSize(size);
}

bool Scroller::touchesBegan(const engine::Touches& touches) {
    for (engine::Touch* touch : touches) {
        // Further fingers are ignored. Only the first resets _moved, so adding a second finger
        // can't turn a drag back into a tap.
        if (_fingers.size() == 2) {
            break;
        }
        _fingers.emplace_back(touch);
        if (_fingers.size() == 1) {
            _gestureStart = _scrollPosition;
            _gestureTravel = {};
            _moved = false;
        } else {
            _pinchStart = _lastPinch = getFingerDistance();
        }
    }
    return _moved;
}

bool Scroller::touchesMoved(const engine::Touches& touches) {
    if (_fingers.size() == 2) {
        pinch();
    } else if (_fingers.size() == 1 && !touches.empty()) {
        pan(touches.front()->getDelta());
    }
    return _moved;
}

bool Scroller::touchesEnded(const engine::Touches& touches) {
    for (const engine::Touch* touch : touches) {
        // When two fingers lift together, the first is erased by its id and the next pass clears
        // the one left. _moved survives, so the caller can still tell a tap.
        if (_fingers.size() == 1) {
            _fingers.clear();
        }
        std::erase_if(_fingers, [&](const auto& finger) { return finger->getTouchId() == touch->getTouchId(); });
    }
    return _moved;
}

void Scroller::pan(engine::Vec2 delta) {
    stopOwnMoves();
    _scrollPosition += delta;
    setScroll(_scrollScale, _scrollPosition);
    // A finger that went far is no tap, even where the view had no room to follow it.
    _gestureTravel += delta;
    _moved = _moved || _scrollPosition.distance(_gestureStart) > kTapTolerance ||
             _gestureTravel.distance({}) > kTapTolerance;
}

void Scroller::pinch() {
    const float distance = getFingerDistance();
    // The zoom goes by the change since the last move, so 200 to 220 multiplies the scale by 1.1,
    // while the tap test below measures from the start of the pinch.
    const float ratio = _lastPinch > 0 ? distance / _lastPinch : 0;
    _lastPinch = distance;
    if (_zoomEnabled) {
        stopOwnMoves();
        setScroll(ratio * _scrollScale, _fingers[0]->getLocation().lerp(_fingers[1]->getLocation(), 0.5f));
    }
    _moved = _moved || std::abs(_pinchStart - distance) > kTapTolerance;
}

float Scroller::getFingerDistance() const {
    return _fingers[0]->getLocation().distance(_fingers[1]->getLocation());
}

void Scroller::setScroll(float scale, engine::Vec2 anchor) {
    const float fitted = fitScale(scale);
    // The growth is that of the bounded scale, so at a limit the content stays put instead of
    // sliding. The point under the anchor keeps its place: from scale 1 to 2 about 300, a position
    // of -100 becomes 300 - 400 * 2 = -500, and content point 400 is still at 300.
    const float growth = _scrollScale != 0 ? fitted / _scrollScale : 1;
    _scrollPosition = fitPositionAt(anchor + (_scrollPosition - anchor) * growth, fitted);
    _scrollScale = fitted;
}

void Scroller::showMinScroll(bool useScaleLower) {
    const engine::Vec2 filling = getFillingScales(useScaleLower ? _scaleLower : 1);
    setScale(std::min(std::max({filling.x, filling.y, kSmallestFillingScale}), _maxScale));
}

float Scroller::fitScale(float scale) const {
    const engine::Vec2 filling = getFillingScales(_scaleLower);
    // The larger filling scale wins, so that neither axis leaves a gap: with _scaleLower at 1, a
    // view of 800 by 600 over content of 1600 by 1000 needs 0.5 and 0.6, hence 0.6. The maximum is
    // applied last and overrides this.
    return std::min(std::max({scale, filling.x, filling.y}), _maxScale);
}

// For each axis, the scale at which content `lower` times as large would just fill the view.
engine::Vec2 Scroller::getFillingScales(float lower) const {
    return {_content.width != 0 ? _view.width / (_content.width * lower) : 1,
            _content.height != 0 ? _view.height / (_content.height * lower) : 1};
}

engine::Vec2 Scroller::fitPositionAt(engine::Vec2 position, float ownScale) const {
    float scale = ownScale;
    for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        scale *= std::abs(ancestor->getScaleX());
    }

    engine::Vec2 slack = _view.toVec2() * _viewScale - _content.toVec2() * scale;
    if (_sizeMethod == MethodSizeCalc::DivideSlack) {
        // For a view height of 600, a view scale of 2 and scaled content of 1000, the slack is
        // -200 here, where the other method gives 200 and centres.
        slack.y = (_view.height - _content.height * scale) / _viewScale;
    }
    return {fitAxis(position.x, slack.x), fitAxis(position.y, slack.y)};
}
