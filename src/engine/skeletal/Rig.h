#pragma once

#include "engine/base/Ref.h"
#include "engine/skeletal/Clip.h"
#include "engine/skeletal/SkeletonAtlas.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The description of a skeletal figure, shared by all nodes that show it and never changed once loaded. Bones form
// a tree; a slot hangs on a bone and shows one attachment at a time; a skin says which picture each attachment is.
// docs/skeletons.md gives the file format.
class Rig final : public Ref {
public:
    static constexpr int kNoParent = -1;
    static constexpr std::string_view kDefaultSkin = "default";

    struct Bone {
        std::string name;
        int parent = kNoParent; // Always an earlier bone.
        float length = 0;
    };

    struct Slot {
        enum class Blend { Normal, Additive, Multiply, Screen };

        std::string name;
        int bone = 0;
        Blend blend = Blend::Normal;
        std::vector<std::string> attachmentNames;
    };

    // Corners run bottom left, bottom right, top right, top left.
    struct Picture {
        Texture* texture = nullptr;  // Kept alive by the rig's atlas.
        std::array<Vec2, 4> corners; // In the space of the slot's bone.
        std::array<Vec2, 4> texCoords;
    };

    struct Skin {
        std::string name;
        std::map<std::pair<int, int>, Picture> pictures; // By slot and attachment.
    };

    // Null when the file is missing or malformed, or names a region that the atlas lacks. Nothing is cached.
    static IntrusivePtr<Rig> load(const std::string& path, IntrusivePtr<SkeletonAtlas> atlas);

    const std::vector<Bone>& getBones() const { return _bones; }
    const std::vector<Slot>& getSlots() const { return _slots; }
    const std::vector<Clip>& getClips() const { return _clips; }
    const Pose& getSetupPose() const { return _setupPose; }

    std::optional<int> findBone(std::string_view name) const;
    std::optional<int> findSlot(std::string_view name) const;
    std::optional<int> findAttachment(int slot, std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Clip* findClip(std::string_view name) const;

    // Looks in `skin` (which may be null), then in the default skin.
    const Picture* findPicture(const Skin* skin, int slot, int attachment) const;

private:
    friend class RigReader;

    IntrusivePtr<SkeletonAtlas> _atlas;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<Skin> _skins;
    std::vector<Clip> _clips;
    Pose _setupPose;
};

} // namespace engine
