#include "battle/scene/OpeningView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Around a tower place and a road's end, what the opening view must show of them; and the strip of the screen that
// the hand covers.
constexpr engine::Vec2 kPlaceMargin{55, 35};
constexpr engine::Vec2 kGateMargin{80, 80};
constexpr float kHandHeight = 140;
// Enough of a road past where it comes onto the map to show which way it runs.
constexpr engine::Vec2 kEntryMargin{40, 40};
// Round a gate's building, so that it does not stand against the screen's edge, where its walls run on out of sight
// and the gate reads as cut.
constexpr engine::Vec2 kBuildingMargin{48, 20};
// For what is only wanted, the view zooms out no further than leaves an eighth of the screen at either side of the map
// to the land past its edges: enough, on a screen of 4:3, for the whole width of a map whose roads come in at both
// ends.
constexpr float kLeastCoveringShare = 0.75f;
// How tall a raider stands over the road's line, his health bar included, in map points.
constexpr float kRaiderHeight = 64;
// The gate that the picture shows at a road's end, in ground points: how far past the end it stands, how far from its
// middle its towers stand at either side, how far each tower reaches round its foot, and how high over it (on the
// map) its pennant rises; each with a little room.
constexpr float kGateSetBack = 26;
constexpr float kGateTowerOffset = 58;
constexpr float kGateTowerRadius = 36;
constexpr float kGateTowerRise = 132;
// How far apart, in map points, the points are taken along a lane's leg.
constexpr float kLaneStep = 8;

// A map smaller than the screen along an axis is centred on it; a larger one keeps the screen covered.
float fitAxis(float position, float slack) {
    return slack < 0 ? std::clamp(position, slack, 0.f) : slack / 2;
}

// Moves a span from `low` to `high`, placed at `position`, as little as brings it between 0 and `screen`.
float keepOnScreen(float position, float low, float high, float screen) {
    if (high - low > screen) {
        return position;
    }
    return std::clamp(position, -low, screen - high);
}

// Lowers the view as little as brings the road's highest point a raider's height under the score bar, as long as all
// that must show stays above the hand; where it cannot, the view stays where it is, for lowering it part of the way
// would crowd the hand and still leave the raiders under the bar.
float keepRoadClear(float position, float roadTop, float neededBottom, const OpeningViewFrame& frame, float scale) {
    const float clear = frame.screen.height - frame.topStrip - (roadTop + kRaiderHeight) * scale;
    if (position <= clear || clear + neededBottom * scale < frame.bottomStrip) {
        return position;
    }
    return clear;
}

// The largest scale, up to the covering one, at which the box fits on the screen.
float getFittingScale(const engine::Rect& box, const OpeningViewFrame& frame) {
    float scale = frame.coveringScale;
    if (box.size.width > 0 && box.size.height > 0) {
        scale = std::min({scale, frame.screen.width / box.size.width, frame.screen.height / box.size.height});
    }
    return scale;
}

// Calls `visit` with points along the lane, a few points apart, from its start, until it answers true. Along each leg,
// for a leg that comes in from past the map's edge crosses it somewhere.
template <typename Visit>
void walkLane(const std::vector<engine::Vec2>& lane, Visit visit) {
    for (std::size_t index = 0; index < lane.size(); ++index) {
        const engine::Vec2 to = lane[index];
        const engine::Vec2 from = index > 0 ? lane[index - 1] : to;
        const int steps = std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / kLaneStep));
        for (int step = 1; step <= steps; ++step) {
            const float part = static_cast<float>(step) / static_cast<float>(steps);
            if (visit(engine::Vec2(from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part))) {
                return;
            }
        }
    }
}

std::optional<engine::Vec2> findFirstOnMap(const std::vector<engine::Vec2>& lane, const engine::Rect& onMap) {
    std::optional<engine::Vec2> first;
    walkLane(lane, [&](engine::Vec2 point) {
        if (onMap.contains(point)) {
            first = point;
        }
        return first.has_value();
    });
    return first;
}

engine::Rect getBoxAround(engine::Vec2 point, engine::Vec2 margin) {
    return {point - margin, engine::Size(margin.x * 2, margin.y * 2)};
}

// Each of them with its room round it, and the room's margin.
template <typename Visit>
void visitNeeds(std::span<const engine::Vec2> places, std::span<const engine::Vec2> gates,
                std::span<const engine::Vec2> entries, std::span<const engine::Rect> buildings, Visit visit) {
    const struct {
        std::span<const engine::Vec2> points;
        engine::Vec2 margin;
    } kinds[] = {{places, kPlaceMargin}, {gates, kGateMargin}, {entries, kEntryMargin}};
    for (const auto& [points, margin] : kinds) {
        for (const engine::Vec2 point : points) {
            visit(getBoxAround(point, margin));
        }
    }
    for (const engine::Rect& building : buildings) {
        visit(building);
    }
}

} // namespace

OpeningView frameOpeningView(const engine::Rect& mustShow, const OpeningViewFrame& frame, std::optional<float> roadTop,
                             std::optional<engine::Rect> alsoWanted, std::span<const engine::Rect> buildings) {
    // A road that runs on past the map's edge ends, for the player, where it leaves the picture: nothing beyond it can
    // be shown, and zooming out for it would only bare the screen around the map.
    const engine::Rect onMap({}, frame.map);
    const engine::Rect needed = mustShow.intersection(onMap);
    const engine::Rect wanted = alsoWanted ? needed.unite(alsoWanted->intersection(onMap)) : needed;
    OpeningView view;
    const float neededScale = getFittingScale(needed, frame);
    view.scale =
        std::max(getFittingScale(wanted, frame), std::min(neededScale, frame.coveringScale * kLeastCoveringShare));
    view.scale = std::max(view.scale, std::min(frame.lowestScale, frame.coveringScale));
    // A building with room round it, where that fits at the scale that the rest asks: the room does not zoom out.
    std::vector<engine::Rect> rooms;
    engine::Rect snug = needed;
    engine::Rect roomy = wanted;
    for (const engine::Rect& building : buildings) {
        rooms.push_back(
            engine::Rect(building.origin - kBuildingMargin, engine::Size(building.size.width + kBuildingMargin.x * 2,
                                                                         building.size.height + kBuildingMargin.y * 2))
                .intersection(onMap));
        snug = snug.unite(rooms.back());
        roomy = roomy.unite(rooms.back());
    }
    // But where, on a screen narrower than the map, it would push the end where a road comes in off the screen, the
    // view zooms out that little more, as far as it may for what is only wanted: the player sees where the raiders
    // come from, and the gate clear of the edge.
    // A point's rounding: a screen a point narrower than the map it covers.
    constexpr float kRounding = 1;
    if (const float across = frame.screen.width;
        snug.size.width * view.scale <= across + kRounding && roomy.size.width * view.scale > across + kRounding) {
        const float least =
            std::max(frame.coveringScale * kLeastCoveringShare, std::min(frame.lowestScale, frame.coveringScale));
        view.scale = std::max(across / roomy.size.width, std::min(least, view.scale));
    }

    const engine::Vec2 aim(frame.screen.width / 2, (frame.bottomStrip + frame.screen.height - frame.topStrip) / 2);
    engine::Vec2 aimed = aim - wanted.center() * view.scale;
    if (roadTop) {
        aimed.y = keepRoadClear(aimed.y, *roadTop, needed.minY(), frame, view.scale);
    }
    // Between the bars where there is room for it, but on the screen in any case: what is wanted as far as it fits,
    // the room round the buildings, and what is needed before it.
    std::vector<engine::Rect> boxes{wanted};
    boxes.insert(boxes.end(), rooms.begin(), rooms.end());
    boxes.push_back(needed);
    for (const engine::Rect& box : boxes) {
        aimed.x = keepOnScreen(aimed.x, box.minX() * view.scale, box.maxX() * view.scale, frame.screen.width);
        aimed.y = keepOnScreen(aimed.y, box.minY() * view.scale, box.maxY() * view.scale, frame.screen.height);
    }
    view.position = {fitAxis(aimed.x, frame.screen.width - frame.map.width * view.scale),
                     fitAxis(aimed.y, frame.screen.height - frame.map.height * view.scale)};
    return view;
}

engine::Rect getOpeningNeeds(std::span<const engine::Vec2> places, std::span<const engine::Vec2> gates,
                             std::span<const engine::Rect> buildings) {
    return getOpeningWants(places, gates, {}, buildings);
}

engine::Rect getOpeningWants(std::span<const engine::Vec2> places, std::span<const engine::Vec2> gates,
                             std::span<const engine::Vec2> entries, std::span<const engine::Rect> buildings) {
    engine::Rect wanted;
    visitNeeds(places, gates, entries, buildings, [&](const engine::Rect& box) { wanted = wanted.unite(box); });
    return wanted;
}

std::vector<engine::Rect> getShownNeeds(const OpeningView& view, std::span<const engine::Vec2> places,
                                        std::span<const engine::Vec2> gates, std::span<const engine::Vec2> entries,
                                        std::span<const engine::Rect> buildings) {
    std::vector<engine::Rect> shown;
    visitNeeds(places, gates, entries, buildings, [&](const engine::Rect& box) {
        shown.emplace_back(view.position + box.origin * view.scale,
                           engine::Size(box.size.width * view.scale, box.size.height * view.scale));
    });
    return shown;
}

std::optional<engine::Rect> getGateBox(std::span<const engine::Vec2> lane) {
    if (lane.size() < 2) {
        return std::nullopt;
    }
    // The picture is drawn looking down on the ground at 30 degrees: a step along the map's y is two on the ground,
    // and a height h rises h * cos 30 up the map.
    const engine::Vec2 end = lane.back();
    const engine::Vec2 step = end - lane[lane.size() - 2];
    const float length = std::hypot(step.x, step.y * 2);
    if (length <= 0) {
        return std::nullopt;
    }
    const engine::Vec2 heading(step.x / length, step.y * 2 / length); // on the ground
    const engine::Vec2 middle(end.x + heading.x * kGateSetBack, end.y + heading.y * kGateSetBack / 2);
    const engine::Vec2 across(heading.y * kGateTowerOffset, -heading.x * kGateTowerOffset / 2);
    engine::Rect box;
    for (const engine::Vec2 tower : {middle + across, middle - across}) {
        box = box.unite({{tower.x - kGateTowerRadius, tower.y - kGateTowerRadius / 2},
                         engine::Size(kGateTowerRadius * 2, kGateTowerRadius + kGateTowerRise)});
    }
    return box;
}

std::vector<engine::Vec2> getRoadEntries(std::span<const std::vector<engine::Vec2>> lanes, engine::Size map) {
    std::vector<engine::Vec2> entries;
    const engine::Rect onMap({}, map);
    for (const std::vector<engine::Vec2>& lane : lanes) {
        if (const std::optional<engine::Vec2> entry = findFirstOnMap(lane, onMap)) {
            entries.push_back(*entry);
        }
    }
    return entries;
}

std::optional<float> getRoadTop(std::span<const std::vector<engine::Vec2>> lanes, engine::Size map) {
    std::optional<float> top;
    const engine::Rect onMap({}, map);
    for (const std::vector<engine::Vec2>& lane : lanes) {
        walkLane(lane, [&](engine::Vec2 point) {
            if (onMap.contains(point) && (!top || point.y > *top)) {
                top = point.y;
            }
            return false;
        });
    }
    return top;
}

OpeningViewFrame getOpeningViewFrame(engine::Size screen, engine::Size map, float coveringScale, float scoreBarHeight) {
    return {.screen = screen,
            .map = map,
            .coveringScale = coveringScale,
            .lowestScale = coveringScale / kZoomOutLimit,
            .topStrip = scoreBarHeight,
            .bottomStrip = kHandHeight};
}

std::string getApronPicture(std::string_view picture) {
    const std::size_t slash = picture.rfind('/');
    return std::string("images/maps/apron/").append(picture.substr(slash == std::string_view::npos ? 0 : slash + 1));
}
