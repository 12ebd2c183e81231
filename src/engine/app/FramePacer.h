#pragma once

#include <algorithm>
#include <chrono>

namespace engine {

// Holds the main loop to sixty frames a second, whatever the monitor's rate. On a machine that cannot keep up, frames
// grow longer, so the game still runs in real time.
class FramePacer final {
public:
    using Clock = std::chrono::steady_clock;

    struct Frame {
        // When to begin it.
        Clock::time_point start;
        // How much time it stands for.
        float seconds;
    };

    explicit FramePacer(Clock::time_point now) : _lastStart(now) {}

    Frame next(Clock::time_point now) {
        // Counting from when the last frame was due, not from when it woke, keeps oversleeping from adding up.
        const Clock::time_point start = std::max(_lastStart + kPeriod, now);
        const std::chrono::duration<float> length = std::min(start - _lastStart, kLongestFrame);
        _lastStart = start;
        return {start, length.count()};
    }

private:
    static constexpr Clock::duration kPeriod = Clock::duration(std::chrono::seconds(1)) / 60;
    // After a stall, such as loading a level, the game goes on from where it was.
    static constexpr Clock::duration kLongestFrame = std::chrono::milliseconds(100);

    Clock::time_point _lastStart;
};

} // namespace engine
