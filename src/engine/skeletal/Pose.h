#pragma once

#include "engine/base/Affine.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <vector>

namespace engine {

// A place relative to a bone. Unlike a node's, its rotation is counter-clockwise (in degrees).
struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    Affine toAffine() const;
};

struct SlotPose {
    static constexpr int kNoAttachment = -1;

    Color4F color{1, 1, 1, 1};
    int attachment = kNoAttachment; // Indexes the slot's attachment names.
};

// All that animation can change about a figure, in the order of its rig's bones and slots.
struct Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
    std::vector<int> drawOrder; // Slot indices, back to front.

    // Moves part of the way towards another pose of the same rig. What cannot be blended (attachments and the draw
    // order) is taken over by any weight above 0, so a new clip shows its own pictures from its first frame.
    void blendTowards(const Pose& other, float weight);
};

// Between two angles in degrees, the short way round.
float blendAngles(float from, float to, float fraction);

} // namespace engine
