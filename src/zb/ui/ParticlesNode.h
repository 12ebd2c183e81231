#pragma once

#include "engine/particles/ParticleSystem.h"
#include "zb/NodeExt.h"
#include "zb/text/Conversions.h"

// A particle system for layouts, with the properties "plist", "count", "simulation" (free, relative or grouped),
// "play" and "texture".
class ParticlesNode : public engine::ParticleSystem, public NodeExt {
public:
    ENGINE_CREATE(ParticlesNode)

    bool init() override;

    using NodeExt::setProperty;
    bool setProperty(const std::string& name, const std::string& value) override;
};

// An unknown text reads as "free".
template <>
engine::ParticleSystem::PositionType strTo(std::string_view text);
template <>
std::string toStr(const engine::ParticleSystem::PositionType& type);
