#pragma once

#include "engine/base/Rect.h"

namespace engine {

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where in the window the design area is shown.
struct Viewport {
    Size designSize{1366, 768};
    int windowWidth = 1366;
    int windowHeight = 768;
    // Measured from the window's bottom left.
    PixelRect area{0, 0, 1366, 768};

    // The largest centred area with the design's proportions.
    static Viewport letterboxed(Size designSize, int windowWidth, int windowHeight);

    float getPixelsPerPoint() const { return static_cast<float>(area.height) / designSize.height; }
};

} // namespace engine
