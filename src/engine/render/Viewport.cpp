/*
 * Fits the design area into a window by the smaller of the two scales.
 */
#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport Viewport::letterboxed(Size designSize, int windowWidth, int windowHeight) {
    const float scale = std::min(windowWidth / designSize.width, windowHeight / designSize.height);
    // A 1366 x 768 design in a 1000 x 1000 window becomes 1000 x 562, at y = 219.
    const int width = std::max(1, static_cast<int>(std::lround(designSize.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(designSize.height * scale)));
    return {
        designSize, windowWidth, windowHeight, {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height}};
}

} // namespace engine
