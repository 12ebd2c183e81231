#include "engine/render/ImageLoader.h"

#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {

// Enough to decode a screen's sheets in the time of its first frames, and few enough to leave the machine some room.
constexpr unsigned kMostHelpers = 4;
// A picture of 512x512 pixels has a mebibyte.
constexpr int kMappedBlockBytes = 1 << 20;

ImageLoader::Decoded decodeFile(const std::string& fullPath) {
    const auto bytes = fullPath.empty() ? std::nullopt : files().tryRead(fullPath);
    return bytes ? Image::decode(*bytes) : std::nullopt;
}

} // namespace

ImageLoader::ImageLoader() : _thread([this](const std::stop_token& stop) { work(stop); }) {
#ifdef __GLIBC__
    // Pictures are decoded on these threads and freed on the main one. Left to adapt, the allocator soon keeps such
    // large blocks in the arena of the thread that made them, where they stay after they are freed: mapped one by one,
    // each goes back as it is freed.
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

void ImageLoader::load(std::string fullPath, Callback done) {
    _callbacks->push_back(std::move(done));
    const std::lock_guard lock(_mutex);
    _paths.push_back(std::move(fullPath));
    _changed.notify_all();
}

void ImageLoader::waitUntilIdle() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _paths.empty(); });
}

void ImageLoader::prefetch(const std::vector<std::string>& fullPaths) {
    const std::lock_guard lock(_aheadMutex);
    for (const std::string& path : fullPaths) {
        if (path.empty() || _ahead.contains(path)) {
            continue;
        }
        std::packaged_task<Decoded()> task([path] { return decodeFile(path); });
        _ahead.emplace(path, task.get_future());
        _aheadTasks.push_back(std::move(task));
    }
    const unsigned wanted = std::min({kMostHelpers, std::max(std::thread::hardware_concurrency() / 2, 1u),
                                      static_cast<unsigned>(_aheadTasks.size())});
    while (_helpers.size() < wanted) {
        _helpers.emplace_back([this](const std::stop_token& stop) { help(stop); });
    }
    _aheadQueued.notify_all();
}

std::optional<ImageLoader::Decoded> ImageLoader::takePrefetched(const std::string& fullPath) {
    std::future<Decoded> decoded;
    {
        const std::lock_guard lock(_aheadMutex);
        const auto entry = _ahead.find(fullPath);
        if (entry == _ahead.end()) {
            return std::nullopt;
        }
        decoded = std::move(entry->second);
        _ahead.erase(entry);
    }
    // A helper takes every task in turn, so this one is sure to be run.
    return decoded.get();
}

void ImageLoader::work(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    while (_changed.wait(lock, stop, [&] { return !_paths.empty(); })) {
        const std::string path = _paths.front();
        lock.unlock();

        std::optional<Decoded> image = takePrefetched(path);
        if (!image) {
            image = decodeFile(path);
        }
        scheduler().runOnMainThread([callbacks = _callbacks, image = std::move(*image)] {
            const Callback done = std::move(callbacks->front());
            callbacks->pop_front();
            done(image);
        });

        lock.lock();
        _paths.pop_front();
        _changed.notify_all();
    }
}

void ImageLoader::help(const std::stop_token& stop) {
    std::unique_lock lock(_aheadMutex);
    while (_aheadQueued.wait(lock, stop, [&] { return !_aheadTasks.empty(); })) {
        std::packaged_task<Decoded()> task = std::move(_aheadTasks.front());
        _aheadTasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace engine
