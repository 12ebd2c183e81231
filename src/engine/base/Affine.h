#pragma once

#include "engine/base/Rect.h"

namespace engine {

// A transform of the plane: x' = a x + c y + tx, y' = b x + d y + ty. The default changes nothing.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static constexpr Affine scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }

    constexpr Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    // Leaves the translation out: for directions and differences.
    constexpr Vec2 applyToVector(Vec2 vector) const {
        return {a * vector.x + c * vector.y, b * vector.x + d * vector.y};
    }
    // The upright box round the transformed rectangle.
    Rect apply(const Rect& rect) const;

    // (outer * inner) applies inner first.
    constexpr Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    // A transform that flattens the plane has no inverse: the result then sends every point far away, so that a node
    // scaled to nothing is never hit.
    Affine inverted() const;
};

} // namespace engine
