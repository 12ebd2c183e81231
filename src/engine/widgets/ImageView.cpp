/*
 * Wraps a sprite in a widget: the picture supplies the natural size, and the sprite is fitted to
 * the widget's actual size.
 */
#include "engine/widgets/ImageView.h"

namespace engine::ui {

ImageView::ImageView() : _sprite(make<Sprite>()) {
    addChild(_sprite, kBackdropZ);
}

bool ImageView::init(const std::string& image) {
    loadTexture(image);
    return true;
}

void ImageView::loadTexture(const std::string& image) {
    _sprite->setSpriteFrame(spriteFrames().resolve(image));
    setNaturalSize(getPictureSize(*_sprite));
    // A new picture must be fitted even if the widget's size stays the same.
    onSizeChanged();
}

void ImageView::setCapInsets(const Rect& center) {
    _capInsets = center;
    onSizeChanged();
}

void ImageView::setShaderProgram(ShaderProgram* program) {
    Widget::setShaderProgram(program);
    // The picture is drawn by the child sprite, so the program has to reach it too.
    _sprite->setShaderProgram(program);
}

void ImageView::onSizeChanged() {
    placeSprite(*_sprite, getContentSize(), _capInsets);
}

} // namespace engine::ui
