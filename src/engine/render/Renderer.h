#pragma once

#include "engine/base/Affine.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Viewport.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Image;
class RenderPass;
class ShaderProgram;
class Texture;

// A corner of something to draw. The colour is not premultiplied; the renderer sees to that.
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// Four corners, in order round the edge.
using Quad = std::array<Vertex, 4>;

// What something is drawn with. No texture means plain colour; no shader means the default one.
struct Material {
    Texture* texture = nullptr;
    BlendFunc blend = BlendFunc::kAlphaPremultiplied;
    ShaderProgram* shader = nullptr;
};

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
};

// All drawing goes through here. Nodes hand it shapes in painting order; it drops those that cannot be seen and sends
// the rest to the graphics device when the frame ends, in few draw calls (see Batcher). Normal and additive shapes
// share a call; shapes that differ in shader, clipping or any other blend function do not. With no device it does all
// the same work and draws nothing.
class Renderer final {
public:
    Renderer();
    ~Renderer();

    void setViewport(const Viewport& viewport) { _viewport = viewport; }
    const Viewport& getViewport() const { return _viewport; }
    // How many pixels a design point covers in the window: the size at which text is crisp.
    float getPixelsPerPoint() const { return _viewport.getPixelsPerPoint(); }

    // A frame starts black.
    void beginFrame();
    void endFrame();
    // Of the last finished frame, render textures included.
    const RenderStats& getStats() const { return _lastStats; }
    // The whole window as the last frame left it; call it before the buffers are swapped. Empty with no device.
    Image readScreen() const;

    // Shapes with a higher global z cover those with a lower one, whatever the order in which they came.
    void setGlobalZ(float z);

    // `box` is in the node's space, y up; `texCoords` has its origin at the top left.
    void drawRect(const Material& material, const Affine& toWorld, const Rect& box, const Rect& texCoords,
                  Color4B color);
    void drawQuads(const Material& material, const Affine& toWorld, std::span<const Quad> quads);
    // Three vertices for each triangle.
    void drawTriangles(const Material& material, const Affine& toWorld, std::span<const Vertex> vertices);

    // False when all of `box` is off screen or clipped away: a cheap way out for a node with many quads.
    bool isVisible(const Affine& toWorld, const Rect& box) const;

    // Clips to a rectangle in world space, within any scissor that is already in force.
    void pushScissor(const Rect& worldRect);
    void popScissor();

    // Shows what `drawContent` draws only where `drawMask` draws something whose alpha is above the threshold; with a
    // threshold of 1 or more, wherever it draws at all. Masks nest. Global z does not apply inside one.
    void drawMasked(const std::function<void()>& drawMask, float alphaThreshold,
                    const std::function<void()>& drawContent);

    // Draws into a texture until popTarget(), which paints it at once; this works outside a frame too. World space is
    // then the texture's own, in points from its bottom left, and the clipping outside does not apply. The texture may
    // be drawn into itself.
    void pushTarget(Texture& target, std::optional<Color4B> clearColor);
    void popTarget();

private:
    RenderPass& pass() const { return *_passes[_depth]; }
    void submit(RenderPass& pass);

    Viewport _viewport;
    // The window's pass, then one for each open target. Those beyond _depth are kept for their buffers.
    std::vector<std::unique_ptr<RenderPass>> _passes;
    std::size_t _depth = 0;
    RenderStats _stats;
    RenderStats _lastStats;
};

Renderer& renderer();

} // namespace engine
