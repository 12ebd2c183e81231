#pragma once

#include "engine/actions/Keyframes.h"
#include "engine/skeletal/Pose.h"

#include <string>
#include <vector>

namespace engine {

// One named animation of a rig: "walk", "shoot". It lasts until its last key.
struct Clip {
    // Keys are relative to the setup pose: rotation and position add to it, scale multiplies it.
    struct BoneKeys {
        int bone = 0;
        Keyframes<float> rotation;
        Keyframes<Vec2> position;
        Keyframes<Vec2> scale;
    };

    struct SlotKeys {
        int slot = 0;
        Keyframes<Color4F> color;
        Keyframes<int> attachment;
    };

    std::string name;
    float duration = 0;
    std::vector<BoneKeys> bones;
    std::vector<SlotKeys> slots;
    Keyframes<std::vector<int>> drawOrder;
    Keyframes<std::string> events;

    // Writes what this clip animates into `pose`, and leaves the rest as it is.
    void apply(float time, const Pose& setup, Pose& pose) const;
};

} // namespace engine
