#pragma once

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Widget.h"

namespace engine::ui {

// A picture for each state and a title above it. The normal picture stands in for one that is missing: greyed when
// the button is disabled, and zoomed when it is pressed.
class Button : public Widget {
public:
    ENGINE_CREATE(Button)

    Button();

    using Widget::init;
    // Each image is a frame name, a file, or empty.
    bool init(const std::string& normal, const std::string& pressed = {}, const std::string& disabled = {});

    void loadTextureNormal(const std::string& image);
    void loadTexturePressed(const std::string& image);
    void loadTextureDisabled(const std::string& image);
    // These children are there from the start, with or without a picture.
    Sprite* getNormalSprite() const { return _normal.get(); }
    Sprite* getPressedSprite() const { return _pressed.get(); }
    Sprite* getDisabledSprite() const { return _disabled.get(); }
    // The part that stretches, in the pictures' points from their top left. An empty one turns nine-slicing off.
    void setCapInsets(const Rect& center);

    void setTitleText(const std::string& text);
    std::string getTitleText() const { return _title ? _title->getString() : std::string(); }
    // A ".ttf" file, a ".fnt" file or a system font.
    void setTitleFontName(const std::string& name);
    void setTitleFontSize(float size);
    // Null until the title or its font is set, or makeTitleLabel() is called.
    Label* getTitleLabel() const { return _title.get(); }
    Label& makeTitleLabel();

    // With the action on, a pressed button eases to 1 + zoom scale, even if it has a pressed picture.
    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float zoom) { _zoomScale = zoom; }
    float getZoomScale() const { return _zoomScale; }

private:
    void onSizeChanged() override { arrange(); }
    void onStateChanged() override;
    void refresh();
    void arrange();
    void showPictureForState();

    IntrusivePtr<Sprite> _normal;
    IntrusivePtr<Sprite> _pressed;
    IntrusivePtr<Sprite> _disabled;
    IntrusivePtr<Label> _title;
    std::string _titleFontName;
    Vec2 _titleCenter;
    Rect _capInsets;
    float _zoomScale = 0.1f;
    bool _pressedActionEnabled = false;
    bool _zoomed = false;
    bool _greyed = false;
};

} // namespace engine::ui
