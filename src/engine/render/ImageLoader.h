#pragma once

#include "engine/render/Image.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Decodes picture files on a thread of its own, one after another.
class ImageLoader final {
public:
    using Callback = std::function<void(const std::optional<Image>&)>;

    ImageLoader();

    // `done` is called, and destroyed, on the main thread, in the order of the requests. It gets nothing for a file
    // that is missing or malformed.
    void load(std::string fullPath, Callback done);
    void waitUntilIdle();

private:
    void work(const std::stop_token& stop);

    // Main thread only. Results that are on their way keep it alive.
    std::shared_ptr<std::deque<Callback>> _callbacks = std::make_shared<std::deque<Callback>>();

    std::mutex _mutex;
    std::condition_variable_any _changed;
    // The first one stays here while it is being decoded.
    std::deque<std::string> _paths;
    std::jthread _thread;
};

} // namespace engine
