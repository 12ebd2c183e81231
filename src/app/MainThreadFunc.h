#pragma once

#include "zb/Singlton.h"

#include <functional>
#include <mutex>
#include <vector>

// How a platform's threads reach the game: what they post runs on the main thread in the next frame, in the order of
// posting. The main thread must be the first to use it, which the launch sees to.
class MainThreadFunc final : public Singlton<MainThreadFunc> {
public:
    void onCreate() override;

    // From any thread.
    void post(std::function<void()> function);

private:
    void runQueue();

    std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
};
