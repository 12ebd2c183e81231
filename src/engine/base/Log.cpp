/*
 * Sends each line to the installed sink, or to stderr when there is none. The mutex guards the
 * sink and lets one thread write at a time; the level is atomic and read without it.
 */
#include "engine/base/Log.h"

#include "engine/base/Immortal.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    // Recursive because the sink runs under the lock: one that logs something itself would
    // otherwise deadlock.
    std::recursive_mutex mutex;
    LogSink sink;
    std::atomic<LogLevel> level = LogLevel::Warning;
};

} // namespace

void setLogLevel(LogLevel level) {
    immortal<LogState>().level = level;
}

LogLevel getLogLevel() {
    return immortal<LogState>().level;
}

// Unknown text returns false and leaves the level as it was.
bool readLogLevel(std::string_view text, LogLevel& level) {
    if (text == "warning" || text == "debug") {
        level = text == "debug" ? LogLevel::Debug : LogLevel::Warning;
        return true;
    }
    return false;
}

void logLine(std::string_view line) {
    auto& state = immortal<LogState>();
    const std::lock_guard lock(state.mutex);
    if (state.sink) {
        state.sink(line);
    } else {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void logDebugLine(std::string_view line) {
    if (getLogLevel() == LogLevel::Debug) {
        logLine(line);
    }
}

LogSink setLogSink(LogSink sink) {
    auto& state = immortal<LogState>();
    const std::lock_guard lock(state.mutex);
    // Taking the lock means that no other thread is still inside the old sink when this returns.
    return std::exchange(state.sink, std::move(sink));
}

} // namespace engine
