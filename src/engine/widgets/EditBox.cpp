/*
 * Puts a background picture behind a text field and fits it again whenever the box or the picture
 * changes.
 */
#include "engine/widgets/EditBox.h"

namespace engine::ui {
namespace {

constexpr float kTextPadding = 16;

} // namespace

EditBox::EditBox() : _background(make<Sprite>()) {
    addChild(_background, kBackdropZ);
    setPadding(kTextPadding);
}

bool EditBox::init(Size size, const std::string& background) {
    setContentSize(size);
    setBackground(background);
    return true;
}

void EditBox::setBackground(const std::string& image) {
    _background->setSpriteFrame(spriteFrames().resolve(image));
    onSizeChanged();
}

void EditBox::onSizeChanged() {
    TextField::onSizeChanged();
    // A picture of 90 by 60 points gets a stretching part of 30 by 20 that starts at (30, 20).
    const Size third = getPictureSize(*_background) / 3;
    placeSprite(*_background, getContentSize(), {third.toVec2(), third});
}

} // namespace engine::ui
