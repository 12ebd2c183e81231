/*
 * Shows a share of a sprite's picture, either cut to a rectangle or cut to a wedge about a pivot.
 * draw() has the sprite lay out its patches over the timer's own size and cuts each patch
 * separately, so texture coordinates are worked out afresh inside the patch that a point falls in.
 * The percentage, kept within 0 to 100 by its setter, drives both shapes.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFull = 100;

using Polygon = std::vector<Vec2>;

// The part of a convex polygon that lies to the left of the line through `point` along `direction`.
Polygon keepLeftOf(const Polygon& polygon, Vec2 point, Vec2 direction) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        const float fromSide = direction.cross(from - point);
        const float toSide = direction.cross(to - point);
        if (fromSide >= 0) {
            kept.push_back(from);
        }
        // A corner exactly on the line gives a product of 0: it was kept above and is not added
        // again as a crossing. With sides 3 and -1 the crossing lies 3 / 4 of the way along the
        // edge.
        if (fromSide * toSide < 0) {
            kept.push_back(from.lerp(to, fromSide / (fromSide - toSide)));
        }
    }
    return kept;
}

// Where the hand of a clock points after that fraction of a turn.
Vec2 clockHand(float turns) {
    // Sine comes first because 0 is straight up: a quarter turn gives (1, 0), which points right,
    // so turns run clockwise.
    return {std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi)};
}

Vec2 texCoordAt(const Sprite::Patch& patch, Vec2 point) {
    const auto& [box, texCoords] = patch;
    // Texture coordinates run down while y runs up, so the top of the box maps to the smallest
    // one.
    return {texCoords.minX() + (point.x - box.minX()) / box.size.width * texCoords.size.width,
            texCoords.minY() + (box.maxY() - point.y) / box.size.height * texCoords.size.height};
}

Polygon cornersOf(const Rect& box) {
    return {box.origin, {box.maxX(), box.minY()}, {box.maxX(), box.maxY()}, {box.minX(), box.maxY()}};
}

void addFan(const Polygon& polygon, const Sprite::Patch& patch, Color4B color, std::vector<Vertex>& triangles) {
    // Relies on the polygon being convex. One that was cut away to fewer than three corners adds
    // nothing.
    for (std::size_t i = 2; i < polygon.size(); ++i) {
        for (const Vec2 corner : {polygon[0], polygon[i - 1], polygon[i]}) {
            triangles.push_back({corner, texCoordAt(patch, corner), color});
        }
    }
}

} // namespace

ProgressTimer::ProgressTimer() {
    setAnchorPoint(kAnchorMiddle);
}

bool ProgressTimer::init(IntrusivePtr<Sprite> sprite) {
    setSprite(std::move(sprite));
    return true;
}

void ProgressTimer::setSprite(IntrusivePtr<Sprite> sprite) {
    _sprite = std::move(sprite);
    // The size is taken once, here; a later change to the sprite's size is not followed.
    setContentSize(_sprite ? _sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    // Written so that NaN, the share of a total of nothing, gives 0.
    _percentage = percentage > 0 ? std::min(percentage, kFull) : 0;
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    _midpoint = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
}

Rect ProgressTimer::getBarBox() const {
    const Size size = getContentSize();
    // The hidden share of each axis. A bar 200 wide at 25 percent with rate 1 and midpoint 0.5
    // hides 0.75 of it, so it starts at 75 and is 50 wide.
    const Vec2 hidden = _barChangeRate * (1 - _percentage / kFull);
    return {size.width * hidden.x * _midpoint.x, size.height * hidden.y * _midpoint.y, size.width * (1 - hidden.x),
            size.height * (1 - hidden.y)};
}

void ProgressTimer::addSweep(const Sprite::Patch& patch, Color4B color, std::vector<Vertex>& triangles) const {
    const Size size = getContentSize();
    const Vec2 pivot(size.width * _midpoint.x, size.height * _midpoint.y);
    const float turns = _percentage / kFull;
    // A reversed sweep ends at twelve o'clock instead of starting there: 25 percent covers 0.75 to
    // 1.
    const float start = _reverse ? 1 - turns : 0;
    // Each half of the sweep is convex.
    for (const float from : {start, start + turns / 2}) {
        // Clockwise of a hand is its right side, which is the left side of the opposite direction.
        // Two such cuts leave a wedge only up to half a turn, hence the halves.
        const Polygon pastStart = keepLeftOf(cornersOf(patch.box), pivot, -clockHand(from));
        addFan(keepLeftOf(pastStart, pivot, clockHand(from + turns / 2)), patch, color, triangles);
    }
}

void ProgressTimer::draw(Renderer& renderer, const Affine& toWorld) {
    if (!_sprite || _percentage == 0) {
        return;
    }
    const Material material{_sprite->getTexture(), _sprite->getBlendFunc(),
                            getShaderProgram() ? getShaderProgram() : _sprite->getShaderProgram()};
    const Color4B color(getDisplayedColor() * _sprite->getColor(),
                        modulate(getDisplayedOpacity(), _sprite->getOpacity()));

    const auto drawPatch = [&](const Sprite::Patch& patch) {
        // A full sweep takes the other branch: at 100 percent the bar box is the whole timer, so
        // each patch is one plain rectangle.
        if (_type == Type::Radial && _percentage < kFull) {
            std::vector<Vertex> triangles;
            addSweep(patch, color, triangles);
            renderer.drawTriangles(material, toWorld, triangles);
        } else if (const Rect shown = patch.box.intersection(getBarBox()); !shown.size.isEmpty()) {
            const Vec2 topLeft = texCoordAt(patch, {shown.minX(), shown.maxY()});
            const Vec2 bottomRight = texCoordAt(patch, {shown.maxX(), shown.minY()});
            renderer.drawRect(material, toWorld, shown, {topLeft, Size(bottomRight - topLeft)}, color);
        }
    };
    _sprite->forEachPatch(getContentSize(), drawPatch);
}

} // namespace engine
