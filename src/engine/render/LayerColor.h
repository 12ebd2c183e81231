#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer that fills its box with its colour and opacity.
class LayerColor : public Layer {
public:
    ENGINE_CREATE(LayerColor)

    using Layer::init;
    // As large as the screen.
    bool init(Color4B color);
    bool init(Color4B color, Size size);

    void draw(Renderer& renderer, const Affine& toWorld) override;
};

} // namespace engine
