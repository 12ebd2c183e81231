#include "battle/hud/WaveIcon.h"
#include "battle/hud/WaveIconShared.h"
#include "battle/scene/FieldCaptions.h"

#include "engine/scene/Director.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/TutorialManager.h"
#include "zb/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

using wave_icon::kArrowSwing;

namespace {

constexpr engine::Vec2 kScreenMargin{150, 120};
// How far, and in what steps, the icon looks along the edge for a place that covers nothing the player needs.
constexpr float kAsideStep = 8;
constexpr float kAsideReach = 400;
// Farther out than this for room for its caption, the icon would leave the road that it calls.
constexpr float kCaptionRoomReach = 160;
// A spot whose centre lies this near the middle of the road's first stretch in sight, this long, stands by that road.
constexpr float kBesideRoad = 70;
constexpr float kRoadStretch = 300;
// Where it shares its way in, as far from that middle as it goes for room for its call, before it stands by its road
// without one.
constexpr float kNearRoad = 90;
constexpr float kAnywhere = std::numeric_limits<float>::infinity();
// Half the room that an icon takes: its ring, the arrow swinging out on the side of an edge, and a gap.
constexpr engine::Vec2 kHalfRoom{60, 60};

float keepFromEdges(float value, float margin, float length) {
    return std::min(std::max(value, margin), length - margin);
}

// The part of the leg from one point to the other that lies within the box; none where the leg passes it by.
std::optional<std::pair<engine::Vec2, engine::Vec2>> clipToRect(engine::Vec2 from, engine::Vec2 to, engine::Rect box) {
    const engine::Vec2 step = to - from;
    float enter = 0;
    float leave = 1;
    const auto clip = [&](float start, float delta, float low, float high) {
        if (delta == 0) {
            return start >= low && start <= high;
        }
        const float one = (low - start) / delta;
        const float other = (high - start) / delta;
        enter = std::max(enter, std::min(one, other));
        leave = std::min(leave, std::max(one, other));
        return enter <= leave;
    };
    if (!clip(from.x, step.x, box.minX(), box.maxX()) || !clip(from.y, step.y, box.minY(), box.maxY())) {
        return std::nullopt;
    }
    return std::pair{from + step * enter, from + step * leave};
}

engine::Vec2 getNearestOnLeg(engine::Vec2 place, engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 step = to - from;
    const float length = step.x * step.x + step.y * step.y;
    if (length <= 0) {
        return from;
    }
    const float along = ((place.x - from.x) * step.x + (place.y - from.y) * step.y) / length;
    return from + step * std::clamp(along, 0.f, 1.f);
}

// The steps aside within the reach of room for its caption, nearest first, toward the edge and round a corner too.
// Built once: the order does not change.
const std::vector<engine::Vec2>& getStepsAround() {
    static const std::vector<engine::Vec2> steps = [] {
        std::vector<engine::Vec2> all;
        const int reach = static_cast<int>(kCaptionRoomReach / kAsideStep);
        for (int x = -reach; x <= reach; ++x) {
            for (int y = -reach; y <= reach; ++y) {
                if (const engine::Vec2 step(x * kAsideStep, y * kAsideStep);
                    (x != 0 || y != 0) && step.length() <= kCaptionRoomReach) {
                    all.push_back(step);
                }
            }
        }
        std::ranges::stable_sort(all,
                                 [](engine::Vec2 one, engine::Vec2 other) { return one.length() < other.length(); });
        return all;
    }();
    return steps;
}

// Spots on the stretch of its road in sight, and to either side of it within that reach, nearest that spot first:
// where nothing round the road's entry is clear, the skull goes along the way its raiders come.
std::vector<engine::Vec2> getSpotsAlongRoad(std::span<const engine::Vec2> roadInSight, engine::Vec2 from, float reach) {
    std::vector<engine::Vec2> spots;
    for (std::size_t i = 1; i < roadInSight.size(); ++i) {
        const engine::Vec2 start = roadInSight[i - 1];
        const float length = start.distance(roadInSight[i]);
        const engine::Vec2 along = (roadInSight[i] - start) * (1 / length);
        const engine::Vec2 across(-along.y, along.x);
        for (float at = 0; at < length; at += kAsideStep) {
            const engine::Vec2 middle = start + along * at;
            for (float off = 0; off <= reach; off += kAsideStep) {
                spots.push_back(middle + across * off);
                if (off > 0) {
                    spots.push_back(middle - across * off);
                }
            }
        }
    }
    std::ranges::stable_sort(
        spots, [from](engine::Vec2 one, engine::Vec2 other) { return one.distance(from) < other.distance(from); });
    return spots;
}

} // namespace

// Where a skull stands: by its road's entry, held in from the screen's edges, apart from the other skulls of its
// wave, and stepped aside from what the player needs, along its road's stretch on the screen and within its leash.

engine::Rect WaveIcon::getRoomFor(std::span<const engine::Vec2> roadOnScreen, engine::Size screen) {
    if (roadOnScreen.empty()) {
        return {};
    }
    const engine::Vec2 place = getRestFor(roadOnScreen, screen);
    return {place - kHalfRoom, engine::Size(kHalfRoom.x * 2, kHalfRoom.y * 2)};
}

// Held in from the edges, the start of a road that runs steeply once it comes in would leave the skull over the land
// beside it: it rests on the road where it comes within those edges, as near that start as it can. Where that start
// already stands by the road, it stays there.
engine::Vec2 WaveIcon::getRestFor(std::span<const engine::Vec2> roadShown, engine::Size screen) {
    const engine::Vec2 held(keepFromEdges(roadShown.front().x, kScreenMargin.x, screen.width),
                            keepFromEdges(roadShown.front().y, kScreenMargin.y, screen.height));
    const std::vector<engine::Vec2> inSight = getRoadInSight(roadShown, engine::Rect({}, screen), kRoadStretch);
    if (getDistanceToRoad(held, inSight) <= kBesideRoad) {
        return held;
    }
    const engine::Rect within(kScreenMargin,
                              engine::Size(screen.width - kScreenMargin.x * 2, screen.height - kScreenMargin.y * 2));
    std::optional<engine::Vec2> rest;
    for (std::size_t i = 1; i < inSight.size(); ++i) {
        const std::optional<std::pair<engine::Vec2, engine::Vec2>> leg = clipToRect(inSight[i - 1], inSight[i], within);
        if (!leg) {
            continue;
        }
        if (const engine::Vec2 place = getNearestOnLeg(held, leg->first, leg->second);
            !rest || place.distance(held) < rest->distance(held)) {
            rest = place;
        }
    }
    return rest.value_or(held);
}

void WaveIcon::followRoutePoint() {
    static const engine::Size screen = engine::director().getDesignSize();
    const engine::Vec2 target = _map->convertToWorldSpace(_routePoint);
    const engine::Vec2 held(keepFromEdges(target.x, kScreenMargin.x, screen.width),
                            keepFromEdges(target.y, kScreenMargin.y, screen.height));
    // Held at the top or the bottom edge it moves along that edge; otherwise up or down.
    const bool heldAtLeftOrRight = held.x != target.x;
    const bool heldAtTopOrBottom = held.y != target.y;
    const bool mapMoves = std::exchange(_lastTarget, target) != target;
    const bool alongX = heldAtTopOrBottom && !heldAtLeftOrRight;
    // Its road is measured on the screen only as the map moves, or once it is given: at rest it stays.
    if (mapMoves || !_rest) {
        std::vector<engine::Vec2> roadShown;
        for (const engine::Vec2 point : _road) {
            roadShown.push_back(_map->convertToWorldSpace(point));
        }
        _rest = roadShown.size() < 2 ? held : getRestFor(roadShown, screen);
    }
    _heldEntry = *_rest;
    const engine::Vec2 position = stepAside(keepApart(_heldEntry, alongX), alongX, mapMoves);
    _arrow->setRotation(getDirectionByVector(target - position));
    setPosition(position);
}

// Each of two icons whose spots lie nearer than their rooms moves half the way apart, so that neither stands on the
// other nor both on one road.
engine::Vec2 WaveIcon::keepApart(engine::Vec2 position, bool alongX) const {
    if (!_othersHeld) {
        return position;
    }
    static const engine::Size screen = engine::director().getDesignSize();
    const engine::Vec2 held = position;
    for (const engine::Vec2 other : _othersHeld()) {
        const engine::Vec2 apart = held - other;
        const float along = alongX ? apart.x : apart.y;
        const float across = alongX ? apart.y : apart.x;
        const float room = (alongX ? kHalfRoom.x : kHalfRoom.y) * 2;
        if (along == 0 || std::abs(along) >= room || std::abs(across) >= room) {
            continue;
        }
        const float push = std::copysign((room - std::abs(along)) / 2, along);
        if (alongX) {
            position.x = keepFromEdges(position.x + push, kScreenMargin.x, screen.width);
        } else {
            position.y = keepFromEdges(position.y + push, kScreenMargin.y, screen.height);
        }
    }
    // Pushed across its road's way in, it would stand off it, and read as a way in of its own: it stays where its
    // road puts it, and steps aside of the other along its road. Not pushed, it needs no road measured.
    if (position == held || _road.size() < 2) {
        return position;
    }
    const std::vector<engine::Vec2> roadInSight = getRoadInSight();
    return getDistanceToRoad(position, roadInSight) <= getRoadLeash(roadInSight) ? position : held;
}

std::vector<engine::Vec2> WaveIcon::getRoadInSight() const {
    static const engine::Size screen = engine::director().getDesignSize();
    std::vector<engine::Vec2> roadShown;
    for (const engine::Vec2 point : _road) {
        roadShown.push_back(_map->convertToWorldSpace(point));
    }
    return getRoadInSight(roadShown, engine::Rect({}, screen), kRoadStretch);
}

float WaveIcon::getRoadLeash(std::span<const engine::Vec2> roadInSight) const {
    return std::max(kNearRoad, getDistanceToRoad(_heldEntry, roadInSight));
}

// The road comes into sight at the first of the points that the search along it tries, a step apart from each leg's
// start, that the screen shows: so the stretch holds those same points.
std::vector<engine::Vec2> WaveIcon::getRoadInSight(std::span<const engine::Vec2> roadShown, engine::Rect screen,
                                                   float length) {
    std::vector<engine::Vec2> stretch;
    float walked = 0;
    for (std::size_t i = 1; i < roadShown.size() && walked < length; ++i) {
        const engine::Vec2 start = roadShown[i - 1];
        const float leg = start.distance(roadShown[i]);
        if (leg <= 0) {
            continue;
        }
        const engine::Vec2 along = (roadShown[i] - start) * (1 / leg);
        float at = 0;
        if (stretch.empty()) {
            while (at < leg && !screen.contains(start + along * at)) {
                at += kAsideStep;
            }
            if (at >= leg) {
                continue;
            }
            stretch.push_back(start + along * at);
        }
        const float to = std::min(leg, at + length - walked);
        stretch.push_back(start + along * to);
        walked += to - at;
    }
    return stretch;
}

float WaveIcon::getDistanceToRoad(engine::Vec2 place, std::span<const engine::Vec2> roadInSight) {
    float nearest = kAnywhere;
    for (std::size_t i = 1; i < roadInSight.size(); ++i) {
        nearest = std::min(nearest, getDistanceToLineSegment(place, roadInSight[i - 1], roadInSight[i]));
    }
    return nearest;
}

// An icon over an open tower menu or a tower would hide its buttons and take the taps meant for them; and one whose
// caption finds no room beside it would not say that a tap calls the wave. A spot clear for the icon but not for its
// caption is the last resort.
engine::Vec2 WaveIcon::stepAside(engine::Vec2 position, bool alongX, bool mapMoves) {
    const auto* button = dynamic_cast<const engine::MenuItem*>(getChildByName("icon"));
    if (!_boxesToClear || !button || !isVisible()) {
        return position;
    }
    // Under a finger it holds still, or the tap would end beside it and call nothing.
    if (button->isSelected() && !mapMoves) {
        return position + _asideShift;
    }
    // It swells and shrinks as it pulses: the spot it takes must stay clear at its largest, whatever the moment, or a
    // spot that it keeps would be clear at one moment and not at the next. Its line measures it as the battle's lines
    // do.
    const engine::Rect rest = getFaceAtRest();
    if (rest.size.isEmpty()) {
        return position;
    }
    // A tower's menu is open for a moment: where the skull must step off it, it goes no farther than it would for room
    // for its call, or it would stand by another road's entrance; farther, it gives way under the menu. Once the menu
    // has gone, it comes back where it stood before, where the player has seen it.
    const bool menuOpen = _boxesToGiveWayTo && !_boxesToGiveWayTo().empty();
    if (menuOpen && !_shiftBeforeMenu) {
        _shiftBeforeMenu = _asideShift;
    } else if (!menuOpen && _shiftBeforeMenu) {
        _asideShift = *std::exchange(_shiftBeforeMenu, std::nullopt);
        _soughtFrom.reset();
        giveWay(false);
    }
    // While the map flies over, the icon stands as before; once it rests, the icon seeks room for its call. A hint
    // that is up, or about to come up, is read first, and places itself round the icon as it stands: the icon seeks
    // room once it has gone. So a hint that comes with the battle lays itself out round where the road puts the icon.
    const bool hintUp = TutorialManager::shared().isPageOpenOrDue();
    // Under a hint it does not go after room for its call, but it measures the call for where it must step aside.
    const engine::Size callSize = mapMoves ? engine::Size() : getCaptionSize(false);
    const engine::Size captionSize = hintUp ? engine::Size() : callSize;
    const engine::Size wrappedSize = mapMoves || hintUp ? engine::Size() : getCaptionSize(true);
    // The call as the spot being tried would show it.
    engine::Size askedCall = callSize;
    // Gathering the boxes is most of the cost: while nothing that they come from has moved, the spot found holds.
    if (_fieldFingerprint) {
        const SoughtFrom now{_fieldFingerprint(), position, callSize, hintUp};
        if (!mapMoves && _soughtFrom == now) {
            return position + _asideShift;
        }
        _soughtFrom = mapMoves ? std::nullopt : std::optional(now);
    }
    std::vector<engine::Rect> boxes = _boxesToClear();
    // What it would rather keep clear of comes last, so that the firm boxes alone are the first ones.
    const std::size_t firmBoxes = boxes.size();
    if (_boxesToClearWhereItCan) {
        const std::vector<engine::Rect> loose = _boxesToClearWhereItCan();
        boxes.insert(boxes.end(), loose.begin(), loose.end());
    }
    std::span<const engine::Rect> clearOf = boxes;
    // Gathered once a spot is tried for its call too.
    std::optional<std::vector<engine::Rect>> captionBoxes;
    static const engine::Size screen = engine::director().getDesignSize();
    const engine::Rect screenBox({}, screen);
    // A gap round it, as round an icon whose arrow swings; given up before the icon goes far from its road.
    float leeway = kArrowSwing.x;
    const auto isClearAt = [&](engine::Vec2 place, bool withCaption) {
        const engine::Rect box = getRoomAt(place);
        const engine::Rect room(box.minX() - leeway, box.minY() - leeway, box.size.width + leeway * 2,
                                box.size.height + leeway * 2);
        if (std::ranges::any_of(clearOf, [&](const engine::Rect& other) {
                return room.maxX() > other.minX() && room.minX() < other.maxX() && room.maxY() > other.minY() &&
                       room.minY() < other.maxY();
            })) {
            return false;
        }
        if (!withCaption) {
            return true;
        }
        if (!captionBoxes) {
            captionBoxes = _captionBoxesToClear ? _captionBoxesToClear() : std::vector<engine::Rect>();
        }
        const engine::Vec2 shift = place - getPosition();
        const CaptionAsk ask{box, askedCall, -1, 0, {rest.origin + shift, rest.size}};
        return placeCaptions(std::span(&ask, 1), *captionBoxes, screenBox)[0].has_value();
    };
    // Stepping aside, it may go nearer the edge than the route puts it, where a road comes in between the edge and its
    // first places: all of it, arrow and swing too, stays on the screen.
    const auto isOnScreen = [&](engine::Vec2 place) {
        const engine::Rect box = getRoomAt(place);
        const float leeway = kArrowSwing.x;
        return box.minX() - leeway >= 0 && box.maxX() + leeway <= screen.width && place.y >= kScreenMargin.y &&
               place.y <= screen.height - kScreenMargin.y;
    };
    // The road is shown where the map stands now; it is measured only once a spot is sought round a corner.
    std::optional<std::vector<engine::Vec2>> roadInSight;
    const auto getStretch = [&]() -> const std::vector<engine::Vec2>& {
        if (!roadInSight) {
            roadInSight = getRoadInSight();
        }
        return *roadInSight;
    };
    const auto isByRoad = [&](engine::Vec2 place, float reach) {
        return getDistanceToRoad(place, getStretch()) <= reach;
    };
    // However far it goes for room, it keeps to its own way in: off it, over the land or down in the trees, it would
    // read as a second way in, and call nothing that comes there. A tower's menu bounds it for the moment on its own.
    // Measured only once a spot off where it stands is tried.
    std::optional<float> leash;
    const auto getLeash = [&] {
        if (!leash) {
            leash = menuOpen ? kAnywhere : getRoadLeash(getStretch());
        }
        return *leash;
    };
    const auto isOnItsWay = [&](engine::Vec2 place) { return getLeash() == kAnywhere || isByRoad(place, getLeash()); };
    // How near its road the spots tried lie; unbounded once none near it is clear.
    float roadReach = kAnywhere;
    const auto find = [&](bool withCaption, float reach) -> std::optional<engine::Vec2> {
        // Where it stood while that stays clear, once the map rests, unless that is farther out than it now looks:
        // its arrow turns as it moves, and would make it hop from frame to frame out from under a tap, or, as a hint
        // comes up, onto a place. Nor does it go back to the road when its call hides for a while, as it does while a
        // tower's menu is open. One that shares its way in keeps a spot off its road only while none by it is clear.
        if (const engine::Vec2 kept = position + _asideShift;
            !mapMoves && !_isAsideOverLooseBoxes && _asideShift.length() <= std::max(reach, kCaptionRoomReach) &&
            (!_sharesEntry || roadReach == kAnywhere || isByRoad(kept, roadReach)) && isOnScreen(kept) &&
            isClearAt(kept, withCaption) && (kept == position || isOnItsWay(kept))) {
            return kept;
        }
        if (isClearAt(position, withCaption)) {
            return position;
        }
        // Along the edge first; across it where that is as near, so that it stays by the road that it calls.
        for (float distance = kAsideStep; distance <= reach; distance += kAsideStep) {
            for (const auto& [sign, along] :
                 {std::pair{1.f, alongX}, std::pair{-1.f, alongX}, std::pair{1.f, !alongX}, std::pair{-1.f, !alongX}}) {
                const engine::Vec2 shift = along ? engine::Vec2(sign * distance, 0) : engine::Vec2(0, sign * distance);
                const engine::Vec2 place = position + shift;
                if (isOnItsWay(place) && isOnScreen(place) && isClearAt(place, withCaption)) {
                    return place;
                }
            }
        }
        return std::nullopt;
    };
    // Where no spot along a line has room near, one round a corner may: rather there than far off.
    const auto findAround = [&](bool withCaption) -> std::optional<engine::Vec2> {
        for (const engine::Vec2 step : getStepsAround()) {
            if (const engine::Vec2 place = position + step; (roadReach == kAnywhere || isByRoad(place, roadReach)) &&
                                                            isOnItsWay(place) && isOnScreen(place) &&
                                                            isClearAt(place, withCaption)) {
                return place;
            }
        }
        return std::nullopt;
    };
    // Where nothing round its road's entry is clear, farther along its road, on it or to either side.
    bool farAlong = false;
    const auto findAlongRoad = [&](bool withCaption) -> std::optional<engine::Vec2> {
        const float reach = std::min(roadReach, getLeash());
        if (reach == kAnywhere) {
            return std::nullopt;
        }
        for (const engine::Vec2 place : getSpotsAlongRoad(getStretch(), position, reach)) {
            if (isOnScreen(place) && isClearAt(place, withCaption)) {
                return place;
            }
        }
        return std::nullopt;
    };
    // Where it stood while that stays clear, else the nearest clear spot.
    const auto findNear = [&](bool withCaption) {
        std::optional<engine::Vec2> near = find(withCaption, 0);
        if (near) {
            return near;
        }
        return farAlong ? findAlongRoad(withCaption) : findAround(withCaption);
    };
    // A spot taken while a hint was up is kept once the hint has gone, while it stays clear: the player has seen the
    // icon there, and it would hop away from under his eye for room for its call.
    _isPlacedUnderHint = !mapMoves && (hintUp || _isPlacedUnderHint);
    // It may have found room there only snug between two places.
    leeway = 0;
    const bool keptUnderHint = _isPlacedUnderHint && !hintUp && isOnItsWay(position + _asideShift) &&
                               isOnScreen(position + _asideShift) && isClearAt(position + _asideShift, false);
    leeway = kArrowSwing.x;
    if (keptUnderHint) {
        return position + _asideShift;
    }
    // On or beside its road, with room for its call, first, a little way out or snug between two places if it must: a
    // longer call, as in German or Russian, would otherwise take it out over the land. Then with its call on two lines,
    // where one line finds no room by the road, as in a corner between the screen's edge and a tower place. Then, for
    // that room, anywhere as near, where its call would otherwise go unsaid; then on or beside its road without it.
    // Snug between two places by where its raiders come in, rather than out of reach of its road.
    struct Try final {
        float roadReach;
        bool withCaption;
        float leeway;
        bool wrapped = false;
    };
    constexpr Try kCallFirst[] = {
        {kBesideRoad, true, kArrowSwing.x},
        {kNearRoad, true, kArrowSwing.x},
        {kBesideRoad, true, 0},
        {kNearRoad, true, 0},
        {kBesideRoad, true, kArrowSwing.x, true},
        {kNearRoad, true, kArrowSwing.x, true},
        {kBesideRoad, true, 0, true},
        {kNearRoad, true, 0, true},
        {kAnywhere, true, kArrowSwing.x},
        {kBesideRoad, false, kArrowSwing.x},
        {kAnywhere, false, kArrowSwing.x},
        {kAnywhere, true, 0},
        {kBesideRoad, false, 0},
        {kAnywhere, false, 0},
    };
    // Where roads part past one way in, each skull's call says what all of them do, and a skull that went over the
    // land for room for its own would crowd the next one off its road: the road comes first, but for a little way out
    // for room for its call.
    constexpr Try kRoadFirst[] = {
        {kBesideRoad, true, kArrowSwing.x},
        {kNearRoad, true, kArrowSwing.x},
        {kBesideRoad, false, kArrowSwing.x},
        {kBesideRoad, true, 0},
        {kNearRoad, true, 0},
        {kBesideRoad, false, 0},
        {kAnywhere, true, kArrowSwing.x},
        {kAnywhere, false, kArrowSwing.x},
        {kAnywhere, true, 0},
        {kAnywhere, false, 0},
    };
    const std::span<const Try> tries =
        _sharesEntry ? std::span<const Try>(kRoadFirst) : std::span<const Try>(kCallFirst);
    const bool hasRoad = _road.size() >= 2;
    // The first of the tries that finds a spot, and which one that was.
    const auto findByTries = [&]() -> std::pair<std::optional<engine::Vec2>, const Try*> {
        for (const Try& each : tries) {
            if ((each.withCaption && (each.wrapped ? wrappedSize : captionSize).isEmpty()) ||
                (each.roadReach != kAnywhere && !hasRoad)) {
                continue;
            }
            roadReach = each.roadReach;
            leeway = each.leeway;
            askedCall = each.wrapped ? wrappedSize : callSize;
            const std::optional<engine::Vec2> near = findNear(each.withCaption);
            roadReach = kAnywhere;
            leeway = kArrowSwing.x;
            askedCall = callSize;
            if (near) {
                return {near, &each};
            }
        }
        return {std::nullopt, nullptr};
    };
    // The first of the tries round its road's entry, else farther along its road: nearer that, but not on its road, it
    // would read as a second way in.
    const auto findNearThenAlong = [&] {
        auto near = findByTries();
        if (!near.first) {
            farAlong = true;
            near = findByTries();
            farAlong = false;
        }
        return near;
    };
    auto [found, by] = findNearThenAlong();
    _isAsideForCaption = (by && by->withCaption) || (_isAsideForCaption && !mapMoves && captionSize.isEmpty());
    // The battle lays the call out beside the skull as it shows it.
    if (by && by->withCaption && by->wrapped != _isCallWrapped) {
        wrapCall(by->wrapped);
    }
    // Stepped aside under a hint, it takes the nearest spot to that one where its call finds room too, as near its
    // road: the hint lays itself out round it as it stands there, and it keeps that spot once the hint has gone.
    if (found && by->leeway > 0 && hintUp && !callSize.isEmpty() && *found != position + _asideShift &&
        *found != position && !isClearAt(*found, true)) {
        const engine::Vec2 stepped = *found;
        for (const engine::Vec2 step : getStepsAround()) {
            const engine::Vec2 place = stepped + step;
            if ((place - position).length() <= kCaptionRoomReach &&
                (!_sharesEntry || by->roadReach == kAnywhere || isByRoad(place, by->roadReach)) && isOnItsWay(place) &&
                isOnScreen(place) && isClearAt(place, true)) {
                found = place;
                break;
            }
        }
    }
    // Over what it keeps clear of only where it can, such as a way-mark, rather than far from its road: round a tower
    // by the road's entry, the tower's menu may leave no other room there.
    // Nor is that spot kept once the field changes: it takes firmer room as soon as there is some, as the menu closes.
    _isAsideOverLooseBoxes = false;
    if (!found && firmBoxes < boxes.size()) {
        _isAsideOverLooseBoxes = true;
        clearOf = std::span(boxes).first(firmBoxes);
        found = findNearThenAlong().first;
        clearOf = boxes;
    }
    if (!found) {
        found = find(false, kAsideReach);
    }
    // Only where its road has no clear spot, the nearest one off it: standing on a place or a tower, it would take the
    // taps meant for them, and hide what is built there.
    if (!found && getLeash() != kAnywhere) {
        leash = kAnywhere;
        found = findAround(false);
        found = found ? found : find(false, kAsideReach);
    }
    if (_shiftBeforeMenu && !mapMoves) {
        const bool farOff = !found || (*found - position).length() > kCaptionRoomReach;
        giveWay(farOff);
        if (farOff) {
            return position + _asideShift;
        }
    }
    _asideShift = found.value_or(position) - position;
    return position + _asideShift;
}
