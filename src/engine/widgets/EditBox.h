#pragma once

#include "engine/render/Sprite.h"
#include "engine/widgets/TextField.h"

namespace engine::ui {

// A text field of a set size on a background picture.
class EditBox : public TextField {
public:
    ENGINE_CREATE(EditBox)

    EditBox();

    using TextField::init;
    bool init(Size size, const std::string& background);

    // A frame name or a file, stretched to the box with its middle third.
    void setBackground(const std::string& image);
    Sprite* getBackground() const { return _background.get(); }

private:
    void onSizeChanged() override;

    IntrusivePtr<Sprite> _background;
};

} // namespace engine::ui
