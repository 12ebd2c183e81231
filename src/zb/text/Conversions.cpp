#include "zb/text/Conversions.h"

#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "zb/ParamCollection.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr auto npos = std::string_view::npos;

struct FloatRange {
    float from = 0;
    std::optional<float> to;
};

FloatRange readFloatRange(std::string_view text) {
    const std::optional<float> from = engine::consumeFloat(text);
    if (!from || text.empty()) {
        return {from.value_or(0), std::nullopt};
    }
    // The first number may have taken one of the two dots for itself.
    text.remove_prefix(std::min(text.find_first_not_of('.'), text.size()));
    return {*from, engine::consumeFloat(text)};
}

// A point of the screen that coordinates can be measured from, in fractions of its size.
struct ScreenOrigin {
    std::string_view prefix;
    engine::Vec2 fraction;
};

constexpr ScreenOrigin kScreenOrigins[] = {
    {"right:", {1, 0}},      {"top:", {0, 1}},         {"righttop:", {1, 1}},     {"halfbottom:", {0.5f, 0}},
    {"halftop:", {0.5f, 1}}, {"lefthalf:", {0, 0.5f}}, {"righthalf:", {1, 0.5f}},
};

engine::Vec2 onScreen(engine::Vec2 fraction) {
    const engine::Size screen = engine::director().getDesignSize();
    return {fraction.x * screen.width, fraction.y * screen.height};
}

std::optional<engine::Vec2> readPrefixedPoint(std::string_view text) {
    constexpr std::string_view kAdd = "add:";
    constexpr std::string_view kFrame = "frame:";
    if (const std::size_t add = text.find(kAdd); add != npos) {
        const engine::Vec2 offset = strToPoint(text.substr(add + kAdd.size()));
        return strToPoint(text.substr(0, add)) + offset;
    }
    if (text.starts_with(kFrame)) {
        return onScreen(strToPoint(text.substr(kFrame.size())));
    }
    for (const auto& [prefix, fraction] : kScreenOrigins) {
        if (text.starts_with(prefix)) {
            return onScreen(fraction) + strToPoint(text.substr(prefix.size()));
        }
    }
    return std::nullopt;
}

// The number that the first `digits` characters spell, when all of them are hexadecimal digits.
std::optional<std::uint32_t> readHex(std::string_view text, std::size_t digits) {
    if (text.size() < digits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const char* end = text.data() + digits;
    return std::from_chars(text.data(), end, value, 16).ptr == end ? std::optional(value) : std::nullopt;
}

std::uint8_t byteOf(std::uint32_t value, int index) {
    return static_cast<std::uint8_t>(value >> (8 * index));
}

constexpr std::pair<std::string_view, engine::BlendFunc> kBlendFuncs[] = {
    {"additive", engine::BlendFunc::kAdditive},
    {"disable", engine::BlendFunc::kDisable},
    {"alphapremultiplied", engine::BlendFunc::kAlphaPremultiplied},
    {"alphanonpremultiplied", engine::BlendFunc::kAlphaNonPremultiplied},
};

void readStrechLimits(Strech& rule, const ParamCollection& limits) {
    const auto read = [&](std::string_view key, auto&... fields) {
        if (limits.isExist(key)) {
            const float limit = strToFloat(limits.get(key));
            ((fields = limit), ...);
        }
    };
    read("maxx", rule.maxX);
    read("maxu", rule.maxY); // so spelt in the data format
    read("minx", rule.minX);
    read("miny", rule.minY);
    read("max", rule.maxX, rule.maxY);
    read("min", rule.minX, rule.minY);
}

} // namespace

bool strToBool(std::string_view text) {
    return text == "yes" || text == "Yes" || text == "true" || text == "True" || text == "1";
}

int strToInt(std::string_view text) {
    return engine::parseInt(text);
}

std::int64_t strToInt64(std::string_view text) {
    return engine::parseInt64(text);
}

float strToFloat(std::string_view text) {
    const auto [from, to] = readFloatRange(text);
    return to ? from + (*to - from) * engine::randomUnit() : from;
}

bool isRandomRange(std::string_view text) {
    return readFloatRange(text).to.has_value();
}

engine::Vec2 strToPoint(std::string_view text) {
    if (text.find(':') != npos) {
        if (const auto point = readPrefixedPoint(text)) {
            return *point;
        }
    }
    const std::size_t cross = text.find('x');
    if (cross == npos) {
        return {};
    }
    return {strToFloat(text.substr(0, cross)), strToFloat(text.substr(cross + 1))};
}

engine::Size strToSize(std::string_view text) {
    return engine::Size(strToPoint(text));
}

engine::Rect strToRect(std::string_view text) {
    const std::size_t comma = text.find(',');
    const std::string_view rest = comma == npos ? std::string_view() : text.substr(comma + 1);
    return {strToPoint(text.substr(0, comma)), strToSize(rest.substr(0, rest.find(',')))};
}

engine::Color3B strToColor3B(std::string_view text) {
    const std::uint32_t rgb = readHex(text, 6).value_or(0xffffff);
    return {byteOf(rgb, 2), byteOf(rgb, 1), byteOf(rgb, 0)};
}

engine::Color4B strToColor4B(std::string_view text) {
    const std::uint32_t rgba = readHex(text, 8).value_or(0xffffffff);
    return {byteOf(rgba, 3), byteOf(rgba, 2), byteOf(rgba, 1), byteOf(rgba, 0)};
}

engine::BlendFunc strToBlendFunc(std::string_view text) {
    for (const auto& [name, blendFunc] : kBlendFuncs) {
        if (name == text) {
            return blendFunc;
        }
    }
    return engine::BlendFunc::kDisable;
}

Strech::Mode strToStrechMode(std::string_view text) {
    using enum Strech::Mode;
    constexpr std::pair<std::string_view, Strech::Mode> kModes[] = {
        {"min", Min}, {"max", Max}, {"x", X}, {"y", Y}, {"xy", XY}};
    for (const auto& [name, mode] : kModes) {
        if (name == text) {
            return mode;
        }
    }
    return None;
}

Strech strToStrech(std::string_view text) {
    Strech rule;
    if (const std::size_t open = text.rfind('['); open != npos) {
        const std::string_view limits = text.substr(open + 1);
        readStrechLimits(rule, ParamCollection(limits.substr(0, limits.rfind(']'))));
        text = text.substr(0, open);
    }
    if (const std::size_t colon = text.rfind(':'); colon != npos) {
        rule.size = strToSize(text.substr(0, colon));
        rule.mode = strToStrechMode(text.substr(colon + 1));
    }
    return rule;
}

std::string boolToStr(bool value) {
    return value ? "yes" : "no";
}

std::string intToStr(int value) {
    return std::to_string(value);
}

std::string int64ToStr(std::int64_t value) {
    return std::to_string(value);
}

std::string floatToStr(float value) {
    return fmt::format("{:.2f}", value);
}

std::string floatToStr2(float value) {
    return fmt::format("{:f}", value);
}

std::string pointToStr(const engine::Vec2& point) {
    return floatToStr(point.x) + "x" + floatToStr(point.y);
}

std::string sizeToStr(const engine::Size& size) {
    return pointToStr(size.toVec2());
}

std::string rectToStr(const engine::Rect& rect) {
    return pointToStr(rect.origin) + "," + sizeToStr(rect.size);
}

std::string blendFuncToStr(const engine::BlendFunc& blendFunc) {
    for (const auto& [name, candidate] : kBlendFuncs) {
        if (candidate == blendFunc) {
            return std::string(name);
        }
    }
    return {};
}
