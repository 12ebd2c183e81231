#include "engine/base/Log.h"

#include "engine/base/Immortal.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;
    LogSink sink;
};

} // namespace

void logLine(std::string_view line) {
    auto& state = immortal<LogState>();
    const std::lock_guard lock(state.mutex);
    if (state.sink) {
        state.sink(line);
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

LogSink setLogSink(LogSink sink) {
    auto& state = immortal<LogState>();
    const std::lock_guard lock(state.mutex);
    return std::exchange(state.sink, std::move(sink));
}

} // namespace engine
