/*
 * Maps attribute names to what they do to a node, through one ordered table. Reading and setting
 * are separate steps: the text is parsed at once, so its faults reach the SceneFile while it is
 * open, and the returned setter holds only the parsed value and can run later, and more than once,
 * as timeline switches do. A name's index in the table is also its rank, by which callers sort
 * attributes before setting them, so moving an entry changes behaviour.
 */
#include "engine/editor/SceneProperties.h"

#include "engine/base/Diagnostics.h"
#include "engine/editor/EditorScenes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/skeletal/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Attribute = pugi::xml_attribute;
// Answers false when the node is of the wrong kind.
using Setter = std::function<bool(Node&)>;

// `read` parses the attribute straight away and returns the setter that carries the value.
struct Property {
    std::string_view name;
    std::function<Setter(SceneFile&, Attribute)> read;
};

// Calls `apply` on the node as the first of the kinds that it is.
template <typename... Kinds, typename Apply>
bool applyAs(Node& node, Apply apply) {
    const auto attempt = [&](auto* cast) {
        if (cast)
            apply(*cast);
        return cast != nullptr;
    };
    // The fold stops at the first cast that succeeds, so the order of the kinds matters if a node
    // is several of them. When none fits, the answer is false and `apply` is not called.
    return (attempt(dynamic_cast<Kinds*>(&node)) || ...);
}

// A property of nodes of the given kinds: parse(file, attribute) gives a value, which apply(node, value) sets.
template <typename... Kinds, typename Parse, typename Apply>
Property property(std::string_view name, Parse parse, Apply apply) {
    return {name, [=](SceneFile& file, Attribute attribute) -> Setter {
                // The value is parsed here, in the capture, and not when the setter runs, so the
                // setter keeps no hold on the file or the attribute.
                return [apply, value = std::invoke(parse, file, attribute)](Node& node) {
                    return applyAs<Kinds...>(node, [&](auto& cast) { std::invoke(apply, cast, value); });
                };
            }};
}

std::string text(SceneFile&, Attribute attribute) {
    return attribute.value();
}

// Converting a float that is out of range for int is undefined, hence the clamp first: 5000000000
// becomes 1000000000. Fractions are cut off, so 2.7 gives 2.
int integer(SceneFile& file, Attribute attribute) {
    constexpr float kLargest = 1e9f;
    return static_cast<int>(std::clamp(file.toNumber(attribute), -kLargest, kLargest));
}

BlendFunc blend(SceneFile& file, Attribute attribute) {
    const BlendFunc functions[] = {BlendFunc::kAlphaPremultiplied, BlendFunc::kAdditive, BlendFunc::kMultiply,
                                   BlendFunc::kScreen};
    // The words stand in the same order as the array above; a new blend mode needs its place in
    // both.
    return functions[file.toChoice(attribute, {"normal", "additive", "multiply", "screen"})];
}

TextHAlignment horizontal(SceneFile& file, Attribute attribute) {
    // The index is cast as it is, so the words must follow the order of the enum's values. The
    // same goes for the vertical alignment below.
    return static_cast<TextHAlignment>(file.toChoice(attribute, {"left", "center", "right"}));
}

TextVAlignment vertical(SceneFile& file, Attribute attribute) {
    return static_cast<TextVAlignment>(file.toChoice(attribute, {"top", "center", "bottom"}));
}

struct Insets {
    float left, top, right, bottom;

    // Turns distances from the edges into the rectangle between them: 10, 20, 10, 20 on a frame of
    // 100 by 80 gives a centre at 10, 20 that is 80 by 40. The frame must therefore be set
    // already, which is why "image" ranks before "slice".
    Rect getCenterOf(const Sprite& sprite) const {
        const Size size = sprite.getSpriteFrame() ? sprite.getSpriteFrame()->getOriginalSize() : Size();
        return {left, top, size.width - left - right, size.height - top - bottom};
    }
};

Insets insets(SceneFile& file, Attribute attribute) {
    const std::vector<float> sides = file.toNumbers(attribute, 4);
    return {sides[0], sides[1], sides[2], sides[3]};
}

// Joins several lambdas into one callable, so that a property of two kinds can treat each in its
// own way; the type of the cast node picks the overload.
template <typename... Functions>
struct Overloaded : Functions... {
    using Functions::operator()...;
};
template <typename... Functions>
Overloaded(Functions...) -> Overloaded<Functions...>;

// Plays a skeleton's clip or an included scene's animation.
Property playback(std::string_view name, bool loop) {
    return {name, [loop](SceneFile&, Attribute attribute) -> Setter {
                return [loop, animation = std::string(attribute.value())](Node& node) {
                    // An included scene's timeline is tried first, and a skeleton's clip only if
                    // the node runs no such timeline.
                    if (auto* timeline = dynamic_cast<Timeline*>(node.getActionByTag(kIncludedTimelineTag))) {
                        timeline->play(animation, loop);
                        // The node was of the right kind, even if it has no animation of that
                        // name: Timeline::play reports that itself.
                        return true;
                    }
                    return applyAs<SkeletonNode>(node, [&](auto& figure) { figure.play(0, animation, loop); });
                };
            }};
}

// In the order in which they are set.
const std::vector<Property>& properties() {
    using ui::Button;
    using Text = const std::string&;
    // property() calls these through std::invoke, which takes a member function with the file as
    // its object just as it takes the free functions above.
    constexpr auto number = &SceneFile::toNumber;
    constexpr auto flag = &SceneFile::toBool;
    constexpr auto pair = &SceneFile::toPair;
    constexpr auto color = &SceneFile::toColor;
    constexpr auto measure = &SceneFile::toMeasure;

    // Some entries rely on earlier ones. "outline" and "shadow" paint in black, and the colour
    // entries after them keep the width or offset just set; the other way round the colour would
    // be lost. "thenLoop" queues behind the clip that "play" started, and "size" comes after
    // "image" so that it has the last word.
    static const std::vector<Property> table = {
        property<Sprite, Button>("image", text,
                                 Overloaded{[](Sprite& sprite, Text image) { sprite.setImage(image); },
                                            [](Button& button, Text image) { button.loadTextureNormal(image); }}),
        property<Button>("pressedImage", text, &Button::loadTexturePressed),
        property<Button>("disabledImage", text, &Button::loadTextureDisabled),
        property<Sprite, Button>(
            "slice", insets,
            Overloaded{
                [](Sprite& sprite, Insets by) { sprite.setCenterRect(by.getCenterOf(sprite)); },
                [](Button& button, Insets by) { button.setCapInsets(by.getCenterOf(*button.getNormalSprite())); }}),
        property<Sprite>("blend", blend, &Sprite::setBlendFunc),
        property<Sprite, SkeletonNode>("flipX", flag, [](auto& node, bool flipped) { node.setFlippedX(flipped); }),
        property<Sprite>("flipY", flag, &Sprite::setFlippedY),
        property<ui::Widget>("enabled", flag, &ui::Widget::setEnabled),

        property<Label>("align", horizontal, &Label::setHorizontalAlignment),
        property<Label>("valign", vertical, &Label::setVerticalAlignment),
        property<Label>(
            "shrink", flag,
            [](Label& label, bool shrinks) { label.setOverflow(shrinks ? TextOverflow::Shrink : TextOverflow::None); }),
        property<Label>("textColor", color, &Label::setTextColor),
        property<Label>("outline", number, [](Label& label, float width) { label.enableOutline(kBlack, width); }),
        property<Label>(
            "outlineColor", color,
            [](Label& label, Color4B outline) { label.enableOutline(outline, label.getEffects().outlineWidth); }),
        property<Label>("shadow", pair, [](Label& label, Vec2 offset) { label.enableShadow(kBlack, offset); }),
        property<Label>(
            "shadowColor", color,
            [](Label& label, Color4B shadow) { label.enableShadow(shadow, label.getEffects().shadowOffset); }),
        property<Label>("text", text, &Label::setString),
        property<Label>("textKey", text,
                        [](Label& label, Text key) { label.setString(editorScenes().translate(key)); }),

        property<ParticleSystem>(
            "emit", flag,
            [](ParticleSystem& system, bool emits) { emits ? system.resetSystem() : system.stopSystem(); }),
        property<SkeletonNode>("skin", text, &SkeletonNode::setSkin),
        property<SkeletonNode>("fade", number, &SkeletonNode::setAllFadeTimes),
        playback("play", false),
        playback("loop", true),
        property<SkeletonNode>("thenLoop", text,
                               [](SkeletonNode& figure, Text clip) { figure.enqueue(0, clip, true); }),

        property<Node>("name", text, &Node::setName),
        property<Node>("tag", integer, &Node::setTag),
        property<Node>("z", integer, &Node::setLocalZOrder),
        property<Node>("visible", flag, &Node::setVisible),
        property<Node>("anchor", pair, &Node::setAnchorPoint),
        property<Node>("size", measure,
                       [](Node& node, const Measure& size) { setSceneNodeSize(node, Size(size.resolveFor(node))); }),
        property<Node>("pos", measure, [](Node& node, const Measure& at) { node.setPosition(at.resolveFor(node)); }),
        property<Node>("scale", pair, [](Node& node, Vec2 scale) { node.setScale(scale.x, scale.y); }),
        property<Node>("skew", pair, &Node::setSkew),
        property<Node>("rotation", number, &Node::setRotation),
        property<Node>("color", color, [](Node& node, Color4B tint) { node.setColor(tint.rgb()); }),
        property<Node>("opacity", number, [](Node& node, float opacity) { node.setOpacity(toOpacity(opacity)); }),
    };
    return table;
}

} // namespace

NodeSetter readNodeProperty(SceneFile& file, pugi::xml_attribute attribute) {
    std::string where = file.getPath() + ": " + attribute.name();
    const std::size_t rank = getPropertyRank(attribute.name());
    // The rank of an unknown name is the table's size, one past the last entry.
    if (rank == properties().size()) {
        reportMissing(Missing::Property, where);
        return {};
    }
    // `where` is a copy, so a setter that meets the wrong kind of node can still say which file
    // and attribute it came from.
    return [set = properties()[rank].read(file, attribute), where = std::move(where)](Node& node) {
        if (!set(node))
            reportMissing(Missing::Property, where);
    };
}

// Unknown names share the highest rank, so a stable sort puts them last and in the order of the
// file.
std::size_t getPropertyRank(std::string_view name) {
    return std::ranges::find(properties(), name, &Property::name) - properties().begin();
}

// Shared by the "size" attribute and the size tracks of animations, so that both treat labels
// alike.
void setSceneNodeSize(Node& node, Size size) {
    if (auto* label = dynamic_cast<Label*>(&node))
        label->setDimensions(size.width, size.height);
    else
        node.setContentSize(size);
}

// Clamped before it is narrowed, as a byte would wrap: 300 would come out as 44. Rounding gives
// 128 for 127.6, where a plain cast would give 127.
std::uint8_t toOpacity(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp<float>(value, 0, kOpaque)));
}

} // namespace engine
