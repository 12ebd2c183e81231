/*
 * Answers from two maps by path and loads on a miss, storing the result even when it is null, so a
 * failed path is not tried again until cleanup().
 */
#include "zb/ui/SpineCache.h"

engine::SkeletonAtlas* SpineCache::getAtlas(const std::string& path) {
    const auto [atlas, isNew] = _atlases.try_emplace(path);
    if (isNew) {
        atlas->second = engine::SkeletonAtlas::load(path);
    }
    return atlas->second;
}

engine::Rig* SpineCache::getSkeleton(const std::string& skeletonPath, const std::string& atlasPath) {
    // The skeleton's path alone is the key, so atlasPath has no effect here.
    if (const auto known = _skeletons.find(skeletonPath); known != _skeletons.end()) {
        return known->second;
    }
    // A wrong atlas is not held against the skeleton.
    engine::SkeletonAtlas* atlas = getAtlas(atlasPath);
    if (!atlas) {
        return nullptr;
    }
    return _skeletons[skeletonPath] = engine::Rig::load(skeletonPath, atlas);
}

void SpineCache::cleanup() {
    _skeletons.clear();
    _atlases.clear();
}
