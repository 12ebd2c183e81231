#pragma once

#include "engine/render/Sprite.h"
#include "engine/widgets/Widget.h"

namespace engine::ui {

// A picture as a widget, stretched to the widget's size.
class ImageView : public Widget {
public:
    ENGINE_CREATE(ImageView)

    ImageView();

    using Widget::init;
    bool init(const std::string& image);

    // A frame name or a file.
    void loadTexture(const std::string& image);
    // The part that stretches, in the picture's points from its top left. An empty one turns nine-slicing off.
    void setCapInsets(const Rect& center);
    Sprite* getSprite() const { return _sprite.get(); }

    void setShaderProgram(ShaderProgram* program) override;

private:
    void onSizeChanged() override;

    IntrusivePtr<Sprite> _sprite;
    Rect _capInsets;
};

} // namespace engine::ui
