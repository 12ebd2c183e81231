#pragma once

#include "engine/particles/ParticleSystem.h"
#include "zb/NodeExt.h"

// A particle system for layouts, with the properties "plist", "count", "simulation" (free, relative or grouped),
// "play" and "texture".
class ParticlesNode : public engine::ParticleSystem, public NodeExt {
public:
    ENGINE_CREATE(ParticlesNode)

    bool init() override;

    using NodeExt::setProperty;
    bool setProperty(const std::string& name, const std::string& value) override;
};
