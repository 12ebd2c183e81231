/*
 * Answers lookups in a loaded rig by scanning its lists from the front, so the first of several
 * equal names wins. Results are indices, or pointers into the rig's own storage that are good for
 * as long as the rig is.
 */
#include "engine/skeletal/Rig.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {

template <typename Item, typename GetName>
std::optional<int> indexOf(const std::vector<Item>& items, std::string_view name, GetName getName) {
    const auto found = std::ranges::find(items, name, getName);
    return found == items.end() ? std::nullopt : std::optional(static_cast<int>(found - items.begin()));
}

const Rig::Picture* pictureIn(const Rig::Skin* skin, int slot, int attachment) {
    if (!skin)
        return nullptr;
    const auto found = skin->pictures.find({slot, attachment});
    return found == skin->pictures.end() ? nullptr : &found->second;
}

} // namespace

std::optional<int> Rig::findBone(std::string_view name) const {
    return indexOf(_bones, name, &Bone::name);
}

std::optional<int> Rig::findSlot(std::string_view name) const {
    return indexOf(_slots, name, &Slot::name);
}

// The slot must be a valid index, such as one from findSlot().
std::optional<int> Rig::findAttachment(int slot, std::string_view name) const {
    return indexOf(_slots[slot].attachmentNames, name, std::identity());
}

const Rig::Skin* Rig::findSkin(std::string_view name) const {
    const auto index = indexOf(_skins, name, &Skin::name);
    return index ? &_skins[*index] : nullptr;
}

const Clip* Rig::findClip(std::string_view name) const {
    const auto index = indexOf(_clips, name, &Clip::name);
    return index ? &_clips[*index] : nullptr;
}

// A skin need hold no more than the pictures in which it differs from the default one. The result
// is null when neither has the attachment.
const Rig::Picture* Rig::findPicture(const Skin* skin, int slot, int attachment) const {
    const Picture* picture = pictureIn(skin, slot, attachment);
    return picture ? picture : pictureIn(findSkin(kDefaultSkin), slot, attachment);
}

} // namespace engine
