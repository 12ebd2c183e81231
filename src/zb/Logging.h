#pragma once

#include <string_view>

// Logs a printf-style message, unless the very same text has been logged this way before.
[[gnu::format(printf, 1, 2)]] void log_once(const char* format, ...);

// Appends the text, with no newline added, to "log.txt" in the current directory.
void fileLog(std::string_view text);
