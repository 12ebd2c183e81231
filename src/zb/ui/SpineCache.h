#pragma once

#include "engine/skeletal/Rig.h"
#include "engine/skeletal/SkeletonAtlas.h"
#include "zb/IntrusivePtr.h"
#include "zb/Singlton.h"

#include <map>
#include <string>

// Loads each skeleton and each atlas once. One that fails to load is remembered as null.
class SpineCache final : public Singlton<SpineCache> {
public:
    engine::SkeletonAtlas* getAtlas(const std::string& path);
    // A skeleton keeps the atlas that it was first loaded with.
    engine::Rig* getSkeleton(const std::string& skeletonPath, const std::string& atlasPath);
    // Nodes keep what they show.
    void cleanup();

private:
    std::map<std::string, IntrusivePtr<engine::SkeletonAtlas>> _atlases;
    std::map<std::string, IntrusivePtr<engine::Rig>> _skeletons;
};
