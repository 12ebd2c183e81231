/*
 * Turns a bone's place into a matrix and moves one pose towards another, bone by bone and slot by
 * slot. The loops run over this pose's sizes, so both poses must belong to the same rig.
 */
#include "engine/skeletal/Pose.h"

#include <cmath>

namespace engine {

Affine BonePose::toAffine() const {
    const float radians = toRadians(rotation);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, position.x, position.y};
}

void Pose::blendTowards(const Pose& other, float weight) {
    if (weight <= 0)
        return;
    if (weight >= 1) {
        *this = other;
        return;
    }
    for (std::size_t i = 0; i < bones.size(); ++i) {
        BonePose& bone = bones[i];
        bone.position = bone.position.lerp(other.bones[i].position, weight);
        bone.rotation = blendAngles(bone.rotation, other.bones[i].rotation, weight);
        bone.scale = bone.scale.lerp(other.bones[i].scale, weight);
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = {slots[i].color.lerp(other.slots[i].color, weight), other.slots[i].attachment};
    drawOrder = other.drawOrder;
}

// With 350 and 10 the difference of -340 leaves a remainder of 20, so half way gives 360, not 180.
// The result is not wrapped back into one turn.
float blendAngles(float from, float to, float fraction) {
    return from + std::remainder(to - from, 360.f) * fraction;
}

} // namespace engine
