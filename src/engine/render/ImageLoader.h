#pragma once

#include "engine/render/Image.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Decodes picture files on a thread of its own, one after another. Pictures that will soon be wanted can also be
// decoded ahead, several at once, on helper threads.
class ImageLoader final {
public:
    using Callback = std::function<void(const std::optional<Image>&)>;
    // What a file decodes to: nothing when it is missing or malformed.
    using Decoded = std::optional<Image>;

    ImageLoader();

    // `done` is called, and destroyed, on the main thread, in the order of the requests. It gets nothing for a file
    // that is missing or malformed.
    void load(std::string fullPath, Callback done);
    void waitUntilIdle();

    // Starts decoding the files ahead. A file already on its way is not decoded twice.
    void prefetch(const std::vector<std::string>& fullPaths);
    // What was decoded ahead for that file, waited for if need be, and forgotten here; nothing if none was asked for.
    std::optional<Decoded> takePrefetched(const std::string& fullPath);

private:
    void work(const std::stop_token& stop);
    void help(const std::stop_token& stop);

    // Main thread only. Results that are on their way keep it alive.
    std::shared_ptr<std::deque<Callback>> _callbacks = std::make_shared<std::deque<Callback>>();

    std::mutex _mutex;
    std::condition_variable_any _changed;
    // The first one stays here while it is being decoded.
    std::deque<std::string> _paths;

    std::mutex _aheadMutex;
    std::condition_variable_any _aheadQueued;
    std::deque<std::packaged_task<Decoded()>> _aheadTasks;
    std::unordered_map<std::string, std::future<Decoded>> _ahead;
    std::vector<std::jthread> _helpers;
    // Last, so that it stops before what it uses goes.
    std::jthread _thread;
};

} // namespace engine
