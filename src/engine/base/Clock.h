#pragma once

#include <cstdint>

namespace engine {

// The units that countdowns and stamps are counted in.
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr int kSecondsPerDay = 24 * kSecondsPerHour;

// The only clocks that game code reads, so that a test can hold them still and move them.

// Whole seconds since the epoch: for stamps that outlast the process.
std::int64_t wallClockSeconds();
std::int64_t wallClockMilliseconds();

// Seconds since some moment before the start. It never goes back.
double monotonicSeconds();

// Sets the wall clock and stops both clocks: from now on only the two calls below move them.
void freezeClocks(std::int64_t wallSeconds);
void advanceClocks(double seconds);
void shiftWallClock(double seconds);

} // namespace engine
