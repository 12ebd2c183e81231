/*
 * Bounds a dragged node's position on each axis, allowing for its own scale and its ancestors'.
 */
#include "zb/ui/ScrollTouchInfo.h"

#include <algorithm>
#include <cmath>

engine::Vec2 ScrollTouchInfo::fitPosition(engine::Vec2 position, engine::Size view) const {
    if (!node) {
        return position;
    }
    float parentScale = 1;
    for (const engine::Node* ancestor = node->getParent(); ancestor; ancestor = ancestor->getParent()) {
        parentScale *= std::abs(ancestor->getScaleX());
    }
    if (parentScale == 0) {
        return position;
    }

    const auto fitAxis = [&](float coordinate, float viewLength, float contentLength) {
        // In the parent's units: a view of 800 under a parent scale of 2 counts as 400, so content
        // of 1000 may stand from -600 to 0.
        const float slack = std::abs(viewLength) / parentScale - std::abs(contentLength * node->getScaleX());
        return slack < 0 ? std::clamp(coordinate, slack, 0.f) : slack / 2;
    };
    const engine::Size content = node->getContentSize();
    return {fitAxis(position.x, view.width, content.width), fitAxis(position.y, view.height, content.height)};
}
