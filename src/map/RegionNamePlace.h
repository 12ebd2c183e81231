#pragma once

#include <optional>

// Where a region's name stands along the screen, by its middle, in the points of the map that carries it.
struct NameSpan {
    float least; // the range of its middle that keeps it whole on the screen and inside its region
    float most;
};

// Where the name's middle stands off a span that it must not come into, such as where a hint's hand presses a button
// at its height, given as the range that its middle must keep out of: where it stands when that is clear, else just
// beyond the nearer end of that range that lies within the name's own; none where neither end does.
std::optional<float> placeNameOff(float middle, const NameSpan& span, float blockedFrom, float blockedTo);
