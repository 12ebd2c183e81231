#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture in main memory: premultiplied RGBA, top row first. Images touch no shared state, so any thread may use
// them.
class Image final {
public:
    // The longest side that a picture may have.
    static constexpr int kMaxSide = 8192;

    Image() = default;
    // A transparent picture.
    Image(int width, int height);

    // Decodes the bytes of a PNG or JPEG file; gives nothing when they are malformed.
    static std::optional<Image> decode(std::string_view bytes);
    // White ink, from one byte of coverage for each pixel in rows that are `pitch` bytes apart: a glyph, say.
    static Image fromCoverage(int width, int height, const std::uint8_t* coverage, int pitch);

    bool savePng(const std::string& fullPath) const;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // Looks at every pixel.
    bool isOpaque() const;

    Color4B& at(int x, int y) { return _pixels[static_cast<std::size_t>(y) * _width + x]; }
    Color4B at(int x, int y) const { return _pixels[static_cast<std::size_t>(y) * _width + x]; }
    std::span<Color4B> getPixels() { return _pixels; }
    std::span<const Color4B> getPixels() const { return _pixels; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color4B> _pixels;
};

// Multiplies a colour's red, green and blue by its alpha.
inline Color4B premultiplied(Color4B color) {
    const auto scaled = [&](unsigned channel) { return static_cast<std::uint8_t>((channel * color.a + 127) / 255); };
    return {scaled(color.r), scaled(color.g), scaled(color.b), color.a};
}

} // namespace engine
