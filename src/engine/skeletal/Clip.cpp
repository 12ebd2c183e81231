#include "engine/skeletal/Clip.h"

#include <cmath>

namespace engine {
namespace {

Vec2 blendPoints(Vec2 from, Vec2 to, float fraction) {
    return from + (to - from) * fraction;
}

} // namespace

void Clip::apply(float time, const Pose& setup, Pose& pose) const {
    for (const BoneKeys& keys : bones) {
        const BonePose& base = setup.bones[keys.bone];
        BonePose& bone = pose.bones[keys.bone];
        if (!keys.rotation.empty())
            bone.rotation = base.rotation + keys.rotation.sample(time, blendAngles);
        if (!keys.position.empty())
            bone.position = base.position + keys.position.sample(time, blendPoints);
        if (!keys.scale.empty()) {
            const Vec2 factor = keys.scale.sample(time, blendPoints);
            bone.scale = {base.scale.x * factor.x, base.scale.y * factor.y};
        }
    }
    for (const SlotKeys& keys : slots) {
        SlotPose& slot = pose.slots[keys.slot];
        if (!keys.color.empty())
            slot.color = keys.color.sample(time, blendColors);
        if (const int* attachment = keys.attachment.latest(time))
            slot.attachment = *attachment;
    }
    if (const std::vector<int>* order = drawOrder.latest(time))
        pose.drawOrder = *order;
}

} // namespace engine
