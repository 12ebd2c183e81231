/*
 * Creates blank pictures and glyph pictures in memory, and tests pictures for opacity.
 */
#include "engine/render/Image.h"

#include <algorithm>

namespace engine {

// Negative sides become 0. The pixel count uses the clamped members, which are declared before
// _pixels and so are set first.
Image::Image(int width, int height)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * _height, Color4B{0, 0, 0, 0}) {}

Image Image::fromCoverage(int width, int height, const std::uint8_t* coverage, int pitch) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t ink = coverage[y * pitch + x];
            // White premultiplied by its coverage has that value in all four channels.
            image.at(x, y) = {ink, ink, ink, ink};
        }
    }
    return image;
}

bool Image::isOpaque() const {
    // A picture without pixels counts as opaque.
    return std::ranges::all_of(_pixels, [](Color4B pixel) { return pixel.a == 255; });
}

} // namespace engine
