#pragma once

#include "zb/nodes/LayerExt.h"

// PENDING: a page of a tutorial. Until then it fails to initialise.
class Tutorial final : public LayerExt {
public:
    ENGINE_CREATE(Tutorial)

    using LayerExt::init;
    bool init(const std::string& /*file*/, bool /*isForced*/) { return false; }
    void enter() {}
};
