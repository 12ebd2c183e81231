#pragma once

#include <cstdint>

namespace engine {

enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

// How a picture is combined with what lies behind it. Every texture is premultiplied when it is loaded, so the two
// alpha functions look the same, and they share a draw call with each other and with the additive one.
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    friend constexpr bool operator==(BlendFunc, BlendFunc) = default;

    static const BlendFunc kDisable;
    static const BlendFunc kAlphaPremultiplied;
    static const BlendFunc kAlphaNonPremultiplied;
    static const BlendFunc kAdditive;
    static const BlendFunc kMultiply;
    static const BlendFunc kScreen;
};

inline constexpr BlendFunc BlendFunc::kDisable{BlendFactor::One, BlendFactor::Zero};
inline constexpr BlendFunc BlendFunc::kAlphaPremultiplied{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::kAlphaNonPremultiplied{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::kAdditive{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::kMultiply{BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::kScreen{BlendFactor::One, BlendFactor::OneMinusSrcColor};

} // namespace engine
