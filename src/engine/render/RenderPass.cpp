/*
 * Records the shapes drawn into one target as runs of quads that share texture, shader, blend
 * function, clipping and global z. add() culls a quad, settles how it blends and stores its
 * premultiplied corners, while runFor() extends the last run or opens a new one. Changes of
 * scissor, mask or global z only set a flag, which makes the next quad start a run. begin() has to
 * come first, since it lays down the scissor that the other methods read, and reset() comes after
 * the draw calls from finish() have been used.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool isNormal(BlendFunc blend) {
    return blend == BlendFunc::kAlphaPremultiplied || blend == BlendFunc::kAlphaNonPremultiplied;
}

bool hasAlphaEverywhere(const Quad& quad, std::uint8_t alpha) {
    return std::ranges::all_of(quad, [&](const Vertex& vertex) { return vertex.color.a == alpha; });
}

} // namespace

void RenderPass::begin(const RenderTarget& target) {
    reset();
    _target = target;
    // Keeps the texture alive until reset(), even if its owner lets go of it first.
    _targetTexture = target.texture;
    _clip = {};
    _globalZ = 0;
    _scissors.assign(1, {0, 0, target.worldSize.width, target.worldSize.height});
    applyScissor();
}

void RenderPass::reset() {
    _runs.clear();
    _vertices.clear();
    _targetTexture = nullptr;
}

void RenderPass::setGlobalZ(float z) {
    // A mask and its content must stay together, in the order in which they came.
    const bool masked = _clip.maskDepth > 0 || _clip.effect != ClipState::Effect::Paint;
    // An unchanged z must not break the current run. A z set inside a mask is dropped, not kept
    // for later.
    if (z == _globalZ || masked) {
        return;
    }
    _globalZ = z;
    _stateChanged = true;
}

bool RenderPass::isVisible(const Rect& worldBox) const {
    const Bounds box{worldBox.minX(), worldBox.minY(), worldBox.maxX(), worldBox.maxY()};
    return !box.intersection(_scissors.back()).isEmpty();
}

void RenderPass::add(const Material& material, const Quad& quad) {
    const auto [a, b, c, d] = std::array{quad[0].position, quad[1].position, quad[2].position, quad[3].position};
    // A rotated quad is judged by its upright bounding box, so it may be kept although none of it
    // shows, and its area is an upper estimate.
    const Bounds box{std::min(std::min(a.x, b.x), std::min(c.x, d.x)), std::min(std::min(a.y, b.y), std::min(c.y, d.y)),
                     std::max(std::max(a.x, b.x), std::max(c.x, d.x)),
                     std::max(std::max(a.y, b.y), std::max(c.y, d.y))};
    const Bounds seen = box.intersection(_scissors.back());
    if (seen.isEmpty()) {
        return;
    }
    const float area = (seen.right - seen.left) * (seen.top - seen.bottom);

    // The default shader counts as none, so that shapes naming it share runs with shapes that name
    // no shader.
    ShaderProgram* shader = material.shader && material.shader != shaders().getDefault() ? material.shader : nullptr;
    BlendFunc blend = material.blend;
    bool additive = false;
    // Transparent quads are not dropped while a mask is drawn, because with a threshold of 1 or
    // more their pixels count too.
    if (_clip.effect != ClipState::Effect::Paint) {
        shader = nullptr;
        blend = BlendFunc::kDisable;
    } else if (isNormal(blend) || blend == BlendFunc::kAdditive) {
        if (hasAlphaEverywhere(quad, 0)) {
            return;
        }
        additive = blend == BlendFunc::kAdditive;
        // Only a large opaque quad gives up blending. A small one keeps the common blend function,
        // so that it does not split the run it falls into.
        const bool hidesWhatIsBehind = area >= QuadRun::kLargeArea && !additive && !shader &&
                                       (!material.texture || material.texture->isOpaque()) &&
                                       hasAlphaEverywhere(quad, 255);
        blend = hidesWhatIsBehind ? BlendFunc::kDisable : BlendFunc::kAlphaPremultiplied;
    }

    QuadRun& run = runFor(material.texture, shader, blend);
    ++run.quadCount;
    run.area += area;
    for (const Vertex& vertex : quad) {
        Color4B color = vertex.color.a == 255 ? vertex.color : premultiplied(vertex.color);
        // Premultiplied blending adds the source to what is left of the background after its
        // alpha. An alpha of 0 leaves all of the background, which makes the sum additive: 50 over
        // 100 gives 150.
        if (additive) {
            color.a = 0;
        }
        _vertices.push_back({vertex.position, vertex.texCoord, color, 0});
    }
}

// Call this before the quad's corners are stored, since a new run takes its start from the vertex
// count: with 12 vertices stored it begins at quad 3. The new run is empty until add() counts the
// quad. The reference holds only until the next run is added.
QuadRun& RenderPass::runFor(Texture* texture, ShaderProgram* shader, BlendFunc blend) {
    if (!_runs.empty() && !_stateChanged) {
        QuadRun& last = _runs.back();
        if (last.texture.get() == texture && last.shader.get() == shader && last.blend == blend &&
            last.quadCount < DrawCall::kMaxQuads) {
            return last;
        }
    }
    _stateChanged = false;
    const int firstQuad = static_cast<int>(_vertices.size() / kQuadCorners);
    return _runs.emplace_back(QuadRun{texture, shader, blend, _clip, _globalZ, firstQuad, 0, 0});
}

void RenderPass::pushScissor(const Rect& worldRect) {
    const Bounds box{worldRect.minX(), worldRect.minY(), worldRect.maxX(), worldRect.maxY()};
    // Cut by the scissor below, so a nested one can only shrink the area, and inside an empty one
    // everything stays empty.
    _scissors.push_back(box.intersection(_scissors.back()));
    applyScissor();
}

void RenderPass::popScissor() {
    // The first entry is the whole target and must stay, as the other methods read the last entry
    // unchecked.
    if (_scissors.size() > 1) {
        _scissors.pop_back();
    }
    applyScissor();
}

void RenderPass::applyScissor() {
    _stateChanged = true;
    const Bounds& box = _scissors.back();
    if (box.isEmpty()) {
        // No quad gets past add() while the box is empty, so no run is recorded with this value.
        _clip.scissor = {};
        return;
    }
    const PixelRect& area = _target.area;
    const auto column = [&](float x) {
        // Edges are rounded rather than widths, so neighbouring scissors meet on the same pixel.
        // At 250 pixels for 100 points, 10 to 30 becomes 25 to 75.
        return static_cast<int>(std::lround(x / _target.worldSize.width * area.width));
    };
    const auto row = [&](float y) { return static_cast<int>(std::lround(y / _target.worldSize.height * area.height)); };
    // Rows are counted from the top in a texture and from the bottom in the window. In a target
    // 200 high at one pixel a point, a box from 20 to 50 starts at row 150 or at row 20.
    const int firstRow = _target.texture ? area.height - row(box.top) : row(box.bottom);
    _clip.scissor = {area.x + column(box.left), area.y + firstRow, column(box.right) - column(box.left),
                     row(box.top) - row(box.bottom)};
}

// Runs drawMask twice, once to add the mask and once to take it away, so it must draw the same
// shapes both times. The content is drawn one level deeper in between, and the depth ends as it
// began.
void RenderPass::drawMasked(const std::function<void()>& drawMask, float alphaThreshold,
                            const std::function<void()>& drawContent) {
    if (_clip.effect != ClipState::Effect::Paint) {
        // The stencil buffer cannot clip a mask while it is being counted.
        drawContent();
        return;
    }
    const auto enter = [&](int maskDepth, ClipState::Effect effect) {
        constexpr float kEveryPixel = -1;
        _clip.maskDepth = maskDepth;
        _clip.effect = effect;
        _clip.alphaThreshold = effect == ClipState::Effect::Paint ? 0
                               : alphaThreshold >= 1              ? kEveryPixel
                                                                  : alphaThreshold;
        _stateChanged = true;
    };
    const int depth = _clip.maskDepth;
    enter(depth, ClipState::Effect::AddMask);
    drawMask();
    enter(depth + 1, ClipState::Effect::Paint);
    drawContent();
    enter(depth + 1, ClipState::Effect::RemoveMask);
    drawMask();
    enter(depth, ClipState::Effect::Paint);
}

const Batcher& RenderPass::finish() {
    // The sort is stable so that shapes with equal z keep their painting order. Only the runs
    // move; each knows its first quad, so the vertices stay in place.
    if (!std::ranges::is_sorted(_runs, {}, &QuadRun::globalZ)) {
        std::ranges::stable_sort(_runs, {}, &QuadRun::globalZ);
    }
    _batcher.build(_runs, _vertices, _target.worldSize);
    return _batcher;
}

} // namespace engine
