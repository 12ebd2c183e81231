/*
 * Computes the eased value of a progress. operator() mirrors progress and result for a reversed
 * curve and leaves the formula to forwards(), which picks it by kind. One direction of each shape
 * is written out, and the others are derived by turning it round. What _parameters holds depends
 * on the kind: an exponent, four control values or the coordinates of two handles.
 */
#include "engine/actions/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

float sineIn(float t) {
    return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}

float backIn(float t) {
    constexpr float kTenPercentOvershoot = 1.70158f;
    // Stays negative until t is about 0.63, dips to about -0.1 near 0.42, and reaches 1 at 1.
    return t * t * ((kTenPercentOvershoot + 1) * t - kTenPercentOvershoot);
}

// A fall and three rebounds, each half as long as the one before: arcs of one parabola.
float bounceOut(float t) {
    constexpr float kTotalTime = 2.75f;
    // Each arc is at height 1 at apex - halfWidth and apex + halfWidth, so neighbours join without
    // a gap. For t = 0.5 the time is 1.375, on the second arc: 1 - 0.25 + 0.125 * 0.125, about
    // 0.766.
    constexpr struct { float apex, halfWidth; } kArcs[] = {{0, 1}, {1.5f, 0.5f}, {2.25f, 0.25f}, {2.625f, 0.125f}};

    const float time = t * kTotalTime;
    for (const auto& [apex, halfWidth] : kArcs) {
        if (time <= apex + halfWidth)
            return 1 - halfWidth * halfWidth + (time - apex) * (time - apex);
    }
    return 1;
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}

template <typename Curve>
float inThenOut(float t, Curve in) {
    // Both halves meet at 0.5. With a square curve, t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float cubic(float p0, float p1, float p2, float p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// The curve gives x and height by a parameter of its own, so this first bisects for the parameter
// that yields x. That works because x never falls as the parameter grows, which handles() ensures;
// 16 halvings narrow it down to 1/65536.
float heightBetweenHandles(const std::array<float, 4>& handles, float x) {
    constexpr int kBisections = 16;
    const auto [x1, y1, x2, y2] = handles;
    float low = 0;
    float high = 1;
    for (int i = 0; i < kBisections; ++i) {
        const float middle = (low + high) / 2;
        (cubic(0, x1, x2, 1, middle) < x ? low : high) = middle;
    }
    return cubic(0, y1, y2, 1, (low + high) / 2);
}

} // namespace

Easing Easing::polynomial(float p0, float p1, float p2, float p3) {
    Easing easing(Kind::Polynomial);
    easing._parameters = {p0, p1, p2, p3};
    return easing;
}

Easing Easing::handles(float x1, float y1, float x2, float y2) {
    Easing easing(Kind::Handles);
    // Only the x values are clamped, to keep x from running backwards; the heights may overshoot.
    easing._parameters = {std::clamp(x1, 0.f, 1.f), y1, std::clamp(x2, 0.f, 1.f), y2};
    return easing;
}

std::optional<Easing> Easing::named(std::string_view name) {
    constexpr std::pair<std::string_view, Kind> kNames[] = {
        {"linear", Kind::Linear},       {"stepped", Kind::Stepped},         {"in", Kind::PowerIn},
        {"out", Kind::PowerOut},        {"inOut", Kind::PowerInOut},        {"sineIn", Kind::SineIn},
        {"sineOut", Kind::SineOut},     {"sineInOut", Kind::SineInOut},     {"backIn", Kind::BackIn},
        {"backOut", Kind::BackOut},     {"backInOut", Kind::BackInOut},     {"bounceIn", Kind::BounceIn},
        {"bounceOut", Kind::BounceOut}, {"bounceInOut", Kind::BounceInOut},
    };
    // The match is exact, case included, and power curves found by name keep the default exponent
    // of 2.
    for (const auto& [candidate, kind] : kNames) {
        if (candidate == name)
            return Easing(kind);
    }
    return std::nullopt;
}

float Easing::operator()(float progress) const {
    // For a square curve reversed, 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return _isReversed ? 1 - forwards(1 - progress) : forwards(progress);
}

Easing Easing::reversed() const {
    Easing easing = *this;
    easing._isReversed = !_isReversed;
    return easing;
}

float Easing::forwards(float t) const {
    const auto [p0, p1, p2, p3] = _parameters;
    // Comes before the check of the ends, because this curve ends at p0 and p3, which need not be
    // 0 and 1.
    if (_kind == Kind::Polynomial)
        return cubic(p0, p1, p2, p3, t);
    // The ends are exact, and an overshooting outer ease passes through unbent.
    if (t <= 0 || t >= 1)
        return t;

    // A negative exponent would shoot towards infinity near 0, so it counts as 0.
    const auto powerIn = [rate = std::max(p0, 0.f)](float x) { return std::pow(x, rate); };
    switch (_kind) {
    // Reversed, this becomes 1 as soon as progress leaves 0.
    case Kind::Stepped: return 0;
    case Kind::PowerIn: return powerIn(t);
    case Kind::PowerOut: return 1 - powerIn(1 - t);
    case Kind::PowerInOut: return inThenOut(t, powerIn);
    case Kind::SineIn: return sineIn(t);
    case Kind::SineOut: return 1 - sineIn(1 - t);
    case Kind::SineInOut: return inThenOut(t, sineIn);
    case Kind::BackIn: return backIn(t);
    case Kind::BackOut: return 1 - backIn(1 - t);
    case Kind::BackInOut: return inThenOut(t, backIn);
    case Kind::BounceIn: return bounceIn(t);
    case Kind::BounceOut: return bounceOut(t);
    case Kind::BounceInOut: return inThenOut(t, bounceIn);
    case Kind::Handles: return heightBetweenHandles(_parameters, t);
    case Kind::Linear:
    case Kind::Polynomial: break;
    }
    return t;
}

} // namespace engine
