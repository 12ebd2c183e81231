#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// Whom a timer belongs to: any object at all. One that is a Ref is kept alive while its callback runs.
struct TimerTarget {
    template <typename T>
    TimerTarget(const T* object) : address(object) {
        if constexpr (std::is_base_of_v<Ref, T>) {
            address = ref = object;
        }
    }

    const void* address;
    const Ref* ref = nullptr;
};

// Calls back as game time passes: first the per-frame updates, then the timers, each in the order they were set.
// Whatever is set during a frame first counts in the next. A target that dies must unschedule itself; nodes do.
class Scheduler final {
public:
    using Callback = std::function<void(float dt)>;

    // Fires once for every whole interval that has passed, with the interval as dt; an interval of 0 means every frame.
    // A key that the target already uses keeps its timer and the time it has run, with the new callback and interval.
    void schedule(TimerTarget target, std::string_view key, float interval, Callback callback);
    void scheduleOnce(TimerTarget target, std::string_view key, float delay, Callback callback);
    void unschedule(TimerTarget target, std::string_view key);
    bool isScheduled(TimerTarget target, std::string_view key) const;

    // A target has at most one per-frame update.
    void scheduleUpdate(TimerTarget target, Callback callback);
    void unscheduleUpdate(TimerTarget target);

    void unscheduleAll(TimerTarget target);

    // Holds or frees what the target has scheduled so far.
    void setPaused(TimerTarget target, bool paused);

    // Speeds up or slows down actions, updates and timers alike.
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // The only call that other threads may make. The function runs at the end of the next tick.
    void runOnMainThread(std::function<void()> function);

    // One frame's work; dt is already scaled.
    void tick(float dt);

private:
    struct Timer {
        TimerTarget target;
        std::string key;
        // Shared, so that a callback can replace or cancel itself. Null once cancelled.
        std::shared_ptr<Callback> callback = {};
        float interval = 0;
        float elapsed = 0;
        bool once = false;
        bool paused = false;
    };
    using Timers = std::vector<std::unique_ptr<Timer>>;

    Timer* find(TimerTarget target, std::string_view key) const;
    Timer& set(Timers& list, TimerTarget target, std::string_view key, Callback callback);
    void advance(Timer& timer, float dt);
    void runPosted();

    Timers _updates;
    Timers _timers;
    std::unordered_map<const void*, std::vector<Timer*>> _byTarget;
    float _timeScale = 1;

    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
};

Scheduler& scheduler();

} // namespace engine
