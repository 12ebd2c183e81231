#pragma once

#include "engine/base/Rect.h"

// A rule for scaling a node into a size, written in data as "300x80:min[max:1]" and applied by strechNode().
struct Strech {
    enum class Mode {
        Min = 0, // one scale for both axes, so that the node fits inside
        Max = 1, // one scale for both axes, so that the node covers the size
        X = 2,
        Y = 3,
        XY = 4,
        None = 5,
    };
    static constexpr float kNoLimit = -1;

    Mode mode = Mode::None;
    engine::Size size;
    // Limits of the resulting scale. A lower limit wins over an upper one.
    float maxX = kNoLimit;
    float maxY = kNoLimit;
    float minX = kNoLimit;
    float minY = kNoLimit;
};
