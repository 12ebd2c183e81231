/*
 * Shows one of three stacked sprites according to the button's state, with an optional title above
 * them. Setters for pictures and title end in refresh(), which settles the natural size, places
 * the parts and picks the visible sprite. State changes take a shorter path that only switches the
 * sprite and starts or reverses the zoom.
 */
#include "engine/widgets/Button.h"

#include "engine/actions/Tweens.h"
#include "engine/render/ShaderProgram.h"

namespace engine::ui {
namespace {

// Marks the zoom tween, so that onStateChanged() can stop it without touching a part's other
// actions.
constexpr int kZoomTag = 0x200e;
constexpr float kZoomSeconds = 0.05f;

} // namespace

Button::Button() : _normal(make<Sprite>()), _pressed(make<Sprite>()), _disabled(make<Sprite>()) {
    for (const auto& sprite : {_normal, _pressed, _disabled}) {
        sprite->setCascadeColorEnabled(true);
        sprite->setCascadeOpacityEnabled(true);
        addChild(sprite, kBackdropZ);
    }
    showPictureForState();
    setTouchEnabled(true);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
    return true;
}

void Button::loadTextureNormal(const std::string& image) {
    _normal->setSpriteFrame(spriteFrames().resolve(image));
    refresh();
}

void Button::loadTexturePressed(const std::string& image) {
    _pressed->setSpriteFrame(spriteFrames().resolve(image));
    refresh();
}

void Button::loadTextureDisabled(const std::string& image) {
    _disabled->setSpriteFrame(spriteFrames().resolve(image));
    refresh();
}

void Button::setCapInsets(const Rect& center) {
    _capInsets = center;
    arrange();
}

Label& Button::makeTitleLabel() {
    if (!_title) {
        _title = make<Label>();
        _title->setHorizontalAlignment(TextHAlignment::Center);
        _title->setVerticalAlignment(TextVAlignment::Center);
        // Starts at the middle, the point from which arrange() measures a title's displacement.
        _title->setPosition(getContentSize().center());
        addChild(_title, kFaceZ);
    }
    return *_title;
}

void Button::setTitleText(const std::string& text) {
    makeTitleLabel().setString(text);
    refresh();
}

void Button::setTitleFontName(const std::string& name) {
    _titleFontName = name;
    // Goes through the size setter, which applies name and size together; the label's current size
    // is kept.
    setTitleFontSize(makeTitleLabel().getFormat().fontSize);
}

void Button::setTitleFontSize(float size) {
    makeTitleLabel().setFont(_titleFontName, size);
    refresh();
}

void Button::refresh() {
    // The title sets the size only when there is no normal picture.
    setNaturalSize(_normal->getSpriteFrame() || !_title ? getPictureSize(*_normal) : _title->getContentSize());
    arrange();
    showPictureForState();
}

void Button::arrange() {
    for (const auto& sprite : {_normal, _pressed, _disabled}) {
        // Without a custom size, each picture keeps its own size, so the three may differ.
        placeSprite(*sprite, hasCustomSize() ? getContentSize() : getPictureSize(*sprite), _capInsets);
    }
    // A title that was moved off the middle keeps its distance from it.
    const Vec2 center = getContentSize().center();
    // If the width grows from 100 to 140, the middle moves from 50 to 70, and a title at 55 goes
    // to 75.
    if (_title) {
        _title->setPosition(_title->getPosition() + center - _titleCenter);
    }
    _titleCenter = center;
}

void Button::showPictureForState() {
    // Disabled outranks pressed.
    const Sprite* wanted = !isEnabled() ? _disabled : isPressed() ? _pressed : _normal;
    const Sprite* shown = wanted->getSpriteFrame() ? wanted : _normal.get();
    for (const auto& sprite : {_normal, _pressed, _disabled}) {
        sprite->setVisible(sprite == shown);
    }

    const bool greyed = !isEnabled() && shown == _normal.get();
    // The shader is set only when greying starts or ends, so other refreshes leave the normal
    // sprite's shader alone.
    if (std::exchange(_greyed, greyed) != greyed) {
        _normal->setShaderProgram(greyed ? shaders().getGrayscale() : nullptr);
    }
}

void Button::onStateChanged() {
    showPictureForState();
    const bool zoomed = isPressed() && (_pressedActionEnabled || !_pressed->getSpriteFrame());
    // Without a change of zoom there is nothing to animate, and a running tween is not restarted.
    if (std::exchange(_zoomed, zoomed) == zoomed) {
        return;
    }
    // The title may be null. Stopping the old tween first keeps a quick release from competing
    // with the press: one would pull towards 1.1, the default, the other towards 1.
    for (Node* part : std::initializer_list<Node*>{_normal, _pressed, _title}) {
        if (part) {
            part->stopActionByTag(kZoomTag);
            part->runAction(make<ScaleTo>(kZoomSeconds, zoomed ? 1 + _zoomScale : 1), kZoomTag);
        }
    }
}

} // namespace engine::ui
