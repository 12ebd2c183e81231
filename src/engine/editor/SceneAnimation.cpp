/*
 * Turns a scene file's animation elements into tracks and events, and sets a node to what a track
 * holds at a given time. Reading goes from animation to track to key and notes malformed input in
 * the SceneFile, so the result counts only if that file is still sound afterwards. Values that can
 * be blended go into keyframe lists of their own; other properties become setters among the
 * track's switches.
 */
#include "engine/editor/SceneAnimation.h"

#include "engine/editor/SceneProperties.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kDefaultName = "default";

// Plain interpolation, for angles too: halfway from 350 to 10 is 180, so a rotation runs through
// the numbers between and does not take the shorter turn.
float blendNumbers(float from, float to, float fraction) {
    return std::lerp(from, to, fraction);
}

// Without the attribute the easing is the default one. Names are tried before numbers, so the file
// is rejected only when the text is neither a known name nor four numbers.
Easing readEasing(SceneFile& file, pugi::xml_attribute attribute) {
    if (!attribute)
        return {};
    if (const std::optional<Easing> named = Easing::named(attribute.value()))
        return *named;
    const std::vector<float> handles = file.toNumbers(attribute, 4);
    return Easing::handles(handles[0], handles[1], handles[2], handles[3]);
}

// The animation lasts at least until the time that this reads.
float readTime(SceneFile& file, pugi::xml_attribute attribute, SceneAnimation& animation) {
    const float time = attribute ? file.toNumber(attribute) : 0;
    if (time < 0)
        file.reject(attribute);
    // Times only push the end outwards: a duration of 2 with a key at 3 gives 3, while a duration
    // of 5 with the same key leaves a rest of 2 after it.
    animation.duration = std::max(animation.duration, time);
    return time;
}

void readKey(SceneFile& file, pugi::xml_node key, float time, SceneAnimation::Track& track) {
    const Easing easing = readEasing(file, key.attribute("ease"));
    std::vector<pugi::xml_attribute> attributes(key.attributes_begin(), key.attributes_end());
    // Switches are added in rank order, so that one may build on another of the same key, as
    // "thenLoop" does on "play".
    std::ranges::stable_sort(attributes, {}, [](pugi::xml_attribute each) { return getPropertyRank(each.name()); });

    for (const pugi::xml_attribute attribute : attributes) {
        const std::string_view name = attribute.name();
        if (name == "time" || name == "ease")
            continue;
        if (name == "pos")
            track.position.add(time, file.toMeasure(attribute), easing);
        else if (name == "size")
            track.size.add(time, file.toMeasure(attribute), easing);
        else if (name == "scale")
            track.scale.add(time, file.toPair(attribute), easing);
        else if (name == "skew")
            track.skew.add(time, file.toPair(attribute), easing);
        else if (name == "rotation")
            track.rotation.add(time, file.toNumber(attribute), easing);
        else if (name == "opacity")
            track.opacity.add(time, file.toNumber(attribute), easing);
        else if (name == "color")
            track.color.add(time, Color4F::fromBytes(file.toColor(attribute)), easing);
        else if ((name == "play" || name == "loop") && track.path.empty())
            file.fail("a timeline cannot play itself");
        else if (NodeSetter setter = readNodeProperty(file, attribute))
            track.switches.add(time, std::move(setter));
    }
}

SceneAnimation readAnimation(SceneFile& file, pugi::xml_node element) {
    SceneAnimation animation;
    animation.name = element.attribute("name").as_string(kDefaultName);
    readTime(file, element.attribute("duration"), animation);
    for (const pugi::xml_node child : element.children()) {
        const std::string_view kind = child.name();
        if (kind == "event") {
            animation.events.add(readTime(file, child.attribute("time"), animation), child.attribute("name").value());
        } else if (kind == "track") {
            SceneAnimation::Track& track = animation.tracks.emplace_back();
            track.path = child.attribute("node").value();
            for (const pugi::xml_node key : child.children("key"))
                readKey(file, key, readTime(file, key.attribute("time"), animation), track);
        } else {
            // Stray text ends up here as well, since pugixml makes it a child with an empty name.
            file.fail("animation '" + animation.name + "' holds more than tracks and events");
        }
    }
    return animation;
}

} // namespace

void SceneAnimation::Track::apply(Node& node, float time) const {
    // A list without keys leaves its property alone, so the node keeps what it had. Measures are
    // blended first and resolved afterwards, anew on each call, so a relative position can follow
    // a parent whose size changes meanwhile.
    if (!position.empty())
        node.setPosition(position.sample(time, Measure::blend).resolveFor(node));
    if (!size.empty())
        setSceneNodeSize(node, Size(size.sample(time, Measure::blend).resolveFor(node)));
    if (!scale.empty()) {
        const Vec2 factors = scale.sample(time, std::mem_fn(&Vec2::lerp));
        node.setScale(factors.x, factors.y);
    }
    if (!skew.empty())
        node.setSkew(skew.sample(time, std::mem_fn(&Vec2::lerp)));
    if (!rotation.empty())
        node.setRotation(rotation.sample(time, blendNumbers));
    if (!opacity.empty())
        node.setOpacity(toOpacity(opacity.sample(time, blendNumbers)));
    if (!color.empty())
        node.setColor(color.sample(time, std::mem_fn(&Color4F::lerp)).toBytes().rgb());
}

std::vector<SceneAnimation> readSceneAnimations(SceneFile& file) {
    std::vector<SceneAnimation> animations;
    for (const pugi::xml_node element : file.getRoot().children("animation"))
        animations.push_back(readAnimation(file, element));
    // A still scene ends as soon as it is played, so that nothing waits on it for ever.
    if (animations.empty())
        animations.emplace_back().name = kDefaultName;
    // The result holds at least one animation, even for a file that is not sound.
    // Timeline::playFromStart relies on this to work out its last index.
    return animations;
}

} // namespace engine
