#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// How much of each pixel a glyph covers, top row first.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;   // of the image, in pixels right of the pen
    int bottom = 0; // of the image, in pixels above the baseline
    std::vector<std::uint8_t> coverage;

    // These two work within the image: it needs a clear margin of the radius, rounded up, plus one.
    void dilate(float radius);
    void blur(float radius);

    // Averages squares of four pixels. The size and the place must be even.
    GlyphImage halved() const;
};

} // namespace engine
