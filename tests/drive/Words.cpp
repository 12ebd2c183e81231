/*
 * Splits script lines into words, joins them again and reads numbers strictly. splitWords() skips
 * blanks and hands the rest to takeWord(), which eats one word off the front of the same view, so
 * each round starts where the last one stopped.
 */
#include "drive/Words.h"

#include "drive/Failure.h"

#include <charconv>
#include <cmath>

namespace drive {
namespace {

// The carriage return is here for scripts with Windows line ends.
constexpr std::string_view kBlanks = " \t\r";

// Reached with nothing left only inside quotes, as takeWord() checks for the end itself outside
// them.
char takeFirst(std::string_view& text) {
    if (text.empty()) {
        fail("a quote is not closed");
    }
    const char first = text.front();
    text.remove_prefix(1);
    return first;
}

// Quotes may open in mid-word: a"b c"d is the one word "ab cd", and "" is an empty word. Outside
// quotes a backslash is an ordinary letter.
std::string takeWord(std::string_view& text) {
    std::string word;
    bool inQuotes = false;
    while (inQuotes || (!text.empty() && kBlanks.find(text.front()) == kBlanks.npos)) {
        const char letter = takeFirst(text);
        if (letter == '"') {
            inQuotes = !inQuotes;
        } else if (letter == '\\' && inQuotes) {
            const char escaped = takeFirst(text);
            word += escaped == 'n' ? '\n' : escaped;
        } else {
            word += letter;
        }
    }
    return word;
}

} // namespace

Words splitWords(std::string_view line) {
    Words words;
    for (;;) {
        const std::size_t start = line.find_first_not_of(kBlanks);
        if (start == line.npos || line[start] == '#') {
            return words;
        }
        line.remove_prefix(start);
        words.push_back(takeWord(line));
    }
}

// Quotes are not put back, so a word with blanks in it would split differently a second time.
// Empty when `first` is past the end.
std::string joinWords(const Words& words, std::size_t first) {
    std::string text;
    for (std::size_t index = first; index < words.size(); ++index) {
        text += (index == first ? "" : " ") + words[index];
    }
    return text;
}

double toNumber(const std::string& word) {
    const char* const end = word.data() + word.size();
    double number = 0;
    // from_chars() takes no leading plus, so one is stepped over. It stops at the first letter
    // that does not fit, as in "12px", and it reads "inf" and "nan", hence the checks below.
    const auto [stop, error] = std::from_chars(word.data() + word.starts_with('+'), end, number);
    if (error != std::errc() || stop != end || !std::isfinite(number)) {
        fail("\"{}\" is not a number", word);
    }
    return number;
}

} // namespace drive
