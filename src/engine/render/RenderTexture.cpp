/*
 * Keeps a picture in a texture that a child sprite shows, and lets callers paint it through the
 * shared renderer. Starting to paint makes the texture the renderer's target and end() takes it
 * off again, so the two must be paired. The canvas is checked against the window's scale only when
 * painting starts, and replaced then if its pixel size no longer fits.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The longest side that every device can draw into.
constexpr int kMaxSide = 4096;

int toPixels(float points) {
    return std::clamp(static_cast<int>(std::lround(points * renderer().getPixelsPerPoint())), 1, kMaxSide);
}

IntrusivePtr<Texture> makeCanvas(Size size) {
    return make<Texture>(toPixels(size.width), toPixels(size.height), size);
}

} // namespace

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    _size = Size(static_cast<float>(width), static_cast<float>(height));
    _sprite = Sprite::create(makeCanvas(_size));
    addChild(_sprite);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

Renderer& RenderTexture::begin() {
    return beginPainting(std::nullopt);
}

Renderer& RenderTexture::beginWithClear(Color4F color) {
    return beginPainting(color.toBytes());
}

Renderer& RenderTexture::beginPainting(std::optional<Color4B> clearColor) {
    // Holds a reference, because the old picture is still copied from after the sprite has been
    // given the new canvas.
    const IntrusivePtr<Texture> old = _sprite->getTexture();
    const bool windowResized =
        old->getPixelWidth() != toPixels(_size.width) || old->getPixelHeight() != toPixels(_size.height);
    if (windowResized) {
        _sprite->setTexture(makeCanvas(_size));
        // With a clear colour the old picture would be wiped at once, so it is not copied.
        if (!clearColor) {
            // In a pass of its own, since the caller may go on to paint the sprite into itself.
            renderer().pushTarget(*_sprite->getTexture(), std::nullopt);
            renderer().drawRect({old, BlendFunc::kDisable}, Affine(), {Vec2(), _size}, {0, 0, 1, 1}, Color4B());
            renderer().popTarget();
        }
    }
    _blank = false;
    renderer().pushTarget(*_sprite->getTexture(), clearColor);
    return renderer();
}

void RenderTexture::end() {
    renderer().popTarget();
}

void RenderTexture::clear(Color4F color) {
    const bool transparent = color.toBytes().a == 0;
    if (_blank && transparent) {
        return;
    }
    beginWithClear(color);
    end();
    // Has to come after the painting, which marks the picture as no longer blank.
    _blank = transparent;
}

Image RenderTexture::readImage() const {
    GraphicsDevice* device = graphicsDevice();
    return device ? device->readTexture(*_sprite->getTexture()) : Image();
}

void RenderTexture::visitChild(Node& child, Renderer& renderer, const Affine& toWorld) {
    // Only the picture's own sprite is skipped; other children are visited even while it is blank.
    if (!_blank || &child != _sprite) {
        child.visit(renderer, toWorld);
    }
}

} // namespace engine
