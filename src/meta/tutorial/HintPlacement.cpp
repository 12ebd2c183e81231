#include "meta/tutorial/HintPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Room left between the bubble and what it keeps clear of, in points.
constexpr float kGap = 8;
// Rounding: less than this, in points, is no overlap and no step off the screen.
constexpr float kTolerance = 0.5f;

bool overlaps(const engine::Rect& first, const engine::Rect& second) {
    return first.overlaps(second, kTolerance);
}

bool isOnScreen(const engine::Rect& box, const engine::Rect& screen) {
    return box.liesWithin(screen, kTolerance);
}

float getOverlapArea(const engine::Rect& first, const engine::Rect& second) {
    if (!overlaps(first, second)) {
        return 0;
    }
    const engine::Size common = first.intersection(second).size;
    return common.width * common.height;
}

float getCoveredArea(const engine::Rect& bubble, std::span<const engine::Rect> keepClear) {
    float area = 0;
    for (const engine::Rect& box : keepClear) {
        area += getOverlapArea(bubble, box);
    }
    return area;
}

engine::Rect moveOntoScreen(engine::Rect box, const engine::Rect& screen) {
    box.origin.x = std::clamp(box.origin.x, screen.minX(), std::max(screen.minX(), screen.maxX() - box.size.width));
    box.origin.y = std::clamp(box.origin.y, screen.minY(), std::max(screen.minY(), screen.maxY() - box.size.height));
    return box;
}

// Where the bubble fits between two boxes, one before and one beyond it, only with less than the gap on each side:
// midway, sharing out the room there is.
void addTightRooms(std::vector<float>& starts, std::span<const engine::Rect> keepClear, float length, bool across) {
    for (const engine::Rect& before : keepClear) {
        for (const engine::Rect& beyond : keepClear) {
            const float from = across ? before.maxY() : before.maxX();
            const float room = (across ? beyond.minY() : beyond.minX()) - from;
            if (room >= length && room < length + 2 * kGap) {
                starts.push_back(from + (room - length) / 2);
            }
        }
    }
}

} // namespace

bool isClearPlace(const engine::Rect& bubble, std::span<const engine::Rect> keepClear, const engine::Rect& screen) {
    return isOnScreen(bubble, screen) &&
           std::ranges::none_of(keepClear, [&](const engine::Rect& box) { return overlaps(bubble, box); });
}

// The nearest clear place, if there is one, has each of its two coordinates either where the bubble was or against
// an edge: of the screen, or of a box kept clear with the gap beside it, or of two boxes where it fits between them
// only with less. Trying every pair of those finds it.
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
    addTightRooms(lefts, keepClear, size.width, false);
    addTightRooms(bottoms, keepClear, size.height, true);
    // Least covered first, and of those the nearest: a clear place covers nothing.
    engine::Rect best = moveOntoScreen(bubble, screen);
    float bestCovered = getCoveredArea(best, keepClear);
    const auto distanceOf = [&](const engine::Rect& place) {
        const float dx = place.minX() - bubble.minX();
        const float dy = place.minY() - bubble.minY();
        return dx * dx + dy * dy;
    };
    float bestDistance = distanceOf(best);
    for (const float left : lefts) {
        for (const float bottom : bottoms) {
            const engine::Rect place({left, bottom}, size);
            if (!isOnScreen(place, screen)) {
                continue;
            }
            const float covered = isClearPlace(place, keepClear, screen) ? 0 : getCoveredArea(place, keepClear);
            const float distance = distanceOf(place);
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                best = place;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    }
    return best;
}

namespace {

enum class Side { Above, Below, Left, Right };

// Which side of the aim the bubble stands on, if it stands wholly to one.
std::optional<Side> findSide(const engine::Rect& bubble, const engine::Rect& aim) {
    if (bubble.minY() >= aim.maxY() - kTolerance) {
        return Side::Above;
    }
    if (bubble.maxY() <= aim.minY() + kTolerance) {
        return Side::Below;
    }
    if (bubble.maxX() <= aim.minX() + kTolerance) {
        return Side::Left;
    }
    if (bubble.minX() >= aim.maxX() - kTolerance) {
        return Side::Right;
    }
    return std::nullopt;
}

// Where the tail's root stands along the bubble's edge that faces the aim: out of its corners, as near as it can to
// the middle of the part of the aim that the edge faces, so that its tip stands square on the aim.
float findTailRoot(const engine::Rect& bubble, const engine::Rect& aim, Side side, const TailReach& tail) {
    const engine::Vec2 facing = findFacedMiddle(bubble, aim);
    if (side == Side::Above || side == Side::Below) {
        return std::clamp(facing.x, bubble.minX() + tail.cornerRoom,
                          std::max(bubble.minX() + tail.cornerRoom, bubble.maxX() - tail.cornerRoom));
    }
    const float room = tail.cornerRoom / 2;
    return std::clamp(facing.y, bubble.minY() + room, std::max(bubble.minY() + room, bubble.maxY() - room));
}

// The bubble with the room of its tail, between it and the aim, as wide as the bubble: the tail turns and slides along
// the edge as the aim moves.
engine::Rect withTailRoom(const engine::Rect& bubble, Side side, float length) {
    switch (side) {
    case Side::Above: return {bubble.minX(), bubble.minY() - length, bubble.size.width, bubble.size.height + length};
    case Side::Below: return {bubble.minX(), bubble.minY(), bubble.size.width, bubble.size.height + length};
    case Side::Left: return {bubble.minX(), bubble.minY(), bubble.size.width + length, bubble.size.height};
    case Side::Right: return {bubble.minX() - length, bubble.minY(), bubble.size.width + length, bubble.size.height};
    }
    return bubble;
}

void addOnce(std::vector<float>& values, float value) {
    if (std::ranges::none_of(values, [&](float known) { return std::abs(known - value) < kTolerance; })) {
        values.push_back(value);
    }
}

} // namespace

engine::Vec2 findFacedMiddle(const engine::Rect& bubble, const engine::Rect& aim) {
    const auto middle = [](float from, float to, float within, float upTo) {
        const float low = std::max(from, within);
        const float high = std::min(to, upTo);
        return low < high ? (low + high) / 2 : (from + to) / 2;
    };
    return {middle(aim.minX(), aim.maxX(), bubble.minX(), bubble.maxX()),
            middle(aim.minY(), aim.maxY(), bubble.minY(), bubble.maxY())};
}

bool isInLine(const engine::Rect& bubble, const engine::Rect& aim, const TailReach& tail) {
    const std::optional<Side> side = findSide(bubble, aim);
    if (!side) {
        return false;
    }
    const float root = findTailRoot(bubble, aim, *side, tail);
    const bool upright = side == Side::Above || side == Side::Below;
    return root >= (upright ? aim.minX() : aim.minY()) - kTolerance &&
           root <= (upright ? aim.maxX() : aim.maxY()) + kTolerance;
}

bool isClearPlaceInLine(const engine::Rect& bubble, const engine::Rect& aim, const TailReach& tail,
                        std::span<const engine::Rect> keepClear, const engine::Rect& screen) {
    const std::optional<Side> side = findSide(bubble, aim);
    if (!side || !isInLine(bubble, aim, tail) ||
        !isClearPlace(withTailRoom(bubble, *side, tail.length), keepClear, screen)) {
        return false;
    }
    // Nothing stands between the tail and the aim but what lies on the aim, such as the hand that presses it: the tail
    // would seem to point at that instead.
    const bool upright = side == Side::Above || side == Side::Below;
    const float from = upright ? std::max(bubble.minX(), aim.minX()) : std::max(bubble.minY(), aim.minY());
    const float to = upright ? std::min(bubble.maxX(), aim.maxX()) : std::min(bubble.maxY(), aim.maxY());
    engine::Rect between;
    switch (*side) {
    case Side::Above: between = {from, aim.maxY(), to - from, bubble.minY() - aim.maxY()}; break;
    case Side::Below: between = {from, bubble.maxY(), to - from, aim.minY() - bubble.maxY()}; break;
    case Side::Left: between = {bubble.maxX(), from, aim.minX() - bubble.maxX(), to - from}; break;
    case Side::Right: between = {aim.maxX(), from, bubble.minX() - aim.maxX(), to - from}; break;
    }
    return std::ranges::none_of(keepClear,
                                [&](const engine::Rect& box) { return !overlaps(box, aim) && overlaps(box, between); });
}

// As with the nearest clear place, each coordinate of the nearest place in line is where the bubble was or against an
// edge: of the screen, of a box kept clear, or of the aim's reach. Along the facing edge the bubble keeps within
// that reach, and across it stands beyond the aim by at least the tail's room.
namespace {

// The places in line with the aim that are clear of `keepClear` and near as `nearness` says: the nearest of those that
// lie over the fewest of `mayCover`, the tail's room included.
std::optional<engine::Rect> findPlaceInLine(const engine::Rect& bubble, const engine::Rect& aim, const TailReach& tail,
                                            std::span<const engine::Rect> keepClear,
                                            std::span<const engine::Rect> mayCover, const engine::Rect& screen,
                                            const Nearness& nearness) {
    const engine::Size size = bubble.size;
    std::optional<engine::Rect> best;
    int bestCovered = std::numeric_limits<int>::max();
    float bestDistance = std::numeric_limits<float>::max();
    std::vector<engine::Rect> edges(keepClear.begin(), keepClear.end());
    edges.insert(edges.end(), mayCover.begin(), mayCover.end());
    for (const Side side : {Side::Above, Side::Below, Side::Left, Side::Right}) {
        const bool upright = side == Side::Above || side == Side::Below;
        // Along: the coordinate that slides along the facing edge; across: the one that steps away from the aim.
        const float along = upright ? bubble.minX() : bubble.minY();
        const float length = upright ? size.width : size.height;
        const float room = upright ? tail.cornerRoom : tail.cornerRoom / 2;
        const float aimFrom = upright ? aim.minX() : aim.minY();
        const float aimTo = upright ? aim.maxX() : aim.maxY();
        const float leastAlong = aimFrom - length + room;
        const float mostAlong = aimTo - room;
        if (leastAlong > mostAlong) {
            continue;
        }
        const bool beyondMax = side == Side::Above || side == Side::Right;
        const float thickness = upright ? size.height : size.width;
        const float nearest = beyondMax ? (upright ? aim.maxY() : aim.maxX()) + tail.length
                                        : (upright ? aim.minY() : aim.minX()) - tail.length - thickness;
        const float screenFrom = upright ? screen.minX() : screen.minY();
        const float screenTo = upright ? screen.maxX() : screen.maxY();
        std::vector<float> alongs;
        std::vector<float> acrosses;
        for (const float value : {along, leastAlong, mostAlong, screenFrom, screenTo - length}) {
            addOnce(alongs, std::clamp(value, leastAlong, mostAlong));
        }
        addOnce(acrosses, nearest);
        addOnce(acrosses, upright ? bubble.minY() : bubble.minX());
        for (const engine::Rect& box : edges) {
            const float boxFrom = upright ? box.minX() : box.minY();
            const float boxTo = upright ? box.maxX() : box.maxY();
            addOnce(alongs, std::clamp(boxTo + kGap, leastAlong, mostAlong));
            addOnce(alongs, std::clamp(boxFrom - kGap - length, leastAlong, mostAlong));
            // Beyond the box, the tail's room between them where the box lies on the aim's side.
            const float acrossFrom = upright ? box.minY() : box.minX();
            const float acrossTo = upright ? box.maxY() : box.maxX();
            addOnce(acrosses, beyondMax ? acrossTo + kGap + tail.length : acrossFrom - kGap - tail.length - thickness);
            addOnce(acrosses, beyondMax ? acrossFrom - kGap - thickness : acrossTo + kGap);
        }
        // Between two boxes that leave room for it, its tail's room across included, only with less than the gap on
        // each side: midway.
        std::vector<float> tight;
        addTightRooms(tight, edges, length, !upright);
        for (const float value : tight) {
            addOnce(alongs, std::clamp(value, leastAlong, mostAlong));
        }
        tight.clear();
        addTightRooms(tight, edges, thickness + tail.length, upright);
        for (const float value : tight) {
            addOnce(acrosses, beyondMax ? value + tail.length : value);
        }
        for (const float across : acrosses) {
            if (beyondMax ? across < nearest - kTolerance : across > nearest + kTolerance) {
                continue;
            }
            for (const float at : alongs) {
                const engine::Rect place =
                    upright ? engine::Rect({at, across}, size) : engine::Rect({across, at}, size);
                const float dx = place.minX() - bubble.minX();
                const float dy = place.minY() - bubble.minY();
                const float distance = dx * dx + dy * dy;
                if (place.distanceTo(nearness.to) > nearness.farthest + kTolerance ||
                    !isClearPlaceInLine(place, aim, tail, keepClear, screen)) {
                    continue;
                }
                const int covered = countCoveredInLine(place, aim, tail, mayCover);
                if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                    best = place;
                    bestCovered = covered;
                    bestDistance = distance;
                }
            }
        }
    }
    return best;
}

} // namespace

std::optional<engine::Rect> findClearPlaceInLine(const engine::Rect& bubble, const engine::Rect& aim,
                                                 const TailReach& tail, std::span<const engine::Rect> keepClear,
                                                 const engine::Rect& screen) {
    return findPlaceInLine(bubble, aim, tail, keepClear, {}, screen, {aim, std::numeric_limits<float>::max()});
}

std::optional<engine::Rect> findLeastCoveringPlaceInLine(const engine::Rect& bubble, const engine::Rect& aim,
                                                         const TailReach& tail, std::span<const engine::Rect> keepClear,
                                                         std::span<const engine::Rect> mayCover,
                                                         const engine::Rect& screen, const Nearness& nearness) {
    return findPlaceInLine(bubble, aim, tail, keepClear, mayCover, screen, nearness);
}

int countCoveredInLine(const engine::Rect& bubble, const engine::Rect& aim, const TailReach& tail,
                       std::span<const engine::Rect> boxes) {
    const std::optional<Side> side = findSide(bubble, aim);
    const engine::Rect room = side ? withTailRoom(bubble, *side, tail.length) : bubble;
    return static_cast<int>(std::ranges::count_if(boxes, [&](const engine::Rect& box) { return overlaps(room, box); }));
}
