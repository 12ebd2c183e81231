/*
 * Holds colors as bytes, for storing and tinting, and as floats, for blending. Color4F converts
 * between the two, with 1.0 standing for 255.
 */
#pragma once

#include <cstdint>

namespace engine {

constexpr std::uint8_t kOpaque = 255;

// Multiplies two channels that each stand for 0 to 1, rounding down.
constexpr std::uint8_t modulate(std::uint8_t first, std::uint8_t second) {
    // The product is computed as an int, at most 65025, so it cannot overflow. 255 leaves the
    // other channel as it is, and 128 with 128 gives 16384 / 255 = 64.
    return static_cast<std::uint8_t>(first * second / 255);
}

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr bool operator==(const Color3B&) const = default;
    constexpr Color3B operator*(Color3B other) const {
        return {modulate(r, other.r), modulate(g, other.g), modulate(b, other.b)};
    }
};

constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBlack{0, 0, 0};

// Alpha is straight, not premultiplied, here and in Color4F.
struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = kOpaque;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    // Not explicit, so a Color3B can be passed wherever a Color4B is wanted and comes out opaque.
    constexpr Color4B(Color3B color, std::uint8_t a = kOpaque) : r(color.r), g(color.g), b(color.b), a(a) {}

    constexpr bool operator==(const Color4B&) const = default;
    constexpr Color3B rgb() const { return {r, g, b}; }
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color4F&) const = default;

    // The fraction is not clamped: 0 gives this color, 1 the target, and values beyond overshoot
    // until toBytes() clamps them.
    constexpr Color4F lerp(Color4F target, float fraction) const {
        return {r + (target.r - r) * fraction, g + (target.g - g) * fraction, b + (target.b - b) * fraction,
                a + (target.a - a) * fraction};
    }

    static constexpr Color4F fromBytes(Color4B color) {
        return {color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f};
    }
    // Channels outside 0 to 1 are clamped.
    constexpr Color4B toBytes() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

private:
    static constexpr std::uint8_t toByte(float channel) {
        // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. NaN fails both comparisons and
        // becomes 0, so the cast only meets values that fit.
        return channel >= 1 ? 255 : channel > 0 ? static_cast<std::uint8_t>(channel * 255 + 0.5f) : 0;
    }
};

} // namespace engine
