/*
 * Works out the bounding box of a transformed rectangle and the inverse of a transform.
 */
#include "engine/base/Affine.h"

namespace engine {

Rect Affine::apply(const Rect& rect) const {
    // The box keeps the transformed center and adds up how far both edges reach along each axis. A
    // quarter turn of a 4 x 2 rectangle gives across (0, 4) and up (-2, 0), hence a size of 2 x 4.
    const Vec2 center = apply(rect.center());
    const Vec2 across = applyToVector({rect.size.width, 0});
    const Vec2 up = applyToVector({0, rect.size.height});
    const Size size(std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y));
    return {center - size.center(), size};
}

Affine Affine::inverted() const {
    const float determinant = a * d - b * c;
    if (determinant == 0) {
        constexpr float kFarAway = 1e18f;
        return {0, 0, 0, 0, kFarAway, kFarAway};
    }
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

} // namespace engine
