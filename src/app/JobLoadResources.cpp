/*
 * Works through the sheets by a chain of callbacks: a picture is loaded, its sheet is registered,
 * and the next load starts, until an empty list completes the job. The list itself is the state,
 * its last element being the sheet in hand.
 */
#include "app/JobLoadResources.h"

#include "engine/render/TextureCache.h"
#include "zb/ui/ImageManager.h"

namespace {

constexpr std::string_view kSheetExtension = ".plist";

// Turns "images/other.plist" into "images/other.png". The path must end in the extension, or the
// subtraction could wrap below zero, so the constructor drops other paths first.
std::string getPicture(const std::string& sheet) {
    return sheet.substr(0, sheet.size() - kSheetExtension.size()) + ".png";
}

} // namespace

JobLoadResources::JobLoadResources(std::vector<Atlas> atlases) : _atlases(std::move(atlases)) {
    std::erase_if(_atlases, [](const Atlas& atlas) { return !atlas.path.ends_with(kSheetExtension); });
    std::vector<std::string> pictures;
    for (const Atlas& atlas : _atlases) {
        pictures.push_back(getPicture(atlas.path));
    }
    engine::textures().prefetch(pictures);
}

void JobLoadResources::execute() {
    loadCurrentTexture();
}

void JobLoadResources::loadCurrentTexture() {
    if (_atlases.empty()) {
        complete();
        return;
    }
    // The callback holds a reference to the job, which keeps it alive until the texture arrives.
    engine::textures().loadAsync(getPicture(_atlases.back().path), [self = IntrusivePtr<JobLoadResources>(this)](
                                                                       engine::Texture*) { self->onTextureLoaded(); });
}

void JobLoadResources::onTextureLoaded() {
    const auto& [path, name] = _atlases.back();
    ImageManager::shared().load_plist(path, name.empty() ? path : name);
    // Must follow load_plist(), since path and name refer into the element that is removed here.
    _atlases.pop_back();
    loadCurrentTexture();
}
