#include "battle/hud/PortraitColumn.h"

#include <algorithm>
#include <cstddef>

namespace {

// How finely the heights are tried, in points.
constexpr float kShiftStep = 4;
// Between two portraits.
constexpr float kGap = 10;
// How far in from the edge, and in what steps, a portrait may stand.
constexpr float kInwardStep = 20;
constexpr float kMostInward = 120;

bool overlap(const engine::Rect& one, const engine::Rect& other) {
    return one.maxX() > other.minX() && one.minX() < other.maxX() && one.maxY() > other.minY() &&
           one.minY() < other.maxY();
}

std::size_t countCovered(const engine::Rect& portrait, std::span<const engine::Rect> needs) {
    return static_cast<std::size_t>(
        std::ranges::count_if(needs, [&](const engine::Rect& need) { return overlap(portrait, need); }));
}

struct Shift {
    engine::Vec2 by;
    std::size_t covered = 0;
};

// Up or down only.
Shift findVerticalShift(const engine::Rect& portrait, std::span<const engine::Rect> needs, PortraitRoom room) {
    // A portrait may already stand past the room, as far as its layout put it; it is not moved further out.
    const float down = std::min(0.f, room.lowest - portrait.minY());
    const float up = std::max(0.f, room.highest - portrait.maxY());
    Shift best{.by = {}, .covered = countCovered(portrait, needs)};
    for (float distance = kShiftStep; best.covered > 0 && distance <= std::max(-down, up); distance += kShiftStep) {
        for (const float shift : {distance, -distance}) {
            if (shift > up || shift < down) {
                continue;
            }
            const engine::Rect moved(portrait.origin + engine::Vec2(0, shift), portrait.size);
            if (const std::size_t covered = countCovered(moved, needs); covered < best.covered) {
                best = {.by = {0, shift}, .covered = covered};
            }
        }
    }
    return best;
}

Shift findShift(const engine::Rect& portrait, std::span<const engine::Rect> needs, PortraitRoom room) {
    Shift best = findVerticalShift(portrait, needs, room);
    for (float inward = kInwardStep; best.covered > 0 && inward <= kMostInward; inward += kInwardStep) {
        const engine::Rect stepped(portrait.origin - engine::Vec2(inward, 0), portrait.size);
        if (Shift shift = findVerticalShift(stepped, needs, room); shift.covered < best.covered) {
            shift.by.x = -inward;
            best = shift;
        }
    }
    return best;
}

} // namespace

std::vector<engine::Vec2> placePortraits(std::span<const engine::Rect> portraits, std::span<const engine::Rect> needs,
                                         PortraitRoom room, std::span<const engine::Rect> alsoClear) {
    std::vector<engine::Rect> taken(needs.begin(), needs.end());
    std::vector<engine::Rect> all(needs.begin(), needs.end());
    all.insert(all.end(), alsoClear.begin(), alsoClear.end());
    std::vector<engine::Vec2> shifts;
    for (const engine::Rect& portrait : portraits) {
        Shift shift = findShift(portrait, all, room);
        if (shift.covered > 0) {
            shift = findShift(portrait, taken, room);
        }
        shifts.push_back(shift.by);
        const engine::Rect placed(portrait.origin + shift.by - engine::Vec2(kGap, kGap),
                                  engine::Size(portrait.size.width + kGap * 2, portrait.size.height + kGap * 2));
        taken.push_back(placed);
        all.push_back(placed);
    }
    return shifts;
}
