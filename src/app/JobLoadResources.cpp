#include "app/JobLoadResources.h"

#include "engine/render/TextureCache.h"
#include "zb/ui/ImageManager.h"

namespace {

constexpr std::string_view kSheetExtension = ".plist";

} // namespace

void JobLoadResources::execute() {
    std::erase_if(_atlases, [](const Atlas& atlas) { return !atlas.path.ends_with(kSheetExtension); });
    loadCurrentTexture();
}

void JobLoadResources::loadCurrentTexture() {
    if (_atlases.empty()) {
        complete();
        return;
    }
    const std::string& sheet = _atlases.back().path;
    const std::string picture = sheet.substr(0, sheet.size() - kSheetExtension.size()) + ".png";
    engine::textures().loadAsync(
        picture, [self = IntrusivePtr<JobLoadResources>(this)](engine::Texture*) { self->onTextureLoaded(); });
}

void JobLoadResources::onTextureLoaded() {
    const auto& [path, name] = _atlases.back();
    ImageManager::shared().load_plist(path, name.empty() ? path : name);
    _atlases.pop_back();
    loadCurrentTexture();
}
