#include "engine/render/ImageLoader.h"

#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"

namespace engine {

ImageLoader::ImageLoader() : _thread([this](const std::stop_token& stop) { work(stop); }) {}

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

void ImageLoader::work(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    while (_changed.wait(lock, stop, [&] { return !_paths.empty(); })) {
        const std::string path = _paths.front();
        lock.unlock();

        const auto bytes = path.empty() ? std::nullopt : files().tryRead(path);
        scheduler().runOnMainThread([callbacks = _callbacks, image = bytes ? Image::decode(*bytes) : std::nullopt] {
            const Callback done = std::move(callbacks->front());
            callbacks->pop_front();
            done(image);
        });

        lock.lock();
        _paths.pop_front();
        _changed.notify_all();
    }
}

} // namespace engine
