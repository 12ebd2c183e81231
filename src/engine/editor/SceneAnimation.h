#pragma once

#include "engine/actions/Keyframes.h"
#include "engine/base/Color.h"
#include "engine/editor/Measure.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneFile;

// One named animation of an editor scene, as its file gives it. Timeline plays it.
struct SceneAnimation {
    // All that happens to one node.
    struct Track {
        std::string path; // Names joined by "/", from the root; empty for the root itself.
        Keyframes<Measure> position;
        Keyframes<Measure> size;
        Keyframes<Vec2> scale;
        Keyframes<Vec2> skew;
        Keyframes<float> rotation;
        Keyframes<float> opacity;
        Keyframes<Color4F> color;
        // Properties that have no values in between: each is set once, as its moment passes.
        Keyframes<std::function<void(Node&)>> switches;

        // Sets all but the switches.
        void apply(Node& node, float time) const;
    };

    std::string name;
    float duration = 0;
    std::vector<Track> tracks;
    Keyframes<std::string> events;
};

std::vector<SceneAnimation> readSceneAnimations(SceneFile& file);

} // namespace engine
