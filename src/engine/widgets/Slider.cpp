/*
 * Shows a percentage as a ball on a bar and lets a touch change it. The image loaders,
 * setCapInsets() and setPercent() each store their value and call arrange(), which works the whole
 * picture out anew from size, percentage and state, so they may be called in any order. Touches
 * come in through onTouch(), which moves the ball by setPercent() and reports by notify().
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr int kFullPercent = 100;

} // namespace

Slider::Slider()
    : _bar(make<Sprite>()), _progressWindow(make<Layout>()), _progress(make<Sprite>()), _ball(make<Sprite>()) {
    // The window is cut off at the ball, so the progress picture is uncovered as the ball moves,
    // not squeezed.
    _progressWindow->setClippingEnabled(true);
    _progressWindow->addChild(_progress);
    addChild(_bar, kBackdropZ);
    addChild(_progressWindow, kBackdropZ);
    addChild(_ball, kFaceZ);
    setTouchEnabled(true);
}

void Slider::loadBarTexture(const std::string& image) {
    _bar->setSpriteFrame(spriteFrames().resolve(image));
    setNaturalSize(getPictureSize(*_bar));
    // Needed even after setNaturalSize(), which does not reach onSizeChanged() if the size is
    // fixed or unchanged.
    arrange();
}

void Slider::loadProgressBarTexture(const std::string& image) {
    _progress->setSpriteFrame(spriteFrames().resolve(image));
    arrange();
}

void Slider::loadBallTextureNormal(const std::string& image) {
    _ballNormal = spriteFrames().resolve(image);
    arrange();
}

void Slider::loadBallTexturePressed(const std::string& image) {
    _ballPressed = spriteFrames().resolve(image);
    arrange();
}

void Slider::loadBallTextureDisabled(const std::string& image) {
    _ballDisabled = spriteFrames().resolve(image);
    arrange();
}

void Slider::setCapInsets(const Rect& center) {
    _capInsets = center;
    arrange();
}

void Slider::setPercent(int percent) {
    _percent = std::clamp(percent, 0, kFullPercent);
    arrange();
}

void Slider::arrange() {
    const Size size = getContentSize();
    const float ballX = size.width * static_cast<float>(_percent) / kFullPercent;
    placeSprite(*_bar, size, _capInsets);

    // A progress picture that is narrower than the bar's by more than its rim allows is a strip, to be stretched.
    const Vec2 margins = getPictureSize(*_bar).toVec2() - getPictureSize(*_progress).toVec2();
    // A 200x20 bar with a 190x10 picture leaves margins of 10 and 10, so a slider 300 wide gets a
    // progress 290 wide. A strip 20 wide has margins of 180 and 10, and the smaller one again
    // gives 290.
    const Size progress =
        _bar->getSpriteFrame() ? Size(size.width - std::min(margins.x, margins.y), size.height - margins.y) : size;
    // The insets are measured on the bar's picture; half the margins shifts them onto the progress
    // picture.
    const Rect center(_capInsets.origin - margins / 2, _capInsets.size);
    placeSprite(*_progress, progress, Rect({}, getPictureSize(*_progress)).intersection(center));
    _progressWindow->setContentSize({ballX, size.height});

    // Disabled goes before pressed, and a state without a picture of its own shows the normal one.
    const IntrusivePtr<SpriteFrame>& ball = !isEnabled() ? _ballDisabled : isPressed() ? _ballPressed : _ballNormal;
    _ball->setSpriteFrame(ball ? ball : _ballNormal);
    _ball->setPosition(ballX, size.height / 2);
}

// Widget::handleTouch() cancels a touch that ends where this is false, so a pressed slider has to
// answer true for a far-off release to count as BallUp.
bool Slider::hitTest(Vec2 worldPoint) const {
    // The ball stays in hand wherever the touch strays.
    return isPressed() || Widget::hitTest(worldPoint) ||
           _ball->getBoundingBox().contains(convertToNodeSpace(worldPoint));
}

// BallDown comes before the first PercentageChanged and BallUp after the last. A cancelled touch
// leaves the percentage where the drag had brought it.
void Slider::onTouch(TouchEventType type, const Touch& touch) {
    if (type == TouchEventType::Cancelled) {
        notify(EventType::BallCancelled);
        return;
    }
    if (type == TouchEventType::Began) {
        notify(EventType::BallDown);
    }
    if (const float width = getContentSize().width; width > 0) {
        // On a bar 200 wide, x = 150 gives 0.75 and so 75; past either end the share stays at 0 or
        // 1.
        const float share = std::clamp(convertToNodeSpace(touch.getLocation()).x / width, 0.f, 1.f);
        if (const auto percent = static_cast<int>(std::lround(share * kFullPercent)); percent != _percent) {
            setPercent(percent);
            notify(EventType::PercentageChanged);
        }
    }
    if (type == TouchEventType::Ended) {
        notify(EventType::BallUp);
    }
}

void Slider::notify(EventType type) {
    // A copy, since the callback may set another one while it runs.
    if (const EventCallback callback = _eventCallback) {
        callback(this, type);
    }
}

} // namespace engine::ui
