/*
 * Gathers functions under a lock and runs them from the scheduler on the main thread.
 */
#include "app/MainThreadFunc.h"

#include "engine/base/Scheduler.h"

void MainThreadFunc::onCreate() {
    engine::scheduler().schedule(this, "MainThreadFunc", 0, [this](float) { runQueue(); });
}

void MainThreadFunc::post(std::function<void()> function) {
    const std::lock_guard lock(_mutex);
    _queue.push_back(std::move(function));
}

void MainThreadFunc::runQueue() {
    // The queue is swapped out under the lock and run without it, so a function may itself call
    // post() without a deadlock; what it posts waits for the next run.
    std::vector<std::function<void()>> functions;
    {
        const std::lock_guard lock(_mutex);
        functions.swap(_queue);
    }
    for (const auto& function : functions) {
        function();
    }
}
