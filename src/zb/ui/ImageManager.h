#pragma once

#include "engine/base/StringMap.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "zb/IntrusivePtr.h"
#include "zb/Singlton.h"

#include <map>
#include <set>
#include <string>

// The registry of sprite sheets. A sheet is loaded under a short name, and its frames are then known everywhere by
// the key "name::frame".
class ImageManager final : public Singlton<ImageManager> {
public:
    // Macros in both texts are expanded. A path is loaded once, whatever name is asked for later.
    void load_plist(const std::string& path, const std::string& name);
    // The texture stays cached until unused textures are purged.
    void unload_plist(const std::string& name);
    // Reserves a sheet's name for unloadReservedPlists(), which also purges unused textures.
    void addUnloadPlist(const std::string& name) { _reserved.insert(name); }
    void unloadReservedPlists();

    // Probes: they give null and report nothing.
    engine::SpriteFrame* spriteFrame(std::string_view key) const;
    engine::Texture* textureForPLIST(const std::string& path) const;

    // From a frame key, or else a picture file. Null when it is neither, which is reported unless the name is empty.
    static IntrusivePtr<engine::Sprite> sprite(const std::string& name);
    static IntrusivePtr<engine::Texture> texture(const std::string& path);

private:
    struct Sheet {
        std::string name;
        IntrusivePtr<engine::Texture> texture;
    };

    engine::StringMap<IntrusivePtr<engine::SpriteFrame>> _frames;
    std::map<std::string, Sheet> _sheets; // by path
    std::set<std::string> _reserved;
};
