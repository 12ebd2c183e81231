/*
 * Tweens a node's properties. As a rule start() notes the target's present state and update()
 * works out the value for a given progress from that note, so nothing adds up from frame to frame
 * and uneven frames leave no error behind. An update() before start() would therefore begin from a
 * stale value. ProgressFromTo is the exception: both its ends are given when it is made.
 */
#include "engine/actions/Tweens.h"

#include "engine/render/ProgressTimer.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// An overshooting ease must not wrap a channel round.
std::uint8_t blendChannel(int from, int to, float progress) {
    // The clamp must come before the narrowing cast. From 200 to 255 at progress 1.2 gives 266,
    // which the cast alone would turn into 10.
    return static_cast<std::uint8_t>(std::clamp(std::lround(from + (to - from) * progress), 0L, 255L));
}

// Axis by axis: a label takes the two-axis setter as a reason to wrap its text anew.
void setScale(Node& node, Vec2 scale) {
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
}

} // namespace

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    _from = {target->getScaleX(), target->getScaleY()};
}

void ScaleTo::update(float progress) {
    setScale(*getTarget(), {std::lerp(_from.x, _to.x, progress), std::lerp(_from.y, _to.y, progress)});
}

IntrusivePtr<Action> ScaleBy::reverse() const {
    // A factor of 0 has no inverse, so callers must be ready for null. Otherwise a factor of 2 is
    // undone by one of 0.5.
    if (_factor.x == 0 || _factor.y == 0)
        return nullptr;
    return make<ScaleBy>(getDuration(), 1 / _factor.x, 1 / _factor.y);
}

void ScaleBy::start(Node* target) {
    IntervalAction::start(target);
    _from = {target->getScaleX(), target->getScaleY()};
}

void ScaleBy::update(float progress) {
    // The multiplier runs from 1 to the factor: a scale of 3 with factor 2 stands at 4.5 halfway.
    setScale(*getTarget(),
             {_from.x * std::lerp(1.f, _factor.x, progress), _from.y * std::lerp(1.f, _factor.y, progress)});
}

void SkewTo::start(Node* target) {
    IntervalAction::start(target);
    _from = target->getSkew();
}

void SkewTo::update(float progress) {
    getTarget()->setSkew({std::lerp(_from.x, _to.x, progress), std::lerp(_from.y, _to.y, progress)});
}

void SkewBy::start(Node* target) {
    IntervalAction::start(target);
    _from = target->getSkew();
}

void SkewBy::update(float progress) {
    getTarget()->setSkew(_from + _change * progress);
}

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    // The remainder lies between -180 and 180. From 350 to 10 the difference is -340, which
    // becomes a turn of 20.
    _turn = std::remainder(_to - target->getRotation(), 360.f);
}

void RotateTo::update(float progress) {
    // Counts back from the end, so progress 1 lands exactly on _to. In the case of 350 to 10 it
    // begins at -10, the same direction as 350.
    getTarget()->setRotation(_to - _turn * (1 - progress));
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    _from = target->getRotation();
}

void RotateBy::update(float progress) {
    getTarget()->setRotation(_from + _turn * progress);
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    _from = target->getOpacity();
}

void FadeTo::update(float progress) {
    getTarget()->setOpacity(blendChannel(_from, _to, progress));
}

IntrusivePtr<Action> FadeIn::reverse() const {
    // The reverse fades to 0, not to the opacity this fade began with.
    return make<FadeOut>(getDuration());
}

IntrusivePtr<Action> FadeOut::reverse() const {
    return make<FadeIn>(getDuration());
}

void TintTo::start(Node* target) {
    IntervalAction::start(target);
    _from = target->getColor();
}

void TintTo::update(float progress) {
    getTarget()->setColor({blendChannel(_from.r, _to.r, progress), blendChannel(_from.g, _to.g, progress),
                           blendChannel(_from.b, _to.b, progress)});
}

void TintBy::start(Node* target) {
    IntervalAction::start(target);
    _from = target->getColor();
}

void TintBy::update(float progress) {
    // The sum may leave the range: 200 with a change of 100 reaches 255 at progress 0.55 and stays
    // there. Reversing from 255 then ends at 155, not 200.
    getTarget()->setColor({blendChannel(_from.r, _from.r + _red, progress),
                           blendChannel(_from.g, _from.g + _green, progress),
                           blendChannel(_from.b, _from.b + _blue, progress)});
}

void Blink::start(Node* target) {
    IntervalAction::start(target);
    _wasVisible = target->isVisible();
}

void Blink::update(float progress) {
    const bool isBlinking = _times > 0 && progress < 1;
    // Each cycle is hidden in its first half and shown in its second. With two times, progress 0.1
    // gives 0.2, hidden, and 0.3 gives 0.6, shown.
    getTarget()->setVisible(isBlinking ? std::fmod(progress * _times, 1.f) >= 0.5f : _wasVisible);
}

void Blink::stop() {
    // An action cut short in a hidden half would otherwise leave the node invisible.
    if (Node* target = getTarget())
        target->setVisible(_wasVisible);
    IntervalAction::stop();
}

void ProgressTo::start(Node* target) {
    IntervalAction::start(target);
    if (const auto* timer = dynamic_cast<ProgressTimer*>(target))
        _from = timer->getPercentage();
}

void ProgressTo::update(float progress) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(std::lerp(_from, _to, progress));
}

void ProgressFromTo::update(float progress) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(std::lerp(_from, _to, progress));
}

} // namespace engine
