/*
 * Turns shapes from a node's space into quads in world space and hands them to the pass in force.
 * The passes form a stack, with the window's at the bottom and one above it for each open texture
 * target. A texture's pass is submitted when it is popped and the window's when the frame ends, so
 * a texture painted during a frame is finished before the window's shapes that show it are drawn.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Immortal.h"
#include "engine/render/RenderPass.h"

namespace engine {
namespace {

constexpr Color4B kBackground{0, 0, 0, 255};

Vertex inWorld(const Vertex& vertex, const Affine& toWorld) {
    return {toWorld.apply(vertex.position), vertex.texCoord, vertex.color};
}

} // namespace

Renderer::Renderer() {
    _passes.push_back(std::make_unique<RenderPass>());
    // Gives the window's pass its first scissor, so that shapes may be handed over before the
    // first frame.
    beginFrame();
}

Renderer::~Renderer() = default;

void Renderer::beginFrame() {
    // Texture painting between endFrame() and this point is therefore in no frame's count.
    _stats = {};
    _passes.front()->begin({nullptr, _viewport.area, _viewport.designSize, kBackground});
}

void Renderer::endFrame() {
    submit(*_passes.front());
    _lastStats = _stats;
}

void Renderer::submit(RenderPass& pass) {
    const Batcher& batches = pass.finish();
    _stats.drawCalls += static_cast<int>(batches.getDrawCalls().size());
    for (const DrawCall& call : batches.getDrawCalls()) {
        _stats.quads += call.quadCount;
    }
    if (GraphicsDevice* device = graphicsDevice()) {
        device->draw(pass.getTarget(), batches.getVertices(), batches.getDrawCalls());
    }
    // Must follow the drawing, since the draw calls keep their textures only until the reset.
    pass.reset();
}

Image Renderer::readScreen() const {
    GraphicsDevice* device = graphicsDevice();
    return device ? device->readWindow(_viewport.windowWidth, _viewport.windowHeight) : Image{};
}

void Renderer::setGlobalZ(float z) {
    pass().setGlobalZ(z);
}

void Renderer::drawRect(const Material& material, const Affine& toWorld, const Rect& box, const Rect& texCoords,
                        Color4B color) {
    const auto corner = [&](float x, float y, float u, float v) {
        return Vertex{toWorld.apply(Vec2{x, y}), {u, v}, color};
    };
    // Bottom left, bottom right, top right, top left. The bottom corners take the largest v,
    // because texture coordinates run downwards.
    pass().add(material, {corner(box.minX(), box.minY(), texCoords.minX(), texCoords.maxY()),
                          corner(box.maxX(), box.minY(), texCoords.maxX(), texCoords.maxY()),
                          corner(box.maxX(), box.maxY(), texCoords.maxX(), texCoords.minY()),
                          corner(box.minX(), box.maxY(), texCoords.minX(), texCoords.minY())});
}

void Renderer::drawQuads(const Material& material, const Affine& toWorld, std::span<const Quad> quads) {
    for (const auto& [a, b, c, d] : quads) {
        pass().add(material, {inWorld(a, toWorld), inWorld(b, toWorld), inWorld(c, toWorld), inWorld(d, toWorld)});
    }
}

// Vertices left over after the last whole triangle are ignored: 7 of them make two triangles.
void Renderer::drawTriangles(const Material& material, const Affine& toWorld, std::span<const Vertex> vertices) {
    // A triangle is a quad with a doubled corner, so that one fixed index buffer serves everything.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const Vertex last = inWorld(vertices[i + 2], toWorld);
        pass().add(material, {inWorld(vertices[i], toWorld), inWorld(vertices[i + 1], toWorld), last, last});
    }
}

bool Renderer::isVisible(const Affine& toWorld, const Rect& box) const {
    return pass().isVisible(toWorld.apply(box));
}

void Renderer::pushScissor(const Rect& worldRect) {
    pass().pushScissor(worldRect);
}

void Renderer::popScissor() {
    pass().popScissor();
}

void Renderer::drawMasked(const std::function<void()>& drawMask, float alphaThreshold,
                          const std::function<void()>& drawContent) {
    pass().drawMasked(drawMask, alphaThreshold, drawContent);
}

void Renderer::pushTarget(Texture& target, std::optional<Color4B> clearColor) {
    // The depth rises by one at a time, so at most one pass is missing. A pass left from an
    // earlier target is used again.
    if (++_depth == _passes.size()) {
        _passes.push_back(std::make_unique<RenderPass>());
    }
    if (clearColor) {
        // Shapes are stored premultiplied, so the background they blend with has to be as well.
        clearColor = premultiplied(*clearColor);
    }
    pass().begin({&target, {0, 0, target.getPixelWidth(), target.getPixelHeight()}, target.getSize(), clearColor});
}

void Renderer::popTarget() {
    // A pop too many is ignored; the window's pass is submitted by endFrame() alone.
    if (_depth == 0) {
        return;
    }
    // Comes before the depth drops, because pass() looks up the pass by depth.
    submit(pass());
    --_depth;
}

Renderer& renderer() {
    return immortal<Renderer>();
}

} // namespace engine
