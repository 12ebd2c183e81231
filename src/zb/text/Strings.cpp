/*
 * Matches prefixes, groups digits and fills in printf-like formats. formatTextList() and
 * formatMarkers() both walk a format from one "%" to the next and let readConversion() decide what
 * counts as a conversion, so a change to the syntax there reaches both.
 */
#include "zb/text/Strings.h"

#include <cctype>
#include <optional>

namespace {

bool isPunctuation(char c) {
    return std::ispunct(static_cast<unsigned char>(c)) != 0;
}

struct Conversion {
    std::size_t length = 1; // in the format, with its "%"
    std::size_t width = 0;
    bool padsWithZeros = false;
};

std::optional<Conversion> readConversion(std::string_view format) {
    constexpr std::size_t kMaxWidthDigits = 3;
    Conversion conversion;
    conversion.padsWithZeros = format.starts_with("%0");
    // Looks at no more than three digits and the letter, which bounds the width at 999. "%02d"
    // gives length 4 and width 2 with zeros; "%1234d" runs out of characters and is no conversion.
    for (const char c : format.substr(1, kMaxWidthDigits + 1)) {
        ++conversion.length;
        if (c == 'd' || c == 'i' || c == 'u' || c == 's') {
            return conversion;
        }
        if (c < '0' || c > '9') {
            break;
        }
        conversion.width = conversion.width * 10 + static_cast<std::size_t>(c - '0');
    }
    return std::nullopt;
}

std::string padded(std::string text, const Conversion& conversion) {
    if (text.size() < conversion.width) {
        // Zeros go after a minus sign and blanks before it: -5 becomes "-05" for "%03d" and " -5"
        // for "%3d".
        const std::size_t at = conversion.padsWithZeros && text.starts_with('-') ? 1 : 0;
        text.insert(at, conversion.width - text.size(), conversion.padsWithZeros ? '0' : ' ');
    }
    return text;
}

} // namespace

bool startsWith(std::string_view text, std::string_view prefix, std::string& rest) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    // Drops one mark at most, and none if the prefix ends in one itself: "shop:" leaves "-5" of
    // "shop:-5".
    if (!prefix.empty() && !isPunctuation(prefix.back()) && !text.empty() && isPunctuation(text.front())) {
        text.remove_prefix(1);
    }
    rest = text;
    return true;
}

std::string withThousandsSpaced(long long number) {
    return withThousandsSeparated(number, " ");
}

std::string withThousandsSeparated(long long number, std::string_view separator) {
    std::string digits = std::to_string(number);
    const std::size_t firstDigit = digits.front() == '-' ? 1 : 0;
    // Works from the right, so an insertion does not shift the places still to come. For -123456
    // it inserts at 4 and stops at 1, which keeps a separator from following the minus sign.
    for (auto at = static_cast<long>(digits.size()) - 3; at > static_cast<long>(firstDigit); at -= 3) {
        digits.insert(static_cast<std::size_t>(at), separator);
    }
    return digits;
}

std::string formatTextList(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    std::string result;
    auto argument = arguments.begin();
    for (std::size_t mark; (mark = format.find('%')) != std::string_view::npos;) {
        result += format.substr(0, mark);
        format.remove_prefix(mark);
        if (const auto conversion = readConversion(format); conversion && argument != arguments.end()) {
            // The argument goes straight to the result and is not scanned, so a "%" inside it
            // stays plain text.
            result += padded(argument++->getText(), *conversion);
            format.remove_prefix(conversion->length);
        } else {
            // Only the "%" is consumed here, or both of "%%"; whatever follows is then copied as
            // ordinary text.
            result += '%';
            format.remove_prefix(format.starts_with("%%") ? 2 : 1);
        }
    }
    return result += format;
}

std::vector<std::string> formatMarkers(std::string_view format) {
    std::vector<std::string> markers;
    for (std::size_t mark; (mark = format.find('%')) != std::string_view::npos;) {
        format.remove_prefix(mark);
        std::size_t length = 1;
        if (const auto conversion = readConversion(format)) {
            length = conversion->length;
        } else if (format.starts_with("%%")) {
            length = 2;
        }
        if (length > 1) {
            markers.emplace_back(format.substr(0, length));
        }
        format.remove_prefix(length);
    }
    return markers;
}
