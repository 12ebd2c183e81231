#include "battle/hud/PortraitColumn.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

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

std::size_t countCovered(const engine::Rect& portrait, std::span<const engine::Rect> boxes) {
    return static_cast<std::size_t>(
        std::ranges::count_if(boxes, [&](const engine::Rect& box) { return overlap(portrait, box); }));
}

// What a portrait must keep clear of, and what besides where it can.
struct Clear {
    std::span<const engine::Rect> needs;
    std::span<const engine::Rect> rooms;
};

// Any need counts for more than every room together, so that a portrait gives up a room before a need, but keeps the
// rooms that it can.
std::size_t weighCovered(const engine::Rect& portrait, const Clear& clear) {
    return countCovered(portrait, clear.needs) * (clear.rooms.size() + 1) + countCovered(portrait, clear.rooms);
}

struct Shift {
    engine::Vec2 by;
    std::size_t covered = 0;
};

// Up or down only.
Shift findVerticalShift(const engine::Rect& portrait, const Clear& clear, PortraitRoom room) {
    // A portrait may already stand past the room, as far as its layout put it; it is not moved further out.
    const float down = std::min(0.f, room.lowest - portrait.minY());
    const float up = std::max(0.f, room.highest - portrait.maxY());
    Shift best{.by = {}, .covered = weighCovered(portrait, clear)};
    for (float distance = kShiftStep; best.covered > 0 && distance <= std::max(-down, up); distance += kShiftStep) {
        for (const float shift : {distance, -distance}) {
            if (shift > up || shift < down) {
                continue;
            }
            const engine::Rect moved(portrait.origin + engine::Vec2(0, shift), portrait.size);
            if (const std::size_t covered = weighCovered(moved, clear); covered < best.covered) {
                best = {.by = {0, shift}, .covered = covered};
            }
        }
    }
    return best;
}

Shift findShift(const engine::Rect& portrait, const Clear& clear, PortraitRoom room) {
    Shift best = findVerticalShift(portrait, clear, room);
    for (float inward = kInwardStep; best.covered > 0 && inward <= kMostInward; inward += kInwardStep) {
        const engine::Rect stepped(portrait.origin - engine::Vec2(inward, 0), portrait.size);
        if (Shift shift = findVerticalShift(stepped, clear, room); shift.covered < best.covered) {
            shift.by.x = -inward;
            best = shift;
        }
    }
    return best;
}

} // namespace

namespace {

// What a placed portrait keeps the ones after it from.
engine::Rect withGap(const engine::Rect& placed) {
    return {placed.origin - engine::Vec2(kGap, kGap),
            engine::Size(placed.size.width + kGap * 2, placed.size.height + kGap * 2)};
}

// How a portrait that stands clear may still move: not at all, or as far down or up as it stays as clear, so that the
// room it stands in is left whole on one side for the portraits after it.
enum class Slide { None, Down, Up };

struct Column {
    std::vector<engine::Vec2> shifts;
    std::size_t covered = 0;
};

// How far apart two portraits may stand and still be seen as one group.
constexpr float kTogether = 30;
// How finely the places by the portrait before are tried: the gap between two places there is narrow.
constexpr float kTogetherStep = 1;

bool standTogether(const engine::Rect& one, const engine::Rect& other) {
    const float gapX = std::max({0.f, one.minX() - other.maxX(), other.minX() - one.maxX()});
    const float gapY = std::max({0.f, one.minY() - other.maxY(), other.minY() - one.maxY()});
    return std::hypot(gapX, gapY) <= kTogether;
}

// Where a hero's portrait may stand by the one before it: over or under it in their column, the nearest first, or
// else in a row with it, on its inner side. The place that covers least, or none within the room.
std::optional<Shift> findShiftTogether(const engine::Rect& portrait, const engine::Rect& before, float columnShift,
                                       const Clear& clear, PortraitRoom room) {
    std::vector<engine::Vec2> shifts;
    // A little past the gap that the portrait before keeps, which its box's rounding would otherwise reach into.
    constexpr float kFirstGap = kGap + kTogetherStep / 2;
    for (float gap = kFirstGap; gap <= kTogether; gap += kTogetherStep) {
        shifts.emplace_back(columnShift, before.maxY() + gap - portrait.minY());
        shifts.emplace_back(columnShift, before.minY() - gap - portrait.maxY());
    }
    shifts.emplace_back(before.minX() - kFirstGap - portrait.maxX(), before.minY() - portrait.minY());
    std::optional<Shift> best;
    for (const engine::Vec2 by : shifts) {
        const engine::Rect moved(portrait.origin + by, portrait.size);
        if (moved.minY() < room.lowest || moved.maxY() > room.highest) {
            continue;
        }
        if (const std::size_t covered = weighCovered(moved, clear); !best || covered < best->covered) {
            best = Shift{.by = by, .covered = covered};
        }
    }
    return best;
}

Column placeInOrder(std::span<const engine::Rect> portraits, std::span<const engine::Rect> needs, PortraitRoom room,
                    std::span<const engine::Rect> alsoClear, std::span<const Slide> slides, std::size_t firstHero) {
    std::vector<engine::Rect> taken(needs.begin(), needs.end());
    Column column;
    for (std::size_t index = 0; index < portraits.size(); ++index) {
        const engine::Rect& portrait = portraits[index];
        const Clear clear{taken, alsoClear};
        Shift shift = findShift(portrait, clear, room);
        bool keepsTogether = false;
        if (index > firstHero) {
            const engine::Rect before(portraits[index - 1].origin + column.shifts.back(), portraits[index - 1].size);
            if (!standTogether(engine::Rect(portrait.origin + shift.by, portrait.size), before)) {
                const std::optional<Shift> together =
                    findShiftTogether(portrait, before, column.shifts.back().x, clear, room);
                if (together && together->covered <= shift.covered) {
                    shift = *together;
                    keepsTogether = true;
                }
            }
        }
        const Slide slide = index < slides.size() && !keepsTogether ? slides[index] : Slide::None;
        if (slide != Slide::None) {
            const float step = slide == Slide::Up ? kShiftStep : -kShiftStep;
            for (;;) {
                const engine::Vec2 by = shift.by + engine::Vec2(0, step);
                const engine::Rect moved(portrait.origin + by, portrait.size);
                if (moved.minY() < room.lowest || moved.maxY() > room.highest ||
                    weighCovered(moved, clear) > shift.covered) {
                    break;
                }
                shift.by = by;
            }
        }
        column.shifts.push_back(shift.by);
        column.covered += shift.covered;
        taken.push_back(withGap(engine::Rect(portrait.origin + shift.by, portrait.size)));
    }
    return column;
}

} // namespace

std::vector<engine::Vec2> placePortraits(std::span<const engine::Rect> portraits, std::span<const engine::Rect> needs,
                                         PortraitRoom room, std::span<const engine::Rect> alsoClear,
                                         std::size_t firstHero) {
    Column best = placeInOrder(portraits, needs, room, alsoClear, {}, firstHero);
    if (best.covered == 0 || portraits.size() < 2) {
        return best.shifts;
    }
    // One standing in the middle of a gap may leave too little of it on either side for the next: each before the
    // last is tried pushed to either end of where it stands clear. There are only a few portraits.
    std::vector<Slide> slides(portraits.size() - 1, Slide::None);
    const auto advance = [&] {
        for (Slide& slide : slides) {
            slide = slide == Slide::None ? Slide::Down : slide == Slide::Down ? Slide::Up : Slide::None;
            if (slide != Slide::None) {
                return true;
            }
        }
        return false;
    };
    while (best.covered > 0 && advance()) {
        if (Column column = placeInOrder(portraits, needs, room, alsoClear, slides, firstHero);
            column.covered < best.covered) {
            best = std::move(column);
        }
    }
    return best.shifts;
}
