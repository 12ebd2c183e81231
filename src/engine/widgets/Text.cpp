/*
 * Passes text, font and wrapping box to a label, then takes the label's new size as the widget's
 * natural size.
 */
#include "engine/widgets/Text.h"

namespace engine::ui {

Text::Text() : _label(make<Label>()) {
    _label->setAnchorPoint({0, 0});
    addChild(_label, kFaceZ);
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    // Stored first, as setFontSize() hands this name to the label.
    _fontName = fontName;
    setFontSize(fontSize);
    setString(text);
    return true;
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    setNaturalSize(_label->getContentSize());
}

void Text::setFontName(const std::string& name) {
    _fontName = name;
    setFontSize(getFontSize());
}

void Text::setFontSize(float size) {
    _label->setFont(_fontName, size);
    setNaturalSize(_label->getContentSize());
}

void Text::setTextAreaSize(Size size) {
    _label->setDimensions(size.width, size.height);
    // Widget::setContentSize() is overridden, so no size is ever fixed and the widget keeps
    // following its label.
    setNaturalSize(_label->getContentSize());
}

} // namespace engine::ui
