/*
 * Keeps an offset in microseconds for each clock. While running, a clock reads the real one plus
 * its offset; once frozen, it reads the offset alone, so shifting and advancing work the same way
 * in both states.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

std::atomic<bool> frozen = false;
// Added to the real clocks, or all there is to them once frozen.
std::atomic<std::int64_t> wallMicros = 0;
std::atomic<std::int64_t> monotonicMicros = 0;

template <typename RealClock>
std::int64_t read(std::int64_t offset) {
    if (frozen) {
        return offset;
    }
    return offset + std::chrono::duration_cast<std::chrono::microseconds>(RealClock::now().time_since_epoch()).count();
}

} // namespace

std::int64_t wallClockSeconds() {
    // The division drops the fraction: 1'999'999 microseconds read as 1 second.
    return read<std::chrono::system_clock>(wallMicros) / kMicrosPerSecond;
}

std::int64_t wallClockMilliseconds() {
    return read<std::chrono::system_clock>(wallMicros) / 1000;
}

double monotonicSeconds() {
    return static_cast<double>(read<std::chrono::steady_clock>(monotonicMicros)) / kMicrosPerSecond;
}

void freezeClocks(std::int64_t wallSeconds) {
    wallMicros = wallSeconds * kMicrosPerSecond;
    // Folds the real time into the offset, so the clock stops at its present value without a jump.
    // This must come before frozen is set, after which read() returns the bare offset. A second
    // freeze therefore leaves this clock where it is.
    monotonicMicros = read<std::chrono::steady_clock>(monotonicMicros);
    frozen = true;
}

void advanceClocks(double seconds) {
    // Moves the wall clock; the next line moves the monotonic one by the same amount.
    shiftWallClock(seconds);
    monotonicMicros += std::llround(seconds * kMicrosPerSecond);
}

void shiftWallClock(double seconds) {
    wallMicros += std::llround(seconds * kMicrosPerSecond);
}

} // namespace engine
