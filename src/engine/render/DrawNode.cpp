/*
 * Turns lines, outlines and filled shapes into one growing list of coloured triangles, which
 * draw() hands to the renderer. Outlines come down to addStroke and its bands, fills to addFan,
 * mostly with a soft rim around it. Soft edges are strips whose alpha falls to zero, laid out
 * along the mitres that leftAt finds. Shapes keep the colour they were added with, while the
 * node's tint is applied afresh at each draw.
 */
#include "engine/render/DrawNode.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Edges fade out over this many points, which keeps slopes and curves from looking like stairs.
constexpr float kSoftEdge = 1;

// Enough for a full circle that strays less than a quarter of a point from the true one.
int segmentsFor(float radius) {
    // With n segments, a chord strays from the circle by about radius * pi^2 / (2 * n^2), which is
    // a quarter at n = pi * sqrt(2 * radius). A radius of 50 gives 31.4, hence 32 segments. Beyond
    // a radius of about 830 the cap of 128 holds, and the error grows.
    return std::clamp(static_cast<int>(std::ceil(kPi * std::sqrt(2 * std::abs(radius)))), 8, 128);
}

// Appends the `segments` + 1 points of an arc that runs counter-clockwise.
void appendArc(std::vector<Vec2>& points, Vec2 center, Vec2 radii, float fromRadians, float sweep, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float angle = fromRadians + sweep * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(center + Vec2(radii.x * std::cos(angle), radii.y * std::sin(angle)));
    }
}

std::vector<Vec2> ellipse(Vec2 center, Vec2 radii, int segments) {
    std::vector<Vec2> points;
    appendArc(points, center, radii, 0, 2 * kPi, std::max(segments, 3));
    // A full sweep ends where it began, and the repeated point would leave an edge without a
    // direction.
    points.pop_back();
    return points;
}

std::array<Vec2, 4> cornersOf(const Rect& rect) {
    return {rect.origin, {rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()}, {rect.minX(), rect.maxY()}};
}

// The direction turned a quarter counter-clockwise, so it points to the left: going along (1, 0)
// gives (0, 1).
Vec2 normalOf(Vec2 from, Vec2 to) {
    const Vec2 along = (to - from).normalized();
    return {-along.y, along.x};
}

// From a corner to the edge of a line of half-width 1 that turns there. An end of the line has one normal only.
Vec2 mitre(Vec2 normalBefore, Vec2 normalAfter) {
    // A zero normal stands for a missing neighbour, so the sum is the one normal there is.
    if (normalBefore == Vec2() || normalAfter == Vec2()) {
        return normalBefore + normalAfter;
    }
    // Keeps a hairpin from growing a spike.
    constexpr float kSharpestTurn = 0.25f;
    // For unit normals this has the length 1 / cos(half the turn), which keeps both edges at
    // distance 1. A right-angled turn from (0, 1) to (-1, 0) gives (-1, 1), about 1.41 long. The
    // floor on the divisor limits the length to about 2.83.
    return (normalBefore + normalAfter) / std::max(1 + normalBefore.dot(normalAfter), kSharpestTurn);
}

// The mitre on the left of a line, at one of its points.
Vec2 leftAt(std::span<const Vec2> points, bool closed, std::size_t i) {
    const std::size_t count = points.size();
    // Adding `count` before taking 1 away keeps the unsigned index from wrapping below zero: point
    // 0 of 4 has point 3 before it.
    return mitre(closed || i > 0 ? normalOf(points[(i + count - 1) % count], points[i]) : Vec2(),
                 closed || i + 1 < count ? normalOf(points[i], points[(i + 1) % count]) : Vec2());
}

Color4F cleared(Color4F color) {
    return {color.r, color.g, color.b, 0};
}

} // namespace

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4F color) {
    drawPolyline(std::array{from, to}, false, color);
}

void DrawNode::drawPolyline(std::span<const Vec2> points, bool closed, Color4F color) {
    addStroke(points, closed, _lineWidth, color);
}

void DrawNode::drawRect(const Rect& rect, Color4F color) {
    drawPolyline(cornersOf(rect), true, color);
}

void DrawNode::drawCircle(Vec2 center, float radius, int segments, Color4F color, Vec2 scale) {
    drawPolyline(ellipse(center, scale * radius, segments), true, color);
}

void DrawNode::drawDot(Vec2 center, float radius, Color4F color) {
    drawSolidCircle(center, radius, segmentsFor(radius), color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    const float heading = std::atan2(to.y - from.y, to.x - from.x);
    // Each end is half a circle and needs half the segments. The first arc goes round `to` from
    // its right side to its left, the second round `from` from left to right, so the outline is
    // counter-clockwise and its straight sides arise where the arcs meet.
    const int segments = segmentsFor(radius) / 2;
    std::vector<Vec2> outline;
    appendArc(outline, to, {radius, radius}, heading - kPi / 2, kPi, segments);
    appendArc(outline, from, {radius, radius}, heading + kPi / 2, kPi, segments);
    addSoftFan(outline, color);
}

void DrawNode::drawSolidRect(const Rect& rect, Color4F color) {
    // Has no soft rim, so it covers exactly the rectangle, whereas the soft shapes reach half a
    // point beyond their outline.
    addFan(cornersOf(rect), color);
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, int segments, Color4F color, Vec2 scale) {
    addSoftFan(ellipse(center, scale * radius, segments), color);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F borderColor) {
    addSoftFan(points, fill);
    if (borderWidth > 0) {
        // Added after the fill so that it lies on top. It is centred on the outline and covers the
        // fill's soft rim when it is wide enough.
        addStroke(points, true, borderWidth, borderColor);
    }
}

void DrawNode::addFan(std::span<const Vec2> points, Color4F color) {
    // Gives n - 2 triangles around the first point, and none for fewer than three points.
    for (std::size_t i = 2; i < points.size(); ++i) {
        for (const Vec2 corner : {points[0], points[i - 1], points[i]}) {
            _triangles.push_back({corner, Vec2(), color.toBytes()});
        }
    }
}

void DrawNode::addSoftFan(std::span<const Vec2> points, Color4F color) {
    float area = 0;
    for (std::size_t i = 2; i < points.size(); ++i) {
        // Sums to twice the signed area, positive when the points run counter-clockwise. The unit
        // square from (0, 0) by way of (1, 0) gives 1 + 1 = 2.
        area += (points[i - 1] - points[0]).cross(points[i] - points[0]);
    }
    // Without an area there is no inside to shrink towards. Fewer than three points end here as
    // well.
    if (area == 0) {
        return;
    }
    // The left side is the inside of a counter-clockwise shape, and a clockwise one needs the
    // opposite sign. The solid core ends half a point inside the outline and the rim fades out
    // half a point outside, so the outline itself lies midway through the fade.
    const float inward = std::copysign(kSoftEdge / 2, area);
    std::vector<Vec2> core;
    for (std::size_t i = 0; i < points.size(); ++i) {
        core.push_back(points[i] + leftAt(points, true, i) * inward);
    }
    addFan(core, color);
    addBand(points, true, {inward, color}, {-inward, cleared(color)});
}

void DrawNode::addStroke(std::span<const Vec2> points, bool closed, float width, Color4F color) {
    // A hairline is drawn fainter in place of thinner.
    color.a *= std::min(1.f, width / kSoftEdge);
    // Half the width of the solid middle. A width of 2 gives 0.5: solid from -0.5 to 0.5, with a
    // fade of one point on either side. At a width of 1 or less it is 0, and the two fades meet at
    // the line.
    const float core = std::max(0.f, width - kSoftEdge) / 2;
    addBand(points, closed, {-core - kSoftEdge, cleared(color)}, {-core, color});
    addBand(points, closed, {-core, color}, {core, color});
    addBand(points, closed, {core, color}, {core + kSoftEdge, cleared(color)});
}

void DrawNode::addBand(std::span<const Vec2> points, bool closed, BandEdge first, BandEdge second) {
    const std::size_t count = points.size();
    if (count < 2) {
        return;
    }
    const auto across = [&](std::size_t i) {
        const Vec2 left = leftAt(points, closed, i);
        return std::pair(Vertex{points[i] + left * first.offset, Vec2(), first.color.toBytes()},
                         Vertex{points[i] + left * second.offset, Vec2(), second.color.toBytes()});
    };
    auto from = across(0);
    // A closed line takes one more step, in which `i` equals `count` and wraps to point 0. Four
    // points thus give four strips when closed and three when open.
    for (std::size_t i = 1; i < (closed ? count + 1 : count); ++i) {
        const auto to = across(i % count);
        _triangles.insert(_triangles.end(), {from.first, to.first, to.second, from.first, to.second, from.second});
        from = to;
    }
}

void DrawNode::draw(Renderer& renderer, const Affine& toWorld) {
    const Material material{nullptr, _blend, getShaderProgram()};
    const Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    // The default tint changes nothing, so the stored triangles can go out without a copy.
    if (tint == Color4B()) {
        renderer.drawTriangles(material, toWorld, _triangles);
        return;
    }
    // Tinting happens on a copy, because multiplying the stored colours in place would compound
    // with every draw.
    std::vector<Vertex> tinted = _triangles;
    for (Vertex& vertex : tinted) {
        vertex.color = {vertex.color.rgb() * tint.rgb(), modulate(vertex.color.a, tint.a)};
    }
    renderer.drawTriangles(material, toWorld, tinted);
}

} // namespace engine
