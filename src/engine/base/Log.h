#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

// How much the log tells. By default only what went wrong; `Debug` adds notes on what the game does, such as each
// call into the host and each analytics event, which a player who starts the game from a terminal does not want.
enum class LogLevel { Warning, Debug };

void setLogLevel(LogLevel level);
LogLevel getLogLevel();
// Reads "warning" or "debug", as a launcher's option gives it.
bool readLogLevel(std::string_view text, LogLevel& level);

// Writes one line to the log, from any thread: a warning or an error, which is always written.
void logLine(std::string_view line);
// Writes one line only while the log tells `Debug` notes.
void logDebugLine(std::string_view line);

template <typename... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    logLine(fmt::format(format, std::forward<Args>(args)...));
}

// Formats nothing while such notes are not wanted.
template <typename... Args>
void logDebug(fmt::format_string<Args...> format, Args&&... args) {
    if (getLogLevel() == LogLevel::Debug) {
        logDebugLine(fmt::format(format, std::forward<Args>(args)...));
    }
}

// Takes the log in place of standard error; an empty sink gives it back. Returns the sink it replaces. The sink hears
// only the lines that the level lets through.
using LogSink = std::function<void(std::string_view line)>;
LogSink setLogSink(LogSink sink);

} // namespace engine
