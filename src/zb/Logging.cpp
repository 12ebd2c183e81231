/*
 * Writes messages to the engine's log, each different text once, and raw text to a file.
 */
#include "zb/Logging.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

void log_once(const char* format, ...) {
    constexpr std::size_t kMaxLength = 16380;
    char message[kMaxLength + 1];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts longer messages, so two that differ only after 16380 characters count as the
    // same.
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);

    static std::set<std::string> logged;
    if (logged.emplace(message).second) {
        engine::logLine(message);
    }
}

void fileLog(std::string_view text) {
    std::ofstream("log.txt", std::ios::app | std::ios::binary) << text;
}
