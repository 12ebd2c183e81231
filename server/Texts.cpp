/*
 * Filters text from requests before it is stored or put into an address. Names are repaired, by
 * dropping what is not wanted and keeping the rest, while words, web addresses and hosts are taken
 * or refused whole. The functions keep no state, and where a fallback is passed it is returned as
 * it is, unchecked.
 */
#include "Texts.h"

#include <cctype>

namespace texts {

namespace {

// The longest avatar address that is kept; the longest host name that the Internet's names allow.
constexpr std::size_t kLongestWebAddress = 512;
constexpr std::size_t kLongestHost = 255;

// The length of the UTF-8 character at the start of `text`, or 0 when it is not a whole, shortest-form character.
std::size_t characterLength(std::string_view text) {
    // Reads the first byte at once, so the text must not be empty.
    const auto first = static_cast<unsigned char>(text[0]);
    std::size_t length = first < 0x80           ? 1
                         : (first >> 5) == 0x6  ? 2
                         : (first >> 4) == 0xE  ? 3
                         : (first >> 3) == 0x1E ? 4
                                                : 0;
    // Lead bytes 0xC0 and 0xC1 could only encode ASCII in two bytes, a longer form than needed.
    if (length == 0 || length > text.size() || (length == 2 && first < 0xC2)) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const auto second = static_cast<unsigned char>(text.size() > 1 ? text[1] : 0);
    // The second byte decides the remaining cases: after 0xE0 or 0xF0 a low one means an overlong
    // form, after 0xED a high one means a surrogate half, and past 0xF4 0x8F the value lies beyond
    // U+10FFFF, the last code point.
    if ((length == 3 && first == 0xE0 && second < 0xA0) || (length == 3 && first == 0xED && second >= 0xA0) ||
        (length == 4 && first == 0xF0 && second < 0x90) || (length == 4 && first > 0xF4) ||
        (length == 4 && first == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

} // namespace

std::string cleanName(std::string_view text, std::size_t maxCharacters, std::string_view fallback) {
    std::string result;
    std::size_t characters = 0;
    while (!text.empty() && characters < maxCharacters) {
        const std::size_t length = characterLength(text);
        if (length == 0) {
            // Only one byte is dropped, so reading picks up again at the next whole character.
            text.remove_prefix(1);
            continue;
        }
        const auto first = static_cast<unsigned char>(text[0]);
        const bool isControl = length == 1 && (first < 0x20 || first == 0x7F);
        // The control characters U+0080 to U+009F are the bytes 0xC2 0x80 to 0xC2 0x9F.
        const bool isC1 = length == 2 && first == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
        // Dropped characters do not count towards the limit. "  #Bob " loses its leading spaces
        // and the "#" here, and its last space below, which leaves "Bob".
        if (!isControl && !isC1 && text[0] != '#' && !(result.empty() && text[0] == ' ')) {
            result.append(text.substr(0, length));
            ++characters;
        }
        text.remove_prefix(length);
    }
    while (!result.empty() && result.back() == ' ') {
        result.pop_back();
    }
    return result.empty() ? std::string(fallback) : result;
}

bool isPlainWord(std::string_view text, std::size_t maxLength) {
    if (text.empty() || text.size() > maxLength) {
        return false;
    }
    for (const char c : text) {
        // The cast matters: isalnum is undefined for a negative char, which is what a byte above
        // 0x7F is where char is signed.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) {
            return false;
        }
    }
    return true;
}

bool isWebAddress(std::string_view text) {
    if (text.size() > kLongestWebAddress || !(text.starts_with("http://") || text.starts_with("https://"))) {
        return false;
    }
    for (const char c : text) {
        // Bytes outside ASCII fail one of the first two tests, whether char is signed or not.
        if (c <= ' ' || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') {
            return false;
        }
    }
    return true;
}

std::string cleanHost(std::string_view host, std::string_view fallback) {
    if (host.empty() || host.size() > kLongestHost) {
        return std::string(fallback);
    }
    for (const char c : host) {
        // Colons and square brackets are let through for a port and for an IPv6 address written as
        // a host.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' ||
              c == ']')) {
            return std::string(fallback);
        }
    }
    return std::string(host);
}

} // namespace texts
