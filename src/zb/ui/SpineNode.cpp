/*
 * Turns layout properties into calls on the skeletal figure. A name without the "spine" prefix
 * goes to NodeExt; the others depend on whether a rig is set yet. Before that, the skeleton and
 * atlas paths are collected and the rest is queued; once both paths are there and the rig loads,
 * the queue is replayed through setProperty(). From then on applySetting() looks the key up in a
 * table, or takes it as an animation to play or enqueue.
 */
#include "zb/ui/SpineNode.h"

#include "engine/actions/Composites.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "zb/text/Conversions.h"
#include "zb/ui/SpineCache.h"
#include "zb/xml/Macros.h"

namespace {

constexpr std::string_view kPropertyPrefix = "spine";
constexpr float kSetupPoseDelay = 0.1f;

std::string_view getFirstPart(std::string_view text, char separator) {
    return text.substr(0, text.find(separator));
}

// Both helpers return a text without the separator whole, so a single "Nearest" serves as the
// first part and as the last.
std::string_view getLastPart(std::string_view text, char separator) {
    const std::size_t last = text.rfind(separator);
    return last == text.npos ? text : text.substr(last + 1);
}

engine::Sampling::Filter toFilter(std::string_view name) {
    using Filter = engine::Sampling::Filter;
    return name == "Nearest" ? Filter::Nearest : name == "MipMap" ? Filter::Mipmap : Filter::Linear;
}

} // namespace

bool SpineNode::init() {
    setEventListener([this](int, const std::string& name) { runEvent(name); });
    return SkeletonNode::init() && NodeExt::init();
}

bool SpineNode::setProperty(const std::string& name, const std::string& value) {
    if (!name.starts_with(kPropertyPrefix)) {
        return NodeExt::setProperty(name, xmlLoader::macros::parse(value));
    }

    const std::string_view key = std::string_view(name).substr(kPropertyPrefix.size());
    if (getInitialized()) {
        return applySetting(key, xmlLoader::macros::parse(value));
    }

    if (key == "Skeleton" || key == "Atlas") {
        (key == "Atlas" ? _atlasPath : _skeletonPath) = xmlLoader::macros::parse(value);
        tryInitSpine();
    } else {
        // The value is queued as written, since the replay comes back through setProperty(), which
        // expands the macros then. True is returned before the name has been checked; an unknown
        // one is reported at the replay.
        _deferredProperties.emplace_back(name, value);
    }
    return true;
}

void SpineNode::tryInitSpine() {
    if (_skeletonPath.empty() || _atlasPath.empty()) {
        return;
    }
    swapSkeleton(_skeletonPath);
    // After a failed load the queue is kept, so setting either path again can still complete it.
    if (!getInitialized()) {
        return;
    }
    for (const auto& [name, value] : std::exchange(_deferredProperties, {})) {
        if (!setProperty(name, value)) {
            engine::reportMissing(engine::Missing::Property, name);
        }
    }
}

void SpineNode::swapSkeleton(const std::string& path) {
    // When nothing loads, the rig already shown stays, and so does its path.
    if (engine::Rig* rig = SpineCache::shared().getSkeleton(path, _atlasPath)) {
        _skeletonPath = path;
        setRig(rig);
    }
}

bool SpineNode::applySetting(std::string_view key, const std::string& value) {
    using Value = const std::string&;
    // The lambdas capture nothing, so they convert to plain function pointers and get their node
    // as an argument. "Atlas" has no entry, so it is refused once a rig is set.
    static const std::map<std::string_view, void (*)(SpineNode&, Value)> kSettings{
        {"Skeleton", [](SpineNode& node, Value path) { node.swapSkeleton(path); }},
        {"FlipX", [](SpineNode& node, Value flag) { node.setFlippedX(strToBool(flag)); }},
        {"Slot", [](SpineNode& node, Value pairs) { node.setSlotAttachment(pairs); }},
        {"Skin", [](SpineNode& node, Value skin) { node.setSkin(skin); }},
        {"MixTime", [](SpineNode& node, Value seconds) { node.setMixTime(strToFloat(seconds)); }},
        {"TimeScale", [](SpineNode& node, Value scale) { node.setTimeScale(strToFloat(scale)); }},
        {"Filter", [](SpineNode& node, Value filters) { node.setFilter(filters); }},
        {"ForceSetup", [](SpineNode& node, Value flag) { node.setSetupPoseIfNoAnimation(strToBool(flag)); }},
        {"DebugBones", [](SpineNode& node, Value flag) { node.setDebugBones(strToBool(flag)); }},
        {"DebugSlots", [](SpineNode& node, Value flag) { node.setDebugSlots(strToBool(flag)); }},
        {"TrackAlpha",
         [](SpineNode& node, Value pair) {
             // "1:0.5" gives track 1 a weight of 0.5.
             node.setTrackAlpha(strToInt(getFirstPart(pair, ':')), strToFloat(getLastPart(pair, ':')));
         }},
        {"Setup",
         [](SpineNode& node, Value part) {
             // "slots" resets the slots alone, "bones" the bones alone, and any other value, an
             // empty one included, resets both.
             if (part != "slots") {
                 node.resetBones();
             }
             if (part != "bones") {
                 node.resetSlots();
             }
         }},
    };

    if (const auto setting = kSettings.find(key); setting != kSettings.end()) {
        setting->second(*this, value);
    } else if (key.starts_with("Play") || key.starts_with("Next")) {
        startAnimation(key, value);
    } else {
        return false;
    }
    return true;
}

// Anything may follow the key, so that one element can hold several: spinePlay="walk" spinePlay2="wave:1".
void SpineNode::startAnimation(std::string_view key, std::string animation) {
    const int track = separateAnimationTrackNumber(animation);
    // "PlayOnce2" runs once and "Play2" loops; "NextOnce" and "Next" differ in the same way but
    // are enqueued.
    const bool loop = !key.starts_with("PlayOnce") && !key.starts_with("NextOnce");
    if (key.starts_with("Play")) {
        play(track, animation, loop);
    } else {
        enqueue(track, animation, loop);
    }
}

int SpineNode::separateAnimationTrackNumber(std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return 0;
    }
    const int track = strToInt(text.substr(colon + 1));
    text.resize(colon);
    return track;
}

void SpineNode::setSetupPoseIfNoAnimation(bool enabled) {
    const Listener returnToSetup = [this](int, const std::string&) {
        runAction(engine::callAfter(kSetupPoseDelay, [this] { forceSetupPose(); }));
    };
    setCompletionListener(enabled ? returnToSetup : nullptr);
}

void SpineNode::forceSetupPose() {
    // The tracks go first, as an animation left running would pose the figure again.
    clearTracks();
    resetPose();
}

void SpineNode::setSlotAttachment(const std::string& text) {
    for (const auto& [slot, attachment] : ParamCollection(text)) {
        engine::logDebug("SpineNode::setSlotAttachment: [{}][{}]", slot, attachment);
        setAttachment(slot, attachment);
    }
}

void SpineNode::setFilter(const std::string& text) {
    const engine::SkeletonAtlas* atlas = _atlasPath.empty() ? nullptr : SpineCache::shared().getAtlas(_atlasPath);
    if (!atlas || atlas->getPages().empty()) {
        return;
    }
    const engine::SkeletonAtlas::Page& page = atlas->getPages().front();
    // "Nearest,Linear" minifies with the first and magnifies with the second; an unknown name
    // counts as Linear. The page's repeat flags are passed along because the sampling is set as a
    // whole.
    page.texture->setSampling(
        {toFilter(getFirstPart(text, ',')), toFilter(getLastPart(text, ',')), page.repeatsX, page.repeatsY});
}
