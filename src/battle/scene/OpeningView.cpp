#include "battle/scene/OpeningView.h"

#include <algorithm>

namespace {

// A map smaller than the screen along an axis is centred on it; a larger one keeps the screen covered.
float fitAxis(float position, float slack) {
    return slack < 0 ? std::clamp(position, slack, 0.f) : slack / 2;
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
    const engine::Vec2 aimed = aim - needed.center() * view.scale;
    view.position = {fitAxis(aimed.x, frame.screen.width - frame.map.width * view.scale),
                     fitAxis(aimed.y, frame.screen.height - frame.map.height * view.scale)};
    return view;
}
