#pragma once

#include "zb/nodes/LayerExt.h"

// PENDING: the window that offers a hero on trial.
class HeroTestDriveLayer final : public LayerExt {
public:
    ENGINE_CREATE(HeroTestDriveLayer)

    using LayerExt::init;
    bool init(const std::string& /*hero*/) { return false; }
};
