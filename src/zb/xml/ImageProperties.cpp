/*
 * Applies the properties that concern pictures, blending and stencils. setImageProperty() chooses
 * a helper by id, and the helper finds out the node's kind by casting and hands the picture over
 * in the way that kind takes it. An id of this group counts as taken even when the node's kind has
 * no use for it, so such a value has no effect and goes unreported.
 */
#include "engine/render/ClippingNode.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ImageView.h"
#include "zb/text/Conversions.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/ui/zbSlider.h"
#include "zb/xml/LoaderInternals.h"
#include "zb/xml/XmlLoader.h"

namespace xmlLoader::detail {
namespace {

using engine::Node;
using engine::ProgressTimer;
using engine::Sprite;
namespace ui = engine::ui;

void setImage(Node& node, const std::string& image) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        // The slices belong to the new picture, so they are looked up only once the sprite has
        // accepted it.
        if (sprite->setImage(image)) {
            check9Scale(sprite, image);
        }
    } else if (auto* timer = dynamic_cast<ProgressTimer*>(&node)) {
        // A timer takes a sprite and not an image name. When none can be had for the image, the
        // timer keeps the one it has.
        if (const auto picture = ImageManager::sprite(image)) {
            timer->setSprite(picture);
        }
    } else if (auto* slider = dynamic_cast<zbSlider*>(&node)) {
        slider->setBarTexture(image);
        check9Scale(slider, image);
    } else if (auto* view = dynamic_cast<ui::ImageView*>(&node)) {
        view->loadTexture(image);
    }
}

// How each kind of control takes the picture of one of its states.
struct StateImage {
    // One setter for each class of control, so that a single setStateImage() serves all three
    // states. None may be null, because they are called without a check.
    void (zbMenuItem::*ofItem)(const std::string&);
    void (zbSlider::*ofSlider)(const std::string&);
    void (ui::Button::*ofButton)(const std::string&);
};

constexpr StateImage kNormal{&zbMenuItem::setImageNormal, &zbSlider::setSlidBallTextureNormal,
                             &ui::Button::loadTextureNormal};
constexpr StateImage kSelected{&zbMenuItem::setImageSelected, &zbSlider::setSlidBallTexturePressed,
                               &ui::Button::loadTexturePressed};
constexpr StateImage kDisabled{&zbMenuItem::setImageDisabled, &zbSlider::setSlidBallTextureDisabled,
                               &ui::Button::loadTextureDisabled};

void setStateImage(Node& node, const StateImage& state, const std::string& image) {
    if (auto* item = dynamic_cast<zbMenuItem*>(&node)) {
        (item->*state.ofItem)(image);
    } else if (auto* slider = dynamic_cast<zbSlider*>(&node)) {
        (slider->*state.ofSlider)(image);
    } else if (auto* button = dynamic_cast<ui::Button*>(&node)) {
        (button->*state.ofButton)(image);
        check9Scale(button, image);
    } else if (auto* box = dynamic_cast<ui::EditBox*>(&node); box && &state == &kNormal) {
        // An edit box takes only the normal picture. The state is recognised by its address, so
        // callers must pass the constant kNormal itself and not a copy of it.
        box->setBackground(image);
    }
}

void setBlending(Node& node, engine::BlendFunc blend) {
    // A timer is blended through the sprite it holds; without one there is nothing to set.
    const auto* timer = dynamic_cast<ProgressTimer*>(&node);
    if (Sprite* sprite = timer ? timer->getSprite() : dynamic_cast<Sprite*>(&node)) {
        sprite->setBlendFunc(blend);
    }
}

void setTextureParameter(Sprite& sprite, const std::string& value) {
    constexpr auto kNearest = engine::Sampling::Filter::Nearest;
    // Any value other than "repeat" leaves the texture as it is. The sampling is set on the
    // texture and not on the sprite, so other sprites that show the same texture repeat too.
    if (engine::Texture* texture = sprite.getTexture(); texture && value == "repeat") {
        texture->setSampling({.minify = kNearest, .magnify = kNearest, .repeatsX = true, .repeatsY = true});
    }
}

void setStencil(engine::ClippingNode& clipper, const std::string& image) {
    // The clipper keeps its earlier stencil when the image gives no sprite.
    if (const auto stencil = ImageManager::sprite(image)) {
        clipper.setStencil(stencil);
    }
}

} // namespace

bool setImageProperty(Node& node, int id, const std::string& value) {
    using engine::ClippingNode;
    switch (id) {
    case kImage: setImage(node, value); break;
    case kImageN: setStateImage(node, kNormal, value); break;
    case kImageS: setStateImage(node, kSelected, value); break;
    case kImageD: setStateImage(node, kDisabled, value); break;
    case kProgressImage: ifKind<zbSlider>(node, [&](auto& slider) { slider.setProgressBarTexture(value); }); break;
    case kBlending: setBlending(node, strToBlendFunc(value)); break;
    case kTextureParameter: ifKind<Sprite>(node, [&](auto& sprite) { setTextureParameter(sprite, value); }); break;
    case kTextureRect: ifKind<Sprite>(node, [&](auto& sprite) { sprite.setTextureRect(strToRect(value)); }); break;
    case kStencilMask: ifKind<ClippingNode>(node, [&](auto& clipper) { setStencil(clipper, value); }); break;
    case kAlphaThreshold:
        ifKind<ClippingNode>(node, [&](auto& clipper) { clipper.setAlphaThreshold(strToFloat(value)); });
        break;
    // The id belongs to another group, and applyExpanded() goes on to the next setter.
    default: return false;
    }
    return true;
}

} // namespace xmlLoader::detail
