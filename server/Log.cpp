/*
 * Keeps a table, shared by all threads under one mutex, of when each kind of line last went out
 * and how many were dropped since.
 */
#include "Log.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLeastInterval = std::chrono::seconds(1);
// Kinds are the callers' own words, few; this bounds them all the same.
constexpr std::size_t kMaxKinds = 256;

struct Kind {
    Clock::time_point lastWritten;
    long heldBack = 0;
};

} // namespace

void logLine(std::string_view kind, const std::string& text) {
    static std::mutex mutex;
    static std::unordered_map<std::string, Kind> kinds;
    const std::lock_guard lock(mutex);
    const Clock::time_point now = Clock::now();
    // A full table is emptied whole: the held-back counts are lost with it, and the next line of
    // each kind is written at once.
    if (kinds.size() >= kMaxKinds && !kinds.contains(std::string(kind))) {
        kinds.clear();
    }
    const auto [found, isNew] = kinds.try_emplace(std::string(kind));
    Kind& seen = found->second;
    // A new entry's time is only the clock's epoch, so isNew is what lets a first line through.
    if (!isNew && now - seen.lastWritten < kLeastInterval) {
        ++seen.heldBack;
        return;
    }
    if (seen.heldBack > 0) {
        std::fprintf(stderr, "tinwall-server: %s (and %ld more like it)\n", text.c_str(), seen.heldBack);
    } else {
        std::fprintf(stderr, "tinwall-server: %s\n", text.c_str());
    }
    seen.lastWritten = now;
    seen.heldBack = 0;
}
