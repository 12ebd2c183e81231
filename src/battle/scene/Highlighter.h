#pragma once

#include "zb/nodes/NodeExt_.h"

#include <string>
#include <vector>

namespace engine {
class DrawNode;
class RenderTexture;
} // namespace engine

// The soft glow over the battle map that shows where a card can be played. Shapes are painted into one picture, which
// is shown half transparent and blurred; they add up until the next clear().
class Highlighter final : public NodeExt_ {
public:
    // What the battle paints with.
    static constexpr engine::Color4F kNothing{0, 0, 0, 0};
    // Where a card cannot go the map is dimmed in the kit's ink, not tinted, so that it stays readable and the glowing
    // places stand out against it. Shown at the node's half opacity, it darkens by a little over a third.
    static constexpr engine::Color4F kForbidden{0x1D / 255.f, 0x22 / 255.f, 0x33 / 255.f, 0.75f};
    static constexpr engine::Color4F kCardGreen{0, 0.7f, 0, 1};
    static constexpr engine::Color4F kRouteGreen{0, 0.8f, 0, 1};
    static constexpr engine::Color4F kDrawnRoute{1, 1, 0, 1};
    static constexpr float kRoadRadius = 30;

    ENGINE_CREATE(Highlighter)
    Highlighter();
    ~Highlighter() override;

    bool init() override;
    void onEnter() override;

    // How many map points one point of the picture covers. It takes effect on entering the scene.
    void setScaleFactor(float factor);

    void clear(engine::Color4F color);
    void highRoute(const std::vector<engine::Vec2>& points, float radius, engine::Color4F color);
    // These two lie on the ground, and are flattened like it. Angles are degrees, clockwise.
    void highPoints(const std::vector<engine::Vec2>& points, float radius, engine::Color4F color);
    void highSector(engine::Vec2 center, float radius, float angle, float sector, engine::Color4F color);

private:
    void buildRenderer();
    void drawContent(engine::DrawNode& shapes);

    float _scaleFactor = 4;
    bool _needsRebuild = false;
    IntrusivePtr<engine::RenderTexture> _renderer;
};
