#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Appends the pieces of text between separators. Empty pieces are kept; an empty text has no pieces.
template <class Container>
void split(Container& pieces, std::string_view text, char separator = ',') {
    if (text.empty()) {
        return;
    }
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
}

inline bool startsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

// On a match, rest receives what follows the prefix and its punctuation: "shop:gold" leaves "gold" for both "shop"
// and "shop:".
bool startsWith(std::string_view text, std::string_view prefix, std::string& rest);

// 1234567 as "1 234 567": a blank before every group of three digits, counted from the right.
std::string withThousandsSpaced(long long number);

// The same groups with any separator between them: "," gives 1,234,567.
std::string withThousandsSeparated(long long number, std::string_view separator);

// One argument of formatText(): a whole number or a text.
class FormatArgument final {
public:
    template <class Integer>
    requires std::is_integral_v<Integer> FormatArgument(Integer number) : _text(std::to_string(number)) {}
    FormatArgument(std::string text) : _text(std::move(text)) {}
    FormatArgument(std::string_view text) : _text(text) {}
    FormatArgument(const char* text) : _text(text) {}

    const std::string& getText() const { return _text; }

private:
    std::string _text;
};

std::string formatTextList(std::string_view format, std::initializer_list<FormatArgument> arguments);

// printf for formats that come from data or translations, where a wrong format must not be able to crash the game.
// Knows %d (also %i, %u), %s, a width (%3d, %02d) and %%. Each takes the next argument, whichever its kind; anything
// else, and a conversion with no argument left, stays as written.
template <class... Args>
std::string formatText(std::string_view format, const Args&... arguments) {
    return formatTextList(format, {FormatArgument(arguments)...});
}

// The conversions and "%%" that formatText() would read in a format, in their order: what a translation of it must
// keep. A lone "%" is plain text and is left out.
std::vector<std::string> formatMarkers(std::string_view format);
