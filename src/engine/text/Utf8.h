#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

// Each malformed sequence becomes one U+FFFD.
std::u32string decode(std::string_view text);

// The longest beginning of `text` that has at most `characters` characters.
std::string_view firstCharacters(std::string_view text, std::size_t characters);

// The longest beginning of `text` that has at most `bytes` bytes and splits no character.
std::string_view firstBytes(std::string_view text, std::size_t bytes);

std::string_view withoutLastCharacter(std::string_view text);

} // namespace engine::utf8
