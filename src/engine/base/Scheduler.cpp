/*
 * Runs callbacks as frames pass. Two lists own the timers, and an index by target address points
 * into them for look-ups and cancelling. Cancelling takes a timer out of the index and clears its
 * callback, but the timer itself stays in its list until the end of tick(), so a callback may
 * cancel anything, itself included, while the lists are being walked. Functions posted from other
 * threads wait in a queue of their own, under a mutex, and run last.
 */
#include "engine/base/Scheduler.h"

#include "engine/base/Immortal.h"
#include "engine/base/IntrusivePtr.h"

#include <algorithm>

namespace engine {
namespace {

// Updates and timers are looked up together by key, so a target's timers must not use this one.
constexpr std::string_view kUpdateKey = "(update)";

// Sixty steps of 1/60 s add up to a hair under a second, and must count as one.
constexpr float kTimeSlack = 1e-4f;

} // namespace

Scheduler& scheduler() {
    return immortal<Scheduler>();
}

void Scheduler::schedule(TimerTarget target, std::string_view key, float interval, Callback callback) {
    Timer& timer = set(_timers, target, key, std::move(callback));
    timer.interval = interval;
    timer.once = false;
}

void Scheduler::scheduleOnce(TimerTarget target, std::string_view key, float delay, Callback callback) {
    Timer& timer = set(_timers, target, key, std::move(callback));
    timer.interval = delay;
    timer.once = true;
}

void Scheduler::scheduleUpdate(TimerTarget target, Callback callback) {
    set(_updates, target, kUpdateKey, std::move(callback));
}

void Scheduler::unschedule(TimerTarget target, std::string_view key) {
    Timer* timer = find(target, key);
    if (!timer) {
        return;
    }
    const auto owned = _byTarget.find(target.address);
    // Out of the index at once, so that setting the same key again makes a new timer instead of
    // reviving this one.
    std::erase(owned->second, timer);
    if (owned->second.empty()) {
        _byTarget.erase(owned);
    }
    // Last, since what the callback captured may call back in here as it dies.
    timer->callback.reset();
}

void Scheduler::unscheduleUpdate(TimerTarget target) {
    unschedule(target, kUpdateKey);
}

void Scheduler::unscheduleAll(TimerTarget target) {
    // The whole entry leaves the index first, so a captured object that calls back in here as it
    // dies cannot disturb the loop.
    if (const auto owned = _byTarget.extract(target.address)) {
        for (Timer* timer : owned.mapped()) {
            timer->callback.reset();
        }
    }
}

bool Scheduler::isScheduled(TimerTarget target, std::string_view key) const {
    return find(target, key) != nullptr;
}

void Scheduler::setPaused(TimerTarget target, bool paused) {
    if (const auto owned = _byTarget.find(target.address); owned != _byTarget.end()) {
        for (Timer* timer : owned->second) {
            timer->paused = paused;
        }
    }
}

void Scheduler::runOnMainThread(std::function<void()> function) {
    const std::lock_guard lock(_postedMutex);
    _posted.push_back(std::move(function));
}

void Scheduler::tick(float dt) {
    // Callbacks append to both lists, but entries leave them only at the end.
    const std::size_t updateCount = _updates.size();
    // Counted before the updates run, so that a timer set by an update also waits for the next
    // frame.
    const std::size_t timerCount = _timers.size();
    // By index, since an append may move the list's storage; the timers themselves stay where they
    // are.
    for (std::size_t i = 0; i < updateCount; ++i) {
        advance(*_updates[i], dt);
    }
    for (std::size_t i = 0; i < timerCount; ++i) {
        advance(*_timers[i], dt);
    }
    const auto isCancelled = [](const auto& timer) { return !timer->callback; };
    std::erase_if(_updates, isCancelled);
    std::erase_if(_timers, isCancelled);
    // After the clean-up, so what these functions schedule first counts in the next tick.
    runPosted();
}

Scheduler::Timer* Scheduler::find(TimerTarget target, std::string_view key) const {
    const auto owned = _byTarget.find(target.address);
    if (owned == _byTarget.end()) {
        return nullptr;
    }
    const auto timer = std::ranges::find(owned->second, key, &Timer::key);
    return timer == owned->second.end() ? nullptr : *timer;
}

Scheduler::Timer& Scheduler::set(Timers& list, TimerTarget target, std::string_view key, Callback callback) {
    Timer* timer = find(target, key);
    if (!timer) {
        timer = list.emplace_back(std::make_unique<Timer>(Timer{target, std::string(key)})).get();
        _byTarget[target.address].push_back(timer);
    }
    // A new object each time, so a callback that replaces itself does not destroy the function
    // still running.
    timer->callback = std::make_shared<Callback>(std::move(callback));
    return *timer;
}

void Scheduler::advance(Timer& timer, float dt) {
    if (!timer.callback || timer.paused) {
        return;
    }
    timer.elapsed += dt;
    // With an interval of 0.5, a dt of 1.2 fires twice and leaves 0.2 for later. Callback and
    // pause are checked again each round, since the call may have changed them.
    while (timer.callback && !timer.paused && timer.elapsed + kTimeSlack >= timer.interval) {
        // The callback may drop the last reference to its own target.
        const IntrusivePtr<const Ref> keepAlive(timer.target.ref);
        const std::shared_ptr<Callback> callback = timer.callback;
        const bool everyFrame = timer.interval <= kTimeSlack;
        timer.elapsed = everyFrame ? 0 : timer.elapsed - timer.interval;
        // Cancelled before the call, so that the callback can set the same key anew without losing
        // it afterwards.
        if (timer.once) {
            unschedule(timer.target, timer.key);
        }
        (*callback)(everyFrame ? dt : timer.interval);
        // An interval of 0 would otherwise keep the loop going for ever.
        if (everyFrame) {
            break;
        }
    }
}

void Scheduler::runPosted() {
    // Swapped out under the lock but run outside it, so a function may post another without a
    // deadlock; that one waits for the next tick.
    std::vector<std::function<void()>> posted;
    {
        const std::lock_guard lock(_postedMutex);
        posted.swap(_posted);
    }
    for (const auto& function : posted) {
        function();
    }
}

} // namespace engine
