/*
 * Samples the keys of one clip at a given time and writes the results into a pose. Both poses must
 * have the bones and slots that the clip names.
 */
#include "engine/skeletal/Clip.h"

#include <functional>

namespace engine {

void Clip::apply(float time, const Pose& setup, Pose& pose) const {
    for (const BoneKeys& keys : bones) {
        // The offsets start from the setup pose rather than from the pose being written, so
        // repeated calls do not add up.
        const BonePose& base = setup.bones[keys.bone];
        BonePose& bone = pose.bones[keys.bone];
        if (!keys.rotation.empty())
            bone.rotation = base.rotation + keys.rotation.sample(time, blendAngles);
        if (!keys.position.empty())
            bone.position = base.position + keys.position.sample(time, std::mem_fn(&Vec2::lerp));
        if (!keys.scale.empty()) {
            const Vec2 factor = keys.scale.sample(time, std::mem_fn(&Vec2::lerp));
            bone.scale = {base.scale.x * factor.x, base.scale.y * factor.y};
        }
    }
    for (const SlotKeys& keys : slots) {
        SlotPose& slot = pose.slots[keys.slot];
        if (!keys.color.empty())
            slot.color = keys.color.sample(time, std::mem_fn(&Color4F::lerp));
        // An attachment index cannot be blended, so the latest key holds until the next one.
        if (const int* attachment = keys.attachment.latest(time))
            slot.attachment = *attachment;
    }
    if (const std::vector<int>* order = drawOrder.latest(time))
        pose.drawOrder = *order;
}

} // namespace engine
