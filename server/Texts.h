#pragma once

#include <string>
#include <string_view>

// What the server lets into its records from a request. Names reach other players' screens, so they keep only
// whole UTF-8 characters that are printable and no "#", which the game's layouts read as the start of a macro.
namespace texts {

// At most `maxCharacters` characters, trimmed; `fallback` when nothing is left.
std::string cleanName(std::string_view text, std::size_t maxCharacters, std::string_view fallback);

// Letters, digits, "_" and "-", 1 to 64 of them: a social id or a file name.
bool isPlainWord(std::string_view text, std::size_t maxLength = 64);

// An http or https address of printable ASCII without spaces, quotes or angle brackets.
bool isWebAddress(std::string_view text);

// The Host header as it may be put into an address: a name or number with a port, nothing else.
std::string cleanHost(std::string_view host, std::string_view fallback);

} // namespace texts
