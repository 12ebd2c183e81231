#pragma once

#include "engine/scene/Scene.h"
#include "zb/ui/NodeCsb.h"

// PENDING: a boss's cut-scene.
class Cutscene final : public engine::Scene, public NodeCsb {
public:
    void loadData(const std::string& /*file*/) {}
};
