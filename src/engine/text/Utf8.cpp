/*
 * Decodes UTF-8 and cuts it between characters. decode() and firstCharacters() both advance
 * through takeCharacter(), so they agree on what counts as one character, malformed sequences
 * included. firstBytes() works backwards from the cut instead.
 */
#include "engine/text/Utf8.h"

#include <bit>

namespace engine::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Removes the first character from a text that is not empty, and returns it.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: none for ASCII, one for a stray continuation byte.
    // 0xE2 has three, and the mask 0x0F keeps its payload of 2.
    const int length = std::countl_one(lead);
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > 4) {
        return kReplacement;
    }

    char32_t character = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that does not fit stays in the text and starts the next character.
        if (text.empty() || !isContinuation(text.front())) {
            return kReplacement;
        }
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // Rejects overlong forms: 0xC0 0x80 decodes to 0, below the 0x80 that two bytes must reach.
    constexpr char32_t kLeastForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    return character < kLeastForLength[length] || character > 0x10FFFF || isSurrogate ? kReplacement : character;
}

} // namespace

std::u32string decode(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    while (!text.empty()) {
        characters += takeCharacter(text);
    }
    return characters;
}

std::string_view firstCharacters(std::string_view text, std::size_t characters) {
    std::string_view rest = text;
    for (; characters > 0 && !rest.empty(); --characters) {
        takeCharacter(rest);
    }
    return text.substr(0, text.size() - rest.size());
}

std::string_view firstBytes(std::string_view text, std::size_t bytes) {
    // Looks at the first byte left out; if it continues a character, the cut moves back to that
    // character's start.
    while (bytes > 0 && bytes < text.size() && isContinuation(text[bytes])) {
        --bytes;
    }
    return text.substr(0, bytes);
}

std::string_view withoutLastCharacter(std::string_view text) {
    // The check for empty text keeps the size from wrapping below zero.
    return text.empty() ? text : firstBytes(text, text.size() - 1);
}

} // namespace engine::utf8
