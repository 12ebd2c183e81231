#pragma once

#include "engine/base/IntrusivePtr.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/render/DeviceHandle.h"
#include "engine/render/SolidMask.h"

namespace engine {

class Image;

enum class PixelFormat { RGBA8888, RGBA4444 };

// How a texture is read between its pixels and beyond its edges. Mipmaps and repeating need sides that are powers of
// two; any other texture does without them. Magnifying with mipmaps is linear.
struct Sampling {
    enum class Filter { Nearest, Linear, Mipmap };

    Filter minify = Filter::Linear;
    Filter magnify = Filter::Linear;
    bool repeatsX = false;
    bool repeatsY = false;
};

// A picture on the graphics device. Texture coordinates run from (0, 0) at its top left to (1, 1) at its bottom right.
// One that was made with no device knows only its size.
class Texture final : public Ref {
public:
    explicit Texture(const Image& image, PixelFormat format = PixelFormat::RGBA8888);
    // A transparent texture of width x height pixels, to be updated or drawn into, that measures `size` points.
    Texture(int width, int height, Size size);
    ~Texture() override;

    // Replaces the pixels from (x, y), counted from the top left. Drawing is deferred, so this also shows in whatever
    // was drawn from that area earlier in the frame.
    void update(int x, int y, const Image& patch);
    void setSampling(const Sampling& sampling);

    // In points; a picture has one pixel to the point.
    Size getSize() const { return _size; }
    int getPixelWidth() const { return _pixelWidth; }
    int getPixelHeight() const { return _pixelHeight; }
    PixelFormat getPixelFormat() const { return _format; }
    bool isOpaque() const { return _opaque; }
    // Where the picture it was made from is solid; it measures nothing once pixels are replaced, nor for a texture made
    // to be drawn into.
    const SolidMask& getSolidMask() const { return _solid; }
    DeviceHandle getHandle() const { return _handle; }

private:
    Size _size;
    int _pixelWidth;
    int _pixelHeight;
    PixelFormat _format = PixelFormat::RGBA8888;
    bool _opaque = false;
    SolidMask _solid;
    DeviceHandle _handle;
};

} // namespace engine
