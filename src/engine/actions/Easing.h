#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// A curve that reshapes progress from 0 to 1. It is a small value, shared by eased actions, skeletal clips and
// editor timelines. Some curves overshoot, so the result may leave the range for a while.
class Easing final {
public:
    enum class Kind {
        Linear,
        Stepped, // Stays at 0 until the very end.
        PowerIn,
        PowerOut,
        PowerInOut,
        SineIn,
        SineOut,
        SineInOut,
        BackIn,
        BackOut,
        BackInOut,
        BounceIn,
        BounceOut,
        BounceInOut,
        Polynomial,
        Handles,
    };

    // `rate` is the exponent of the three power curves; the others ignore it.
    Easing(Kind kind = Kind::Linear, float rate = 2) : _kind(kind), _parameters{rate} {}

    // The cubic Bezier polynomial over four control values: it runs from p0 to p3.
    static Easing polynomial(float p0, float p1, float p2, float p3);
    // The curve from (0, 0) to (1, 1) that a curve editor draws with handles at (x1, y1) and (x2, y2).
    static Easing handles(float x1, float y1, float x2, float y2);
    // "linear", "stepped", "in", "out", "inOut", and "sine", "back" or "bounce" followed by "In", "Out" or "InOut".
    static std::optional<Easing> named(std::string_view name);

    float operator()(float progress) const;

    // The curve that retraces this one when the motion is played backwards.
    Easing reversed() const;

private:
    float forwards(float progress) const;

    Kind _kind;
    bool _isReversed = false;
    std::array<float, 4> _parameters;
};

} // namespace engine
