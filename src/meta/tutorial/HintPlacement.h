#pragma once

#include "engine/base/Rect.h"

#include <array>
#include <span>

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

// How a pointing hand stands: where its fingertip presses, and how far it is turned, in degrees clockwise from
// pointing up.
struct HandPose {
    engine::Vec2 tip;
    float rotation = 0;
    bool operator==(const HandPose&) const = default;
};

// The hand's picture, pointing up, as a box around its fingertip in points.
std::array<engine::Vec2, 4> getHandCorners(const HandPose& pose, const engine::Rect& picture);

// The share of the box that the hand's picture lies over.
float getHandCoveredShare(const HandPose& pose, const engine::Rect& picture, const engine::Rect& box);

// Where a hand that presses a button may stand: as laid out while its picture lies over none of the boxes kept clear
// (but for a touch of its clear corners),
// stays on the screen and leaves most of what is seen of the button (its face with its marks) seen; otherwise
// pressing the face near one of its edges from beyond it, on the side nearest to the laid-out turn where it does all
// that. So the button's own words and what is written beside it stay readable. When no side does, the one that lies
// over least of the boxes.
HandPose findClearHandPose(const HandPose& laidOut, const engine::Rect& picture, const engine::Rect& button,
                           const engine::Rect& seen, std::span<const engine::Rect> keepClear,
                           const engine::Rect& screen);
