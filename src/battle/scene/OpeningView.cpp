#include "battle/scene/OpeningView.h"

#include <algorithm>

namespace {

// Around a tower place and a road's end, what the opening view must show of them; and the strips of the screen that
// the score bar and the hand cover.
constexpr engine::Vec2 kPlaceMargin{55, 35};
constexpr engine::Vec2 kGateMargin{80, 80};
constexpr float kScoreBarHeight = 56;
constexpr float kHandHeight = 140;
// How far the player may zoom out from the covering scale.
constexpr float kZoomLimit = 1.5f;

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

} // namespace

OpeningView frameOpeningView(const engine::Rect& wanted, const OpeningViewFrame& frame) {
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

OpeningViewFrame getOpeningViewFrame(engine::Size screen, engine::Size map, float coveringScale) {
    return {.screen = screen,
            .map = map,
            .coveringScale = coveringScale,
            .lowestScale = coveringScale / kZoomLimit,
            .topStrip = kScoreBarHeight,
            .bottomStrip = kHandHeight};
}
