#include "battle/scene/OpeningView.h"

#include <algorithm>

namespace {

// A map smaller than the screen along an axis is centred on it; a larger one keeps the screen covered.
float fitAxis(float position, float slack) {
    return slack < 0 ? std::clamp(position, slack, 0.f) : slack / 2;
}

} // namespace

OpeningView frameOpeningView(const engine::Rect& needed, const OpeningViewFrame& frame) {
    OpeningView view;
    view.scale = frame.coveringScale;
    if (needed.size.width > 0 && needed.size.height > 0) {
        view.scale =
            std::min({view.scale, frame.screen.width / needed.size.width, frame.screen.height / needed.size.height});
    }
    view.scale = std::max(view.scale, std::min(frame.lowestScale, frame.coveringScale));

    const engine::Vec2 aim(frame.screen.width / 2, (frame.bottomStrip + frame.screen.height - frame.topStrip) / 2);
    const engine::Vec2 wanted = aim - needed.center() * view.scale;
    view.position = {fitAxis(wanted.x, frame.screen.width - frame.map.width * view.scale),
                     fitAxis(wanted.y, frame.screen.height - frame.map.height * view.scale)};
    return view;
}
