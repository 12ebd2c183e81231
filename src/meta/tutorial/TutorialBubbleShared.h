#pragma once

// What the two files of a tutorial page's bubble share, the one that places it and aims its tail and the one that
// fits its words to a shape: the room that the tail takes, how near its target the bubble counts as standing, and how
// often it looks again for a place in line.

namespace tutorial_bubble {

// The tail hangs below the bubble's middle and points down, or turned stands above it or to a side; it stays this far
// from the bubble's rounded corners.
inline constexpr float kTailCornerRoom = 34;
// Between a bubble and the node that it stands beside: the tail's length and a little air.
inline constexpr float kTailRoom = 26;
// Seconds between two searches for a place in line with the target, while there is none.
inline constexpr float kLineSearchPause = 0.5f;

// A bubble in line with its target farther than this from it, in points, looks for a nearer place: its tail would
// seem to point at what lies between.
inline constexpr float kFarFromAim = 60;
// A bubble farther than this from its target, with the hand on it, in points, leaves its tail's tip far from them.
inline constexpr float kTooFarForTheTail = 100;

} // namespace tutorial_bubble
