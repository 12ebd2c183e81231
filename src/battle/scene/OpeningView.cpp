#include "battle/scene/OpeningView.h"

#include <algorithm>
#include <cmath>

namespace {

// Around a tower place and a road's end, what the opening view must show of them; and the strip of the screen that
// the hand covers.
constexpr engine::Vec2 kPlaceMargin{55, 35};
constexpr engine::Vec2 kGateMargin{80, 80};
constexpr float kHandHeight = 140;
// How tall a raider stands over the road's line, his health bar included, in map points.
constexpr float kRaiderHeight = 64;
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

} // namespace

OpeningView frameOpeningView(const engine::Rect& wanted, const OpeningViewFrame& frame, std::optional<float> roadTop) {
    // A road that runs on past the map's edge ends, for the player, where it leaves the picture: nothing beyond it can
    // be shown, and zooming out for it would only bare the screen around the map.
    const engine::Rect needed = wanted.intersection(engine::Rect({}, frame.map));
    OpeningView view;
    view.scale = frame.coveringScale;
    if (needed.size.width > 0 && needed.size.height > 0) {
        view.scale =
            std::min({view.scale, frame.screen.width / needed.size.width, frame.screen.height / needed.size.height});
    }
    view.scale = std::max(view.scale, std::min(frame.lowestScale, frame.coveringScale));

    const engine::Vec2 aim(frame.screen.width / 2, (frame.bottomStrip + frame.screen.height - frame.topStrip) / 2);
    engine::Vec2 aimed = aim - needed.center() * view.scale;
    if (roadTop) {
        aimed.y = keepRoadClear(aimed.y, *roadTop, needed.minY(), frame, view.scale);
    }
    // Between the bars where there is room for it, but on the screen in any case.
    aimed.x = keepOnScreen(aimed.x, needed.minX() * view.scale, needed.maxX() * view.scale, frame.screen.width);
    aimed.y = keepOnScreen(aimed.y, needed.minY() * view.scale, needed.maxY() * view.scale, frame.screen.height);
    view.position = {fitAxis(aimed.x, frame.screen.width - frame.map.width * view.scale),
                     fitAxis(aimed.y, frame.screen.height - frame.map.height * view.scale)};
    return view;
}

engine::Rect getOpeningNeeds(std::span<const engine::Vec2> places, std::span<const engine::Vec2> gates) {
    engine::Rect needed;
    bool isEmpty = true;
    const auto add = [&](engine::Vec2 point, engine::Vec2 margin) {
        const engine::Rect box(point - margin, engine::Size(margin.x * 2, margin.y * 2));
        if (isEmpty) {
            needed = box;
            isEmpty = false;
            return;
        }
        const float left = std::min(needed.minX(), box.minX());
        const float bottom = std::min(needed.minY(), box.minY());
        needed = engine::Rect(left, bottom, std::max(needed.maxX(), box.maxX()) - left,
                              std::max(needed.maxY(), box.maxY()) - bottom);
    };
    for (const engine::Vec2 place : places) {
        add(place, kPlaceMargin);
    }
    for (const engine::Vec2 gate : gates) {
        add(gate, kGateMargin);
    }
    return needed;
}

std::optional<float> getRoadTop(std::span<const std::vector<engine::Vec2>> lanes, engine::Size map) {
    std::optional<float> top;
    const engine::Rect onMap({}, map);
    for (const std::vector<engine::Vec2>& lane : lanes) {
        for (std::size_t index = 0; index < lane.size(); ++index) {
            // Along the leg that ends here, for a leg that comes in from past the map's edge crosses it somewhere.
            const engine::Vec2 to = lane[index];
            const engine::Vec2 from = index > 0 ? lane[index - 1] : to;
            const int steps = std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / kLaneStep));
            for (int step = 1; step <= steps; ++step) {
                const float part = static_cast<float>(step) / static_cast<float>(steps);
                const engine::Vec2 point(from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part);
                if (onMap.contains(point) && (!top || point.y > *top)) {
                    top = point.y;
                }
            }
        }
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
