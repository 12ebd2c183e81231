#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drive {

using Words = std::vector<std::string>;

// Splits a line of a script at blanks, up to a word that starts with #. Double quotes keep blanks and # in a word, and
// between them \n, \" and \\ mean what they do in C.
Words splitWords(std::string_view line);

// The words from `first` on, with a space between each two.
std::string joinWords(const Words& words, std::size_t first = 0);

// Fails unless the whole word is a number.
double toNumber(const std::string& word);

} // namespace drive
