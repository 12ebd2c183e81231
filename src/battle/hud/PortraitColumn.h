#pragma once

#include "engine/base/Rect.h"

#include <cstddef>
#include <limits>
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
//
// The heroes' portraits, from firstHero on, are one group: a hero's whose clear place lies away from the one before
// stands by that one instead, where a place there is as clear, over or under it in the column, or else in a row with
// it in from the edge, so that the player finds his heroes in one place rather than in two corners of the screen.
std::vector<engine::Vec2> placePortraits(std::span<const engine::Rect> portraits, std::span<const engine::Rect> needs,
                                         PortraitRoom room, std::span<const engine::Rect> alsoClear = {},
                                         std::size_t firstHero = std::numeric_limits<std::size_t>::max());
