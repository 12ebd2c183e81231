#pragma once

#include "engine/base/Rect.h"

#include <span>
#include <vector>

// The heroes' and the robot's portraits stand by the screen's right edge, where the roads of many fields come in and
// where tower places may lie. Each keeps the height that its layout gives it unless something that the player must see
// in the battle's opening view, or a portrait placed before it, would lie under it: then it moves up or down, as little
// as clears that, staying within the room between the screen's bottom and the buttons at its top; and only where no
// height at the edge is clear does it step in from the edge.
struct PortraitRoom final {
    float lowest = 0;  // a portrait's bottom
    float highest = 0; // its top
};

// How far each portrait moves, taken in their order. The boxes to keep clear where that can be done besides are the
// rooms of things that step aside by themselves: a portrait covers one of those only where it would otherwise cover a
// need. Where no place clears all the needs, a portrait stands where it covers the fewest, nearest its own. Where the
// later ones find no clear place, the earlier ones slide to an end of the clear stretch they stand in, to leave it
// whole on the other side.
std::vector<engine::Vec2> placePortraits(std::span<const engine::Rect> portraits, std::span<const engine::Rect> needs,
                                         PortraitRoom room, std::span<const engine::Rect> alsoClear = {});
