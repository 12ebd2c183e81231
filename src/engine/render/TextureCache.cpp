/*
 * Keeps textures by path or key and fills the map in three ways: by decoding on the spot, by
 * taking a picture that prefetch() had decoded, or by queueing a request with a callback. All of
 * them end in store(), which logs a failed decode and otherwise replaces the entry. The loader is
 * made when first needed.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/render/ImageLoader.h"

namespace engine {

// Both are defined here because the header only declares ImageLoader, and a unique_ptr needs the
// complete type to delete it.
TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

IntrusivePtr<Texture> TextureCache::load(const std::string& path) {
    if (Texture* texture = find(path)) {
        return texture;
    }
    // Spares a plain load from making a loader. The loader knows pictures by full path, as
    // prefetch() gave them; without a match the file is read below.
    if (_hasPrefetched) {
        if (auto image = getLoader().takePrefetched(files().getFullPath(path))) {
            return store(path, *image, _defaultFormat);
        }
    }
    const auto bytes = files().read(path);
    return bytes ? loadFromMemory(path, *bytes) : nullptr;
}

IntrusivePtr<Texture> TextureCache::loadFromMemory(const std::string& key, std::string_view bytes) {
    return store(key, Image::decode(bytes), _defaultFormat);
}

ImageLoader& TextureCache::getLoader() {
    if (!_loader) {
        _loader = std::make_unique<ImageLoader>();
    }
    return *_loader;
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    std::vector<std::string> fullPaths;
    for (const std::string& path : paths) {
        if (!find(path)) {
            fullPaths.push_back(files().getFullPath(path));
        }
    }
    getLoader().prefetch(fullPaths);
    _hasPrefetched = true;
}

void TextureCache::loadAsync(const std::string& path, LoadCallback done) {

    // A texture that is here already still takes its turn in the queue, with nothing to decode.
    const IntrusivePtr<Texture> known = find(path);
    const std::string fullPath = known ? "" : files().getFullPath(path);
    const bool missing = !known && fullPath.empty();
    // A missing file is reported now but still queued, so that its callback comes in its turn,
    // with null.
    if (missing) {
        reportMissing(Missing::File, path);
    }

    // The format is fixed at the time of the request, and holding `known` keeps that texture alive
    // even if it is removed meanwhile.
    getLoader().load(fullPath,
                     [=, this, format = _defaultFormat, done = std::move(done)](const std::optional<Image>& image) {
                         // Looks again, as load() or an earlier request may have stored the path
                         // since; a second copy would replace a texture already in use.
                         IntrusivePtr<Texture> texture = known ? known.get() : find(path);
                         if (!texture && !missing) {
                             texture = store(path, image, format);
                         }
                         if (done) {
                             done(texture);
                         }
                     });
}

void TextureCache::waitForLoads() {
    if (_loader) {
        _loader->waitUntilIdle();
    }
}

IntrusivePtr<Texture> TextureCache::store(const std::string& key, const std::optional<Image>& image,
                                          PixelFormat format) {
    if (!image) {
        log("{} is not a PNG or JPEG picture of at most {} pixels a side", key, Image::kMaxSide);
        return nullptr;
    }
    return _textures[key] = make<Texture>(*image, format);
}

Texture* TextureCache::find(const std::string& path) const {
    const auto entry = _textures.find(path);
    return entry == _textures.end() ? nullptr : entry->second.get();
}

void TextureCache::remove(const std::string& path) {
    _textures.erase(path);
}

std::vector<std::string> TextureCache::removeUnused() {
    std::vector<std::string> removed;
    std::erase_if(_textures, [&](const auto& entry) {
        // A count of 1 is the map's own reference. A sprite frame that holds the texture keeps it
        // here.
        const bool isUnused = entry.second->getReferenceCount() == 1;
        if (isUnused) {
            removed.push_back(entry.first);
        }
        return isUnused;
    });
    return removed;
}

TextureCache& textures() {
    return immortal<TextureCache>();
}

} // namespace engine
