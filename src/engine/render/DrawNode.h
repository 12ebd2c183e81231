#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <span>
#include <vector>

namespace engine {

// A node that keeps plain-coloured shapes, and shows them until it is cleared. The node's colour and opacity tint them.
class DrawNode : public Node {
public:
    ENGINE_CREATE(DrawNode)

    void clear() { _triangles.clear(); }

    // The width of lines and outlines that are drawn from now on.
    void setLineWidth(float width) { _lineWidth = width; }
    float getLineWidth() const { return _lineWidth; }

    void drawLine(Vec2 from, Vec2 to, Color4F color);
    void drawPolyline(std::span<const Vec2> points, bool closed, Color4F color);
    void drawRect(const Rect& rect, Color4F color);
    // `scale` flattens the circle to an ellipse.
    void drawCircle(Vec2 center, float radius, int segments, Color4F color, Vec2 scale = {1, 1});

    void drawDot(Vec2 center, float radius, Color4F color);
    // A thick line with rounded ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void drawSolidRect(const Rect& rect, Color4F color);
    void drawSolidCircle(Vec2 center, float radius, int segments, Color4F color, Vec2 scale = {1, 1});
    // Filled as a fan, so the first point must see all the others: a convex shape, or a sector from its centre.
    void drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth = 0, Color4F borderColor = {});

    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    // One side of a strip that follows a line, at a distance to the left of it.
    struct BandEdge {
        float offset;
        Color4F color;
    };

    void addFan(std::span<const Vec2> points, Color4F color);
    void addSoftFan(std::span<const Vec2> points, Color4F color);
    void addBand(std::span<const Vec2> points, bool closed, BandEdge first, BandEdge second);
    void addStroke(std::span<const Vec2> points, bool closed, float width, Color4F color);

    std::vector<Vertex> _triangles;
    float _lineWidth = 2;
    BlendFunc _blend = BlendFunc::kAlphaPremultiplied;
};

} // namespace engine
