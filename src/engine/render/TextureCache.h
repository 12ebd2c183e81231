#pragma once

#include "engine/base/IntrusivePtr.h"
#include "engine/base/StringMap.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ImageLoader;

// Loads each picture file once. Textures are kept until removeUnused() finds that nobody else holds them.
class TextureCache final {
public:
    // Gets null when the picture is missing or malformed.
    using LoadCallback = std::function<void(Texture*)>;

    TextureCache();
    ~TextureCache();

    // Null when the file is missing (which is reported) or malformed (which is logged).
    IntrusivePtr<Texture> load(const std::string& path);
    // Decodes on a background thread. `done` is always called: on the main thread, in the order of the requests, and
    // never from inside this call.
    void loadAsync(const std::string& path, LoadCallback done);
    // Blocks until every background load is decoded, so that their callbacks come with the next frame.
    void waitForLoads();
    // Starts decoding pictures that will soon be loaded, several at once in the background, so that load() and
    // loadAsync() find them ready. Pictures already loaded, and missing files, are passed over. Each one decoded stays
    // in memory until it is loaded.
    void prefetch(const std::vector<std::string>& paths);
    // Decodes the bytes of a picture file and keeps the texture under `key`, in place of any other.
    IntrusivePtr<Texture> loadFromMemory(const std::string& key, std::string_view bytes);

    // The texture that is already loaded under a path or key, or null.
    Texture* find(const std::string& path) const;
    void remove(const std::string& path);
    // Gives the paths or keys that it let go.
    std::vector<std::string> removeUnused();
    std::size_t getCount() const { return _textures.size(); }

    // The format of the textures that are asked for from now on.
    void setDefaultPixelFormat(PixelFormat format) { _defaultFormat = format; }
    PixelFormat getDefaultPixelFormat() const { return _defaultFormat; }

private:
    IntrusivePtr<Texture> store(const std::string& key, const std::optional<Image>& image, PixelFormat format);

    StringMap<IntrusivePtr<Texture>> _textures;
    ImageLoader& getLoader();

    PixelFormat _defaultFormat = PixelFormat::RGBA8888;
    std::unique_ptr<ImageLoader> _loader;
    bool _hasPrefetched = false;
};

TextureCache& textures();

} // namespace engine
