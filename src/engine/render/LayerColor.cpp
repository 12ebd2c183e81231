/*
 * Fills its content size with a plain colour, which is held as the node's own colour and opacity,
 * so later changes to those show at the next draw.
 */
#include "engine/render/LayerColor.h"

#include "engine/render/Renderer.h"

namespace engine {

bool LayerColor::init(Color4B color) {
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

bool LayerColor::init(Color4B color, Size size) {
    setContentSize(size);
    return init(color);
}

void LayerColor::draw(Renderer& renderer, const Affine& toWorld) {
    renderer.drawRect({.shader = getShaderProgram()}, toWorld, {Vec2(), getContentSize()}, {},
                      {getDisplayedColor(), getDisplayedOpacity()});
}

} // namespace engine
