/*
 * Lets a layout configure a particle system through text properties. Names that concern particles
 * are handled here with their values as written; any other goes to NodeExt after its macros are
 * parsed.
 */
#include "zb/ui/ParticlesNode.h"

#include "engine/render/SpriteFrame.h"
#include "zb/xml/Macros.h"

namespace {

using PositionType = engine::ParticleSystem::PositionType;

constexpr int kDefaultParticleCount = 50;

} // namespace

template <>
PositionType strTo(std::string_view text) {
    // The match is exact and case-sensitive, so "Grouped" reads as free.
    return text == "grouped" ? PositionType::Grouped : text == "relative" ? PositionType::Relative : PositionType::Free;
}

template <>
std::string toStr(const PositionType& type) {
    return type == PositionType::Grouped ? "grouped" : type == PositionType::Relative ? "relative" : "free";
}

bool ParticlesNode::init() {
    return NodeExt::init() && initWithTotalParticles(kDefaultParticleCount);
}

bool ParticlesNode::setProperty(const std::string& name, const std::string& value) {
    if (name == "plist") {
        initWithFile(value);
        // Applied after the file is loaded, as the test looks at the blending the system has then;
        // additive effects keep theirs, and any other mode is replaced.
        if (!isBlendAdditive()) {
            setBlendFunc(engine::BlendFunc::kAlphaPremultiplied);
        }
    } else if (name == "count") {
        setTotalParticles(strToInt(value));
    } else if (name == "simulation") {
        setPositionType(strTo<PositionType>(value));
    } else if (name == "play") {
        // A true value resets the system even when it is already running.
        strToBool(value) ? resetSystem() : stopSystem();
    } else if (name == "texture") {
        // A name that resolves to no frame leaves the current one in place, yet the property still
        // counts as handled.
        if (auto frame = engine::spriteFrames().resolve(value)) {
            setSpriteFrame(std::move(frame));
        }
    } else {
        return NodeExt::setProperty(name, xmlLoader::macros::parse(value));
    }
    return true;
}
