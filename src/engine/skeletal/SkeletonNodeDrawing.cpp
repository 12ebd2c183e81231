#include "engine/render/Renderer.h"
#include "engine/skeletal/SkeletonNode.h"

#include <algorithm>

namespace engine {
namespace {

constexpr Color4B kBoneColor{255, 64, 64, 255};
constexpr Color4B kJointColor{64, 255, 64, 255};
constexpr Color4B kSlotColor{64, 128, 255, 255};

BlendFunc toBlendFunc(Rig::Slot::Blend blend) {
    switch (blend) {
    case Rig::Slot::Blend::Additive: return BlendFunc::kAdditive;
    case Rig::Slot::Blend::Multiply: return BlendFunc::kMultiply;
    case Rig::Slot::Blend::Screen: return BlendFunc::kScreen;
    case Rig::Slot::Blend::Normal: break;
    }
    return BlendFunc::kAlphaPremultiplied;
}

Quad line(Vec2 from, Vec2 to, float width, Color4B color) {
    const Vec2 along = (to - from).normalized();
    const Vec2 side = Vec2{-along.y, along.x} * (width / 2);
    return {{{from - side, {}, color}, {to - side, {}, color}, {to + side, {}, color}, {from + side, {}, color}}};
}

} // namespace

void SkeletonNode::draw(Renderer& renderer, const Affine& toWorld) {
    for (const int index : _pose.drawOrder) {
        const Rig::Picture* picture = getPicture(index);
        const Color4B own = _pose.slots[index].color.toBytes();
        const Color4B color(own.rgb() * getDisplayedColor(), modulate(own.a, getDisplayedOpacity()));
        if (!picture || color.a == 0)
            continue;

        Quad quad;
        for (std::size_t i = 0; i < quad.size(); ++i)
            quad[i] = {picture->corners[i], picture->texCoords[i], color};
        const Rig::Slot& slot = _rig->getSlots()[index];
        renderer.drawQuads({picture->texture, toBlendFunc(slot.blend), getShaderProgram()},
                           toWorld * _boneToNode[slot.bone], {&quad, 1});
    }
    if (_showsBones || _showsSlots)
        drawDebugLines(renderer, toWorld);
}

Rect SkeletonNode::getPictureBox() const {
    bool any = false;
    Vec2 low, high;
    for (const int index : _pose.drawOrder) {
        const Rig::Picture* picture = getPicture(index);
        if (!picture || _pose.slots[index].color.a <= 0)
            continue;
        const Affine& toNode = _boneToNode[_rig->getSlots()[index].bone];
        for (const Vec2 corner : picture->corners) {
            const Vec2 point = toNode.apply(corner);
            low = any ? Vec2{std::min(low.x, point.x), std::min(low.y, point.y)} : point;
            high = any ? Vec2{std::max(high.x, point.x), std::max(high.y, point.y)} : point;
            any = true;
        }
    }
    return any ? Rect(low, Size(high.x - low.x, high.y - low.y)) : Rect();
}

const Rig::Picture* SkeletonNode::getPicture(int slot) const {
    return _rig->findPicture(_skin, slot, _pose.slots[slot].attachment);
}

void SkeletonNode::drawDebugLines(Renderer& renderer, const Affine& toWorld) const {
    std::vector<Quad> lines;
    for (const int slot : _pose.drawOrder) {
        const Rig::Picture* picture = _showsSlots ? getPicture(slot) : nullptr;
        if (!picture)
            continue;
        const Affine& toNode = _boneToNode[_rig->getSlots()[slot].bone];
        Vec2 previous = picture->corners.back();
        for (const Vec2 corner : picture->corners)
            lines.push_back(line(toNode.apply(std::exchange(previous, corner)), toNode.apply(corner), 1, kSlotColor));
    }
    for (std::size_t bone = 0; _showsBones && bone < _boneToNode.size(); ++bone) {
        const Vec2 joint = _boneToNode[bone].apply(Vec2());
        const Vec2 tip = _boneToNode[bone].apply(Vec2{_rig->getBones()[bone].length, 0});
        lines.push_back(line(joint, tip, 2, kBoneColor));
        lines.push_back(line(joint - Vec2{2, 0}, joint + Vec2{2, 0}, 4, kJointColor));
    }
    renderer.drawQuads({}, toWorld, lines);
}

} // namespace engine
