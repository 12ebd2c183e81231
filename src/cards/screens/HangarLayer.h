#pragma once

#include "zb/ui/BlurredLayer.h"

// PENDING: the robot's hangar, where its parts are fitted. Until then it fails to initialise, and nothing opens it.
class HangarLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(HangarLayer)

    bool init() override { return false; }
};
