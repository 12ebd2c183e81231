#pragma once

#include "engine/scene/Node.h"
#include "engine/skeletal/ClipMixer.h"
#include "engine/skeletal/Rig.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Shows a rig and plays its clips; the rig's origin is the node's. Until it has a rig it shows nothing and ignores
// every request. A clip, skin, slot or attachment that the rig lacks is reported as missing and changes nothing.
// The figure follows the node's colour, opacity and shader.
class SkeletonNode : public Node {
public:
    // Gets the track, and the name of the event or of the completed clip. It is called from update(), once the
    // pose is up to date, and may do anything to the node.
    using Listener = std::function<void(int track, const std::string& name)>;

    ENGINE_CREATE(SkeletonNode)

    using Node::init;
    bool init(IntrusivePtr<Rig> rig);

    // Starts afresh in the rig's setup pose, with no clips, fade times or skin, and schedules the update. The
    // listeners, the flip and the time scale stay.
    void setRig(IntrusivePtr<Rig> rig);
    Rig* getRig() const { return _rig.get(); }

    // See ClipMixer for the rules of tracks, queues and fades.
    bool play(int track, std::string_view clip, bool loop);
    bool enqueue(int track, std::string_view clip, bool loop, float delay = 0);
    // The figure freezes as it stands.
    void clearTracks() { _mixer.clearTracks(); }
    const Clip* getCurrentClip(int track) const { return _mixer.getCurrentClip(track); }
    void setTrackWeight(int track, float weight) { _mixer.setWeight(track, weight); }
    void setFadeTime(std::string_view fromClip, std::string_view toClip, float seconds);
    // For every change from one clip to a different one.
    void setAllFadeTimes(float seconds);
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void setEventListener(Listener listener) { _eventListener = std::move(listener); }
    // Hears of each clip that reaches its end, and of each lap of a looping one.
    void setCompletionListener(Listener listener) { _completionListener = std::move(listener); }

    // An empty name leaves only the default skin.
    bool setSkin(std::string_view name);
    // The choice lasts until resetSlots(), except while a clip keys that slot. An empty name empties the slot.
    bool setAttachment(std::string_view slot, std::string_view attachment);
    // Empty for an empty or unknown slot.
    std::string getAttachment(std::string_view slot) const;

    // Back to the setup pose; clips that are playing take hold again at the next update.
    void resetPose();
    void resetBones();
    void resetSlots();

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return _isFlippedX; }
    void setDebugBones(bool shown) { _showsBones = shown; }
    void setDebugSlots(bool shown) { _showsSlots = shown; }

    const Pose& getPose() const { return _pose; }
    // From the bone's space to the node's.
    std::optional<Affine> getBoneTransform(std::string_view bone) const;
    // The upright box, in the node's space, round the pictures that the pose shows; empty when it shows none.
    Rect getPictureBox() const;
    // The same round what is solid of them, the soft shadow and clear margins of each left out.
    Rect getSolidPictureBox() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    const Clip* requireClip(std::string_view name) const;
    const Rig::Picture* getPicture(int slot) const;
    void applyClips();
    void placeBones();
    void drawDebugLines(Renderer& renderer, const Affine& toWorld) const;

    IntrusivePtr<Rig> _rig;
    const Rig::Skin* _skin = nullptr;
    ClipMixer _mixer;
    Pose _restPose; // What the clips are laid over: the setup pose with the chosen attachments.
    Pose _pose;
    std::vector<Affine> _boneToNode;
    Listener _eventListener;
    Listener _completionListener;
    float _timeScale = 1;
    bool _isFlippedX = false;
    bool _showsBones = false;
    bool _showsSlots = false;
};

} // namespace engine
