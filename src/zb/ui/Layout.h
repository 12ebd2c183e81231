#pragma once

#include "engine/widgets/Layout.h"
#include "zb/NodeExt.h"

// The engine's layout container, able to carry actions, event lists and parameters.
class Layout : public engine::ui::Layout, public NodeExt {
public:
    ENGINE_CREATE(::Layout)

    bool init() override { return engine::ui::Layout::init() && NodeExt::init(); }
};
