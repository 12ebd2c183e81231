/*
 * Turns text into numbers and colours with std::from_chars, so the result does not depend on the
 * locale. Decimal text first loses its leading white space and plus sign, and from_chars then
 * stops by itself at whatever follows the number. The text is read in place, without a copy.
 */
#include "engine/base/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// from_chars takes neither white space nor a plus sign.
std::string_view skipLeadIn(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r'))) {
        text.remove_prefix(1);
    }
    // "+-5" keeps its plus, so from_chars finds no number and the result is 0, not -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    return text;
}

template <typename Integer>
Integer parseInteger(std::string_view text) {
    text = skipLeadIn(text);
    Integer value = 0;
    // On overflow from_chars leaves the value at 0, so the sign in the text picks the limit.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
        return text.starts_with('-') ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    }
    return value;
}

} // namespace

int parseInt(std::string_view text) {
    return parseInteger<int>(text);
}

std::int64_t parseInt64(std::string_view text) {
    return parseInteger<std::int64_t>(text);
}

float parseFloat(std::string_view text) {
    return consumeFloat(text).value_or(0);
}

std::optional<float> consumeFloat(std::string_view& text) {
    const std::string_view digits = skipLeadIn(text);
    float value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars also reads "inf" and "nan", which are refused here.
    if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Counted from the caller's view, so the lead-in goes too: " +1.5,2" becomes ",2".
    text.remove_prefix(end - text.data());
    return value;
}

std::optional<Color4B> parseHexColor(std::string_view digits) {
    constexpr std::size_t kRgbDigits = 6;
    constexpr std::size_t kRgbaDigits = 8;
    std::uint32_t bits = 0;
    const char* end = digits.data() + digits.size();
    // Stopping before the end, as at the G of "12345G", refuses the text.
    if ((digits.size() != kRgbDigits && digits.size() != kRgbaDigits) ||
        std::from_chars(digits.data(), end, bits, 16).ptr != end) {
        return std::nullopt;
    }
    if (digits.size() == kRgbDigits) {
        bits = bits << 8 | kOpaque;
    }
    const auto byte = [bits](int index) { return static_cast<std::uint8_t>(bits >> 8 * index); };
    return Color4B(byte(3), byte(2), byte(1), byte(0));
}

} // namespace engine
