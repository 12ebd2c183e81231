/*
 * Paints routes, discs and sectors, given in map points, into a reduced texture that is scaled
 * back up over the area. The shape methods each fill a temporary DrawNode and pass it to
 * drawContent(), which creates the texture if there is none and paints over what is already there.
 */
#include "battle/scene/Highlighter.h"

#include "battle/board/Routes.h"
#include "engine/render/DrawNode.h"
#include "engine/render/RenderTexture.h"
#include "zb/xml/Properties.h"

#include <cmath>
#include <numbers>

namespace {

constexpr engine::Size kArea{1366, 768};
constexpr const char* kShader = "shaders/bloor";
constexpr std::uint8_t kOpacity = 128;
constexpr int kCircleSegments = 36;
constexpr int kSectorSegments = 16;
constexpr float kSectorBorder = 2;

} // namespace

Highlighter::Highlighter() = default;
Highlighter::~Highlighter() = default;

bool Highlighter::init() {
    setOpacity(kOpacity);
    return NodeExt_::init();
}

void Highlighter::onEnter() {
    if (_needsRebuild) {
        buildRenderer();
    }
    NodeExt_::onEnter();
    // Passes the node's opacity down to the picture, which would otherwise show at full strength.
    setCascadeOpacityEnabled(true);
}

void Highlighter::setScaleFactor(float factor) {
    _scaleFactor = factor;
    _needsRebuild = true;
}

// The factor must not be zero. With 4 the texture is 341 by 192, as the half of 341.5 is cut off.
// What was painted before is lost.
void Highlighter::buildRenderer() {
    removeChild(_renderer);
    _renderer = engine::RenderTexture::create(static_cast<int>(kArea.width / _scaleFactor),
                                              static_cast<int>(kArea.height / _scaleFactor));
    _renderer->setPosition(kArea.center());
    _renderer->setScale(_scaleFactor);
    addChild(_renderer, 0, "renderer");
    xmlLoader::setProperty(_renderer->getSprite(), xmlLoader::kShaderProgram, kShader);
    _needsRebuild = false;
}

void Highlighter::clear(engine::Color4F color) {
    if (_renderer) {
        _renderer->clear(color);
    }
}

void Highlighter::drawContent(engine::DrawNode& shapes) {
    if (!_renderer) {
        buildRenderer();
    }
    // Map points become texture points: with a factor of 4, x 800 is drawn at 200.
    shapes.setScale(1 / _scaleFactor);
    shapes.visit(_renderer->begin(), engine::Affine());
    _renderer->end();
}

void Highlighter::highRoute(const std::vector<engine::Vec2>& points, float radius, engine::Color4F color) {
    const auto shapes = engine::DrawNode::create();
    // A route of fewer than two points draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        shapes->drawSegment(points[i - 1], points[i], radius, color);
    }
    drawContent(*shapes);
}

void Highlighter::highPoints(const std::vector<engine::Vec2>& points, float radius, engine::Color4F color) {
    const auto shapes = engine::DrawNode::create();
    for (const engine::Vec2 point : points) {
        shapes->drawSolidCircle(point, radius, kCircleSegments, color, {1, 1 / getIsometricRatioY()});
    }
    drawContent(*shapes);
}

void Highlighter::highSector(engine::Vec2 center, float radius, float angle, float sector, engine::Color4F color) {
    std::vector<engine::Vec2> outline{center};
    for (int i = 0; i <= kSectorSegments; ++i) {
        // Seventeen points, both ends included: angle 90 with sector 60 runs from 60 to 120
        // degrees. The negated sine makes angles clockwise where y grows upwards.
        const double radians = (angle - sector / 2 + i * sector / kSectorSegments) * std::numbers::pi / 180;
        outline.push_back(center +
                          engine::Vec2(static_cast<float>(radius * std::cos(radians)),
                                       static_cast<float>(-radius * std::sin(radians) / getIsometricRatioY())));
    }
    const auto shapes = engine::DrawNode::create();
    shapes->drawPolygon(outline, color, kSectorBorder, color);
    drawContent(*shapes);
}
