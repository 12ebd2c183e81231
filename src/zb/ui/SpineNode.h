#pragma once

#include "engine/skeletal/SkeletonNode.h"
#include "zb/NodeExt.h"

#include <string>
#include <utility>
#include <vector>

// A skeletal figure that layouts control through properties beginning with "spine". Those that come before both
// "spineSkeleton" and "spineAtlas" wait until the figure has loaded. An event keyed in an animation runs the event
// list of the same name.
class SpineNode : public engine::SkeletonNode, public NodeExt {
public:
    ENGINE_CREATE(SpineNode)

    bool init() override;
    bool getInitialized() const { return getRig() != nullptr; }

    using NodeExt::setProperty;
    bool setProperty(const std::string& name, const std::string& value) override;

    // Makes the figure go back to its setup pose shortly after each animation that completes.
    void setSetupPoseIfNoAnimation(bool enabled);
    void forceSetupPose();
    // For every change from one animation to another.
    void setMixTime(float seconds) { setAllFadeTimes(seconds); }
    void setTrackAlpha(int track, float alpha) { setTrackWeight(track, alpha); }
    // "slot:attachment,slot:attachment".
    void setSlotAttachment(const std::string& text);
    // "minifying,magnifying" or one for both, each of "Nearest", "MipMap" and "Linear". It holds for the atlas's
    // first page, and so for every figure that shares it.
    void setFilter(const std::string& text);

    // Cuts ":track" off "animation:track" and returns the track, which is 0 when there is none.
    static int separateAnimationTrackNumber(std::string& text);

private:
    void tryInitSpine();
    void swapSkeleton(const std::string& path);
    bool applySetting(std::string_view key, const std::string& value);
    void startAnimation(std::string_view key, std::string animation);

    std::string _skeletonPath;
    std::string _atlasPath;
    std::vector<std::pair<std::string, std::string>> _deferredProperties;
};
