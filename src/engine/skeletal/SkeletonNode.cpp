/*
 * Plays a rig's clips and keeps the resulting bone transforms ready for use. Each update advances
 * the mixer, rebuilds _pose from _restPose and the clips, places the bones and then tells the
 * listeners. _restPose is the setup pose with the attachments that were set by hand, and it is
 * what clips are applied to. While no clip is on a track, _pose stays as it was left.
 */
#include "engine/skeletal/SkeletonNode.h"

#include "engine/base/Diagnostics.h"

namespace engine {

bool SkeletonNode::init(IntrusivePtr<Rig> rig) {
    setRig(std::move(rig));
    return _rig != nullptr;
}

void SkeletonNode::setRig(IntrusivePtr<Rig> rig) {
    // The clips and the skin point into the old rig, which may be destroyed once _rig is replaced.
    // Fade times go with the mixer, so they have to be set again for the new rig.
    _mixer = {};
    _skin = nullptr;
    _rig = std::move(rig);
    _pose = _restPose = _rig ? _rig->getSetupPose() : Pose();
    placeBones();
    scheduleUpdate();
}

bool SkeletonNode::play(int track, std::string_view name, bool loop) {
    const Clip* clip = requireClip(name);
    if (clip) {
        _mixer.play(track, *clip, loop);
        // Shows the new clip at once instead of at the next update.
        applyClips();
    }
    return clip;
}

bool SkeletonNode::enqueue(int track, std::string_view name, bool loop, float delay) {
    const Clip* clip = requireClip(name);
    if (clip) {
        _mixer.enqueue(track, *clip, loop, delay);
        applyClips();
    }
    return clip;
}

void SkeletonNode::setFadeTime(std::string_view fromClip, std::string_view toClip, float seconds) {
    const Clip* from = requireClip(fromClip);
    const Clip* to = requireClip(toClip);
    if (from && to)
        _mixer.setFadeTime(*from, *to, seconds);
}

void SkeletonNode::setAllFadeTimes(float seconds) {
    if (!_rig)
        return;
    for (const Clip& from : _rig->getClips()) {
        for (const Clip& to : _rig->getClips()) {
            // Pairs are ordered, so three clips get six fade times. A clip's fade into itself is
            // left as it was.
            if (&from != &to)
                _mixer.setFadeTime(from, to, seconds);
        }
    }
}

bool SkeletonNode::setSkin(std::string_view name) {
    if (!_rig)
        return false;
    const Rig::Skin* skin = _rig->findSkin(name);
    // An empty name takes the skin off: _skin becomes null, for which Rig::findPicture() goes
    // straight to the default skin.
    if (!skin && !name.empty()) {
        reportMissing(Missing::Animation, "skin " + std::string(name));
        return false;
    }
    _skin = skin;
    return true;
}

bool SkeletonNode::setAttachment(std::string_view slotName, std::string_view name) {
    if (!_rig)
        return false;
    const std::optional<int> slot = _rig->findSlot(slotName);
    std::optional<int> attachment;
    // An empty name is a valid choice and gives kNoAttachment, whereas an unknown slot or name
    // leaves the optional empty.
    if (slot)
        attachment = name.empty() ? SlotPose::kNoAttachment : _rig->findAttachment(*slot, name);
    if (!attachment) {
        reportMissing(Missing::Animation, "attachment " + std::string(slotName) + ":" + std::string(name));
        return false;
    }
    // The rest pose needs the change too, because applyClips() copies it over _pose.
    _pose.slots[*slot].attachment = _restPose.slots[*slot].attachment = *attachment;
    return true;
}

std::string SkeletonNode::getAttachment(std::string_view slotName) const {
    const std::optional<int> slot = _rig ? _rig->findSlot(slotName) : std::nullopt;
    if (!slot || _pose.slots[*slot].attachment == SlotPose::kNoAttachment)
        return {};
    return _rig->getSlots()[*slot].attachmentNames[_pose.slots[*slot].attachment];
}

void SkeletonNode::resetPose() {
    resetBones();
    resetSlots();
}

void SkeletonNode::resetBones() {
    // Nothing but setRig() changes the rest pose's bones, so these are the setup ones. Clips still
    // on a track pose the bones again at the next update.
    _pose.bones = _restPose.bones;
    placeBones();
}

void SkeletonNode::resetSlots() {
    if (!_rig)
        return;
    // Going back to the rig's setup slots also undoes what setAttachment() stored in the rest
    // pose.
    _pose.slots = _restPose.slots = _rig->getSetupPose().slots;
    _pose.drawOrder = _restPose.drawOrder;
}

void SkeletonNode::setFlippedX(bool flipped) {
    _isFlippedX = flipped;
    placeBones();
}

std::optional<Affine> SkeletonNode::getBoneTransform(std::string_view name) const {
    const std::optional<int> bone = _rig ? _rig->findBone(name) : std::nullopt;
    return bone ? std::optional(_boneToNode[*bone]) : std::nullopt;
}

void SkeletonNode::update(float dt) {
    std::vector<ClipMixer::Cue> cues;
    _mixer.advance(dt * _timeScale, cues);
    // The pose is brought up to date before the listeners run, so they see the figure as it is at
    // the end of this step.
    applyClips();

    // A listener may drop the last other reference to this node, and the loop goes on using its
    // fields. The cues are local and hold their own names, so a listener may also play clips or
    // change the rig.
    const IntrusivePtr<Node> keepAlive(this);
    for (const auto& [kind, track, name] : cues) {
        // A copy, since a listener may replace itself.
        if (const Listener listener = kind == ClipMixer::Cue::Kind::Event ? _eventListener : _completionListener)
            listener(track, name);
    }
}

const Clip* SkeletonNode::requireClip(std::string_view name) const {
    if (!_rig)
        return nullptr;
    const Clip* clip = _rig->findClip(name);
    if (!clip)
        reportMissing(Missing::Animation, name);
    return clip;
}

void SkeletonNode::applyClips() {
    // Past this point there is a rig: clips reach the mixer through requireClip(), which needs
    // one, and setRig() empties the mixer.
    if (_mixer.isIdle())
        return;
    // Starting afresh keeps partial blends from piling up from frame to frame.
    _pose = _restPose;
    _mixer.apply(_rig->getSetupPose(), _pose);
    placeBones();
}

void SkeletonNode::placeBones() {
    // Applied at the roots and inherited by their children, the flip mirrors the whole figure: a
    // root bone at x = 30 lands at -30.
    const Affine flip = Affine::scaling(_isFlippedX ? -1 : 1, 1);
    _boneToNode.resize(_pose.bones.size());
    for (std::size_t i = 0; i < _boneToNode.size(); ++i) {
        const int parent = _rig->getBones()[i].parent;
        // A parent has a lower index than its children, so its transform is already that of this
        // pass.
        _boneToNode[i] = (parent == Rig::kNoParent ? flip : _boneToNode[parent]) * _pose.bones[i].toAffine();
    }
}

} // namespace engine
