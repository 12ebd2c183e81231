/*
 * Pairs a device texture with what can be known without the device: its size, whether it is opaque
 * and where it is solid. Each method that needs the device looks it up anew and skips that part
 * when there is none.
 */
#include "engine/render/Texture.h"

#include "engine/render/GraphicsDevice.h"

namespace engine {

Texture::Texture(const Image& image, PixelFormat format)
    : _size(static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight())),
      _pixelWidth(image.getWidth()),
      _pixelHeight(image.getHeight()),
      _format(format),
      _opaque(image.isOpaque()) {
    // An opaque picture is not measured, so isOpaque() has to be asked before an empty mask is
    // read as "unknown".
    if (!_opaque) {
        _solid = SolidMask(image);
    }
    if (GraphicsDevice* device = graphicsDevice()) {
        _handle = device->createTexture(image, format);
    }
}

Texture::Texture(int width, int height, Size size) : _size(size), _pixelWidth(width), _pixelHeight(height) {
    if (GraphicsDevice* device = graphicsDevice()) {
        _handle = device->createTexture(Image(width, height), _format);
    }
}

Texture::~Texture() {
    if (GraphicsDevice* device = graphicsDevice()) {
        device->destroyTexture(_handle);
    }
}

void Texture::update(int x, int y, const Image& patch) {
    // A patch can only take opacity away, since it tells nothing of the pixels around it.
    _opaque = _opaque && patch.isOpaque();
    _solid = SolidMask();
    if (GraphicsDevice* device = graphicsDevice()) {
        device->updateTexture(*this, x, y, patch);
    }
}

void Texture::setSampling(const Sampling& sampling) {
    if (GraphicsDevice* device = graphicsDevice()) {
        device->setSampling(*this, sampling);
    }
}

} // namespace engine
