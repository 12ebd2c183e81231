#pragma once

#include "engine/base/Rect.h"

#include <span>

// Where a hint's bubble may stand: wholly on the screen, and covering nothing that its page points at. The bubble
// keeps the place its page gave it while that is so; otherwise it takes the nearest place that is, so that a page laid
// out for one screen shape still reads on another.
//
// Returns the bubble's box at that place. When there is no such place, the box moved onto the screen.
engine::Rect findClearPlace(const engine::Rect& bubble, std::span<const engine::Rect> keepClear,
                            const engine::Rect& screen);

// Whether the bubble there stands on the screen and lies over none of the boxes (touching one is not covering it).
bool isClearPlace(const engine::Rect& bubble, std::span<const engine::Rect> keepClear, const engine::Rect& screen);
