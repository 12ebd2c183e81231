#pragma once

#include "engine/text/Label.h"
#include "engine/widgets/Widget.h"

namespace engine::ui {

// A label as a widget. Alignment, colour and effects are set on getLabel().
class Text : public Widget, public TextInterface {
public:
    ENGINE_CREATE(Text)

    Text();

    using Widget::init;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return _label->getString(); }

    // A ".ttf" file, a ".fnt" file or a system font.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _label->getFormat().fontSize; }

    // The box that the text wraps in; a side of 0 follows the text. Setting the content size does the same.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return _label->getDimensions(); }
    void setContentSize(Size size) override { setTextAreaSize(size); }

    Label* getLabel() const { return _label.get(); }

private:
    IntrusivePtr<Label> _label;
    std::string _fontName;
};

} // namespace engine::ui
