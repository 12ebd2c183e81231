#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

// Writes one line to the log, from any thread.
void logLine(std::string_view line);

template <typename... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    logLine(fmt::format(format, std::forward<Args>(args)...));
}

// Takes the log in place of standard error; an empty sink gives it back. Returns the sink it replaces.
using LogSink = std::function<void(std::string_view line)>;
LogSink setLogSink(LogSink sink);

} // namespace engine
