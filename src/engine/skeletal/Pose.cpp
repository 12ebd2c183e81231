#include "engine/skeletal/Pose.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine BonePose::toAffine() const {
    const float radians = rotation * std::numbers::pi_v<float> / 180;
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
        bone.position += (other.bones[i].position - bone.position) * weight;
        bone.rotation = blendAngles(bone.rotation, other.bones[i].rotation, weight);
        bone.scale += (other.bones[i].scale - bone.scale) * weight;
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = {blendColors(slots[i].color, other.slots[i].color, weight), other.slots[i].attachment};
    drawOrder = other.drawOrder;
}

float blendAngles(float from, float to, float fraction) {
    return from + std::remainder(to - from, 360.f) * fraction;
}

Color4F blendColors(const Color4F& from, const Color4F& to, float fraction) {
    return {std::lerp(from.r, to.r, fraction), std::lerp(from.g, to.g, fraction), std::lerp(from.b, to.b, fraction),
            std::lerp(from.a, to.a, fraction)};
}

} // namespace engine
