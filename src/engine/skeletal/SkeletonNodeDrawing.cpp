/*
 * Turns the current pose into quads, bounding boxes and debug lines. Apart from the bone lines,
 * everything walks the pose's draw order, whose entries are slot indices, asks getPicture() what
 * the slot shows, and carries the corners from the bone's space to the node's by _boneToNode. Only
 * the drawing goes on from there to the world, so the boxes do not depend on where the node
 * stands. Nothing here changes the pose or the bone transforms; they must already agree with each
 * other.
 */
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/skeletal/SkeletonNode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr Color4B kBoneColor{255, 64, 64, 255};
constexpr Color4B kJointColor{64, 255, 64, 255};
constexpr Color4B kSlotColor{64, 128, 255, 255};

// Normal leaves the switch for the return below it, which also gives any value outside the
// enumeration a usable blend.
BlendFunc toBlendFunc(Rig::Slot::Blend blend) {
    switch (blend) {
    case Rig::Slot::Blend::Additive: return BlendFunc::kAdditive;
    case Rig::Slot::Blend::Multiply: return BlendFunc::kMultiply;
    case Rig::Slot::Blend::Screen: return BlendFunc::kScreen;
    case Rig::Slot::Blend::Normal: break;
    }
    return BlendFunc::kAlphaPremultiplied;
}

// Builds a segment as a rectangle, pushing both ends half the width to either side. From (0, 0) to
// (10, 0) with width 2, side is (0, 1) and the corners are (0, -1), (10, -1), (10, 1) and (0, 1).
Quad line(Vec2 from, Vec2 to, float width, Color4B color) {
    const Vec2 along = (to - from).normalized();
    const Vec2 side = Vec2{-along.y, along.x} * (width / 2);
    return {{{from - side, {}, color}, {to - side, {}, color}, {to + side, {}, color}, {from + side, {}, color}}};
}

// The corners, in the picture's own space, of what is solid of it; the whole picture when its texture does not tell,
// none when nothing of it is solid.
std::optional<std::array<Vec2, 4>> findSolidCorners(const Rig::Picture& picture) {
    if (!picture.texture || !picture.texture->getSolidMask().measures()) {
        return picture.corners;
    }
    // Texture coordinates are fractions of the page, while the mask is asked in the units of the
    // page's size.
    const Size page = picture.texture->getSize();
    std::array<Vec2, 4> onPage;
    for (std::size_t i = 0; i < onPage.size(); ++i) {
        onPage[i] = {picture.texCoords[i].x * page.width, picture.texCoords[i].y * page.height};
    }
    // The picture may lie turned or mirrored on the page, so no corner can be taken for the top
    // left one; the extremes of all four give the upright box.
    const auto [left, right] = std::ranges::minmax({onPage[0].x, onPage[1].x, onPage[2].x, onPage[3].x});
    const auto [top, bottom] = std::ranges::minmax({onPage[0].y, onPage[1].y, onPage[2].y, onPage[3].y});
    const std::optional<Rect> solid =
        picture.texture->getSolidMask().findSolidBox(Rect(left, top, right - left, bottom - top));
    if (!solid) {
        return std::nullopt;
    }
    // The page runs from the first corner along two sides of the picture; back from the page to those sides.
    const Vec2 alongU = onPage[1] - onPage[0];
    // Corners 1 and 3 are the neighbours of corner 0, so these two sides span the picture. Any
    // page point is corner 0 + u * alongU + v * alongV, and the loop solves that for u and v by
    // Cramer's rule.
    const Vec2 alongV = onPage[3] - onPage[0];
    const float determinant = alongU.x * alongV.y - alongU.y * alongV.x;
    // The sides are parallel or have no length, so dividing by the determinant would give no
    // usable u and v; the whole picture stands in.
    if (std::abs(determinant) < 1e-6f) {
        return picture.corners;
    }
    // The limits start inside out, so the first point sets all four of them.
    float lowU = 1, highU = 0, lowV = 1, highV = 0;
    for (const Vec2 point : {Vec2(solid->minX(), solid->minY()), Vec2(solid->maxX(), solid->minY()),
                             Vec2(solid->maxX(), solid->maxY()), Vec2(solid->minX(), solid->maxY())}) {
        const Vec2 from = point - onPage[0];
        // For a picture turned on its page, with corner 0 at (10, 50), alongU (0, -40) and alongV
        // (20, 0), the determinant is 800. The point (15, 40) is (5, -10) from the corner, giving
        // u = 200 / 800 = 0.25 and v = 200 / 800 = 0.25. The clamp keeps a solid box that reaches
        // past the picture from enlarging it.
        const float u = std::clamp((from.x * alongV.y - from.y * alongV.x) / determinant, 0.f, 1.f);
        const float v = std::clamp((alongU.x * from.y - alongU.y * from.x) / determinant, 0.f, 1.f);
        lowU = std::min(lowU, u);
        highU = std::max(highU, u);
        lowV = std::min(lowV, v);
        highV = std::max(highV, v);
    }
    const Vec2 sideU = picture.corners[1] - picture.corners[0];
    const Vec2 sideV = picture.corners[3] - picture.corners[0];
    // The same fractions are laid along the sides of the picture in its own space, which undoes
    // whatever turn or scale it has on the page.
    const auto at = [&](float u, float v) { return picture.corners[0] + sideU * u + sideV * v; };
    return std::array{at(lowU, lowV), at(highU, lowV), at(highU, highV), at(lowU, highV)};
}

} // namespace

void SkeletonNode::draw(Renderer& renderer, const Affine& toWorld) {
    for (const int index : _pose.drawOrder) {
        const Rig::Picture* picture = getPicture(index);
        const Color4B own = _pose.slots[index].color.toBytes();
        // The slot's colour is tinted by the node's, and the two opacities are combined, so fading
        // the node fades each slot in proportion.
        const Color4B color(own.rgb() * getDisplayedColor(), modulate(own.a, getDisplayedOpacity()));
        if (!picture || color.a == 0)
            continue;

        Quad quad;
        for (std::size_t i = 0; i < quad.size(); ++i)
            quad[i] = {picture->corners[i], picture->texCoords[i], color};
        const Rig::Slot& slot = _rig->getSlots()[index];
        // The corners are still in the bone's space, so the bone's transform has to apply first
        // and toWorld after it.
        renderer.drawQuads({picture->texture, toBlendFunc(slot.blend), getShaderProgram()},
                           toWorld * _boneToNode[slot.bone], {&quad, 1});
    }
    // Comes after the pictures so that the lines lie on top of them.
    if (_showsBones || _showsSlots)
        drawDebugLines(renderer, toWorld);
}

Rect SkeletonNode::getPictureBox() const {
    bool any = false;
    Vec2 low, high;
    for (const int index : _pose.drawOrder) {
        const Rig::Picture* picture = getPicture(index);
        // Only the slot's own alpha counts, not the node's opacity, so the box stays the same
        // while the whole node fades.
        if (!picture || _pose.slots[index].color.a <= 0)
            continue;
        const Affine& toNode = _boneToNode[_rig->getSlots()[index].bone];
        for (const Vec2 corner : picture->corners) {
            const Vec2 point = toNode.apply(corner);
            // The first point replaces the limits instead of being compared with them; otherwise
            // the node's origin would always be inside the box.
            low = any ? Vec2{std::min(low.x, point.x), std::min(low.y, point.y)} : point;
            high = any ? Vec2{std::max(high.x, point.x), std::max(high.y, point.y)} : point;
            any = true;
        }
    }
    return any ? Rect(low, Size(high.x - low.x, high.y - low.y)) : Rect();
}

Rect SkeletonNode::getSolidPictureBox() const {
    Rect box;
    for (const int index : _pose.drawOrder) {
        const Rig::Picture* picture = getPicture(index);
        const std::optional<std::array<Vec2, 4>> corners =
            picture && _pose.slots[index].color.a > 0 ? findSolidCorners(*picture) : std::nullopt;
        if (!corners) {
            continue;
        }
        const Affine& toNode = _boneToNode[_rig->getSlots()[index].bone];
        // Each picture gets its own upright box after the transform, as a turned bone makes the
        // solid corners slant; the boxes are then united.
        Vec2 low = toNode.apply((*corners)[0]);
        Vec2 high = low;
        for (const Vec2 corner : *corners) {
            const Vec2 point = toNode.apply(corner);
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        box = box.unite(Rect(low, Size(high.x - low.x, high.y - low.y)));
    }
    return box;
}

const Rig::Picture* SkeletonNode::getPicture(int slot) const {
    // The attachment comes from the pose and not from the rig's setup, so clips and
    // setAttachment() decide what is found. The result may be null, which callers must check.
    return _rig->findPicture(_skin, slot, _pose.slots[slot].attachment);
}

void SkeletonNode::drawDebugLines(Renderer& renderer, const Affine& toWorld) const {
    std::vector<Quad> lines;
    for (const int slot : _pose.drawOrder) {
        const Rig::Picture* picture = _showsSlots ? getPicture(slot) : nullptr;
        if (!picture)
            continue;
        const Affine& toNode = _boneToNode[_rig->getSlots()[slot].bone];
        // Starting from the last corner closes the outline: each corner is joined to the one
        // before it, so four corners give four lines. The slot's alpha is not looked at, so
        // faded-out pictures are framed too.
        Vec2 previous = picture->corners.back();
        for (const Vec2 corner : picture->corners)
            lines.push_back(line(toNode.apply(std::exchange(previous, corner)), toNode.apply(corner), 1, kSlotColor));
    }
    for (std::size_t bone = 0; _showsBones && bone < _boneToNode.size(); ++bone) {
        const Vec2 joint = _boneToNode[bone].apply(Vec2());
        // A bone lies along the x axis of its own space, from the origin to its length.
        const Vec2 tip = _boneToNode[bone].apply(Vec2{_rig->getBones()[bone].length, 0});
        lines.push_back(line(joint, tip, 2, kBoneColor));
        // A segment 4 long and 4 wide makes a square centred on the joint, drawn after its bone so
        // that it covers the end.
        lines.push_back(line(joint - Vec2{2, 0}, joint + Vec2{2, 0}, 4, kJointColor));
    }
    // The points are already in the node's space, so toWorld alone is applied, and widths are in
    // the node's units.
    renderer.drawQuads({}, toWorld, lines);
}

} // namespace engine
