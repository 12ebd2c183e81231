#pragma once

#include "engine/base/Rect.h"

#include <optional>
#include <span>
#include <vector>

// Where a hint's bubble may stand: wholly on the screen, and covering nothing that its page points at. The bubble
// keeps the place its page gave it while that is so; otherwise it takes the nearest place that is, so that a page laid
// out for one screen shape still reads on another.
//
// Returns the bubble's box at that place. When there is no such place, the place on the screen that covers least of
// the boxes, the nearest of those that cover as little.
engine::Rect findClearPlace(const engine::Rect& bubble, std::span<const engine::Rect> keepClear,
                            const engine::Rect& screen);

// Whether the bubble there stands on the screen and lies over none of the boxes (touching one is not covering it).
bool isClearPlace(const engine::Rect& bubble, std::span<const engine::Rect> keepClear, const engine::Rect& screen);

// How a bubble's tail reaches: it stands between the bubble and what it points at, that long, and stays that far from
// the bubble's corners along the edge it stands on.
struct TailReach {
    float length;
    float cornerRoom;
};

// The middle of the part of the aim that the bubble's edges face, across and along: the aim's own middle on an axis
// where the bubble's edge runs across all of it, or past it.
engine::Vec2 findFacedMiddle(const engine::Rect& bubble, const engine::Rect& aim);

// Whether the tail of a bubble there can point at the box: the bubble stands wholly above, below or beside the box,
// and its edge that faces the box runs across it, so that the tail's root can stand over the box.
bool isInLine(const engine::Rect& bubble, const engine::Rect& aim, const TailReach& tail);

// Whether the bubble there is in line with the aim and, with its tail's room, wholly on the screen and over none of the
// boxes.
bool isClearPlaceInLine(const engine::Rect& bubble, const engine::Rect& aim, const TailReach& tail,
                        std::span<const engine::Rect> keepClear, const engine::Rect& screen);

// Where a bubble whose tail points at the aim may stand: in line with it, wholly on the screen, and, its tail's room
// between it and the aim included, lying over none of the boxes. The nearest such place, or none where there is none.
std::optional<engine::Rect> findClearPlaceInLine(const engine::Rect& bubble, const engine::Rect& aim,
                                                 const TailReach& tail, std::span<const engine::Rect> keepClear,
                                                 const engine::Rect& screen);

// How near a bubble stands: at most `farthest` points from the box, the aim with the hand that presses it say.
struct Nearness {
    engine::Rect to;
    float farthest;
};

// Where such a bubble may stand when no place in line is clear of all that it should leave seen, such as every free
// tower place of a crowded field: in line with the aim and near, wholly on the screen, over none of `keepClear`, and
// over as few of `mayCover` as can be, the nearest of those. None where every near place in line lies over one of
// `keepClear`.
std::optional<engine::Rect> findLeastCoveringPlaceInLine(const engine::Rect& bubble, const engine::Rect& aim,
                                                         const TailReach& tail, std::span<const engine::Rect> keepClear,
                                                         std::span<const engine::Rect> mayCover,
                                                         const engine::Rect& screen, const Nearness& nearness);

// How many of the boxes a bubble there lies over, the room of its tail towards the aim included.
int countCoveredInLine(const engine::Rect& bubble, const engine::Rect& aim, const TailReach& tail,
                       std::span<const engine::Rect> boxes);
