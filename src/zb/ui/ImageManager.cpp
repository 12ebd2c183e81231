/*
 * Loads sprite sheets and keeps each frame under one key in two places: the registry's own map,
 * which serves the probes and the unloading, and the engine's frame cache. Sheets are remembered
 * by expanded path, while unloading goes by name and clears both places.
 */
#include "zb/ui/ImageManager.h"

#include "engine/render/TextureCache.h"
#include "zb/xml/Macros.h"

#include <utility>

namespace {

// The separator also ends the prefix, so unloading "ui" leaves "ui2::button" alone.
std::string getKeyPrefix(const std::string& sheetName) {
    return sheetName + "::";
}

} // namespace

void ImageManager::load_plist(const std::string& rawPath, const std::string& rawName) {
    const std::string path = xmlLoader::macros::parse(rawPath);
    if (_sheets.contains(path)) {
        return;
    }
    const engine::SpriteSheet sheet = engine::readSpriteSheet(path);
    // An empty sheet is not recorded, so a later call reads the path again; the begin() below also
    // needs at least one frame.
    if (sheet.empty()) {
        return;
    }

    const std::string name = xmlLoader::macros::parse(rawName);
    for (const auto& [frameName, frame] : sheet) {
        const std::string key = getKeyPrefix(name) + frameName;
        // When two sheets share a name and a frame name, the frame loaded first stays in both
        // places.
        if (_frames.try_emplace(key, frame).second) {
            engine::spriteFrames().add(key, frame);
        }
    }
    _sheets[path] = {name, sheet.begin()->second->getTexture()};
}

void ImageManager::unload_plist(const std::string& name) {
    const std::string prefix = getKeyPrefix(name);
    for (auto frame = _frames.begin(); frame != _frames.end();) {
        if (frame->first.starts_with(prefix)) {
            engine::spriteFrames().remove(frame->first);
            frame = _frames.erase(frame);
        } else {
            ++frame;
        }
    }
    std::erase_if(_sheets, [&](const auto& sheet) { return sheet.second.name == name; });
}

void ImageManager::unloadReservedPlists() {
    for (const std::string& name : std::exchange(_reserved, {})) {
        unload_plist(name);
        _sheets.erase(name);
    }
    // This comes last, because a texture counts as unused only after the frames and sheets have
    // let go of it.
    engine::textures().removeUnused();
}

engine::SpriteFrame* ImageManager::spriteFrame(std::string_view key) const {
    const auto frame = _frames.find(key);
    return frame != _frames.end() ? frame->second.get() : nullptr;
}

// The path is compared as it stands, so it must be the expanded one that load_plist() stored.
engine::Texture* ImageManager::textureForPLIST(const std::string& path) const {
    const auto sheet = _sheets.find(path);
    return sheet != _sheets.end() ? sheet->second.texture.get() : nullptr;
}

IntrusivePtr<engine::Sprite> ImageManager::sprite(const std::string& name) {
    return engine::Sprite::create(name);
}

IntrusivePtr<engine::Texture> ImageManager::texture(const std::string& path) {
    return engine::textures().load(path);
}
