#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a particle file says; docs/particles.md explains each field. Every system that plays the file shares one.
struct ParticleEffect {
    // Each particle draws its own value between the two.
    struct Range {
        float min = 0;
        float max = 0;
    };

    static constexpr int kMaxParticles = 10000;

    // Reads each file once. Null when it is missing (which is reported) or malformed (which is logged).
    static std::shared_ptr<const ParticleEffect> load(const std::string& plistPath);

    std::string image;
    bool additive = false;

    int count = 50;
    int burst = 0;
    // Negative: as fast as keeps `count` alive.
    float rate = -1;
    // Negative: for ever.
    float duration = -1;
    Vec2 area;

    Range life{1, 1};
    Range angle{0, 360};
    Range speed;
    Vec2 gravity;
    float drag = 0;

    Range rotation;
    Range spin;
    bool alignToMotion = false;

    Range scale{1, 1};
    // Evenly spaced over a particle's life; never empty.
    std::vector<float> sizes{16};
    std::vector<Color4B> colors{Color4B{}};
};

} // namespace engine
