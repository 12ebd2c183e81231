#include "meta/tutorial/HintPlacement.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Room left between the bubble and what it keeps clear of, in points.
constexpr float kGap = 8;
// Rounding: less than this, in points, is no overlap and no step off the screen.
constexpr float kTolerance = 0.5f;

bool overlaps(const engine::Rect& first, const engine::Rect& second) {
    return std::min(first.maxX(), second.maxX()) - std::max(first.minX(), second.minX()) > kTolerance &&
           std::min(first.maxY(), second.maxY()) - std::max(first.minY(), second.minY()) > kTolerance;
}

bool isOnScreen(const engine::Rect& box, const engine::Rect& screen) {
    return box.minX() >= screen.minX() - kTolerance && box.maxX() <= screen.maxX() + kTolerance &&
           box.minY() >= screen.minY() - kTolerance && box.maxY() <= screen.maxY() + kTolerance;
}

engine::Rect moveOntoScreen(engine::Rect box, const engine::Rect& screen) {
    box.origin.x = std::clamp(box.origin.x, screen.minX(), std::max(screen.minX(), screen.maxX() - box.size.width));
    box.origin.y = std::clamp(box.origin.y, screen.minY(), std::max(screen.minY(), screen.maxY() - box.size.height));
    return box;
}

} // namespace

bool isClearPlace(const engine::Rect& bubble, std::span<const engine::Rect> keepClear, const engine::Rect& screen) {
    return isOnScreen(bubble, screen) &&
           std::ranges::none_of(keepClear, [&](const engine::Rect& box) { return overlaps(bubble, box); });
}

// The nearest clear place, if there is one, has each of its two coordinates either where the bubble was or against
// an edge: of the screen, or of a box kept clear with the gap beside it. Trying every pair of those finds it.
engine::Rect findClearPlace(const engine::Rect& bubble, std::span<const engine::Rect> keepClear,
                            const engine::Rect& screen) {
    if (isClearPlace(bubble, keepClear, screen)) {
        return bubble;
    }
    const engine::Size size = bubble.size;
    std::vector<float> lefts{bubble.minX(), screen.minX(), screen.maxX() - size.width};
    std::vector<float> bottoms{bubble.minY(), screen.minY(), screen.maxY() - size.height};
    for (const engine::Rect& box : keepClear) {
        lefts.insert(lefts.end(), {box.minX() - kGap - size.width, box.maxX() + kGap});
        bottoms.insert(bottoms.end(), {box.minY() - kGap - size.height, box.maxY() + kGap});
    }
    engine::Rect best = moveOntoScreen(bubble, screen);
    float bestDistance = std::numeric_limits<float>::max();
    for (const float left : lefts) {
        for (const float bottom : bottoms) {
            const engine::Rect place({left, bottom}, size);
            const float dx = left - bubble.minX();
            const float dy = bottom - bubble.minY();
            if (dx * dx + dy * dy < bestDistance && isClearPlace(place, keepClear, screen)) {
                best = place;
                bestDistance = dx * dx + dy * dy;
            }
        }
    }
    return best;
}
