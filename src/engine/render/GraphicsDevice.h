#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/Viewport.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace engine {

class ShaderProgram;

constexpr int kQuadCorners = 4;

struct DeviceVertex {
    Vec2 position;
    Vec2 texCoord;
    // Premultiplied; an alpha of zero makes the shape additive.
    Color4B color;
    // Which of the draw call's textures it shows.
    float slot;
};

struct ClipState {
    // The stencil buffer counts how many masks a pixel is inside. A shape touches only the pixels whose count is
    // `maskDepth`, and either paints them or changes their count.
    enum class Effect : std::uint8_t { Paint, AddMask, RemoveMask };

    PixelRect scissor;
    int maskDepth = 0;
    Effect effect = Effect::Paint;
    // A mask is made of the pixels with a greater alpha.
    float alphaThreshold = 0;

    friend bool operator==(const ClipState&, const ClipState&) = default;
};

struct DrawCall {
    // With more, a software rasteriser loses more than it saves.
    static constexpr int kMaxTextures = 4;
    // As many as 16-bit indices reach.
    static constexpr int kMaxQuads = 16384;

    int firstQuad = 0;
    int quadCount = 0;
    // A null texture is plain white. Only the default shader takes more than one.
    std::array<Texture*, kMaxTextures> textures{};
    int textureCount = 0;
    ShaderProgram* shader = nullptr;
    BlendFunc blend;
    ClipState clip;
};

// Where a run of draw calls goes. Pixel rows count from the bottom in the window, and from the top in a texture.
struct RenderTarget {
    // Null is the window.
    Texture* texture = nullptr;
    // The pixels that world space, from (0, 0) to worldSize, is mapped onto.
    PixelRect area;
    Size worldSize;
    // Premultiplied.
    std::optional<Color4B> clearColor;
};

// What the engine needs of a graphics API. A device is the present one from its construction to its destruction.
class GraphicsDevice {
public:
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;
    virtual ~GraphicsDevice();

    bool owns(DeviceHandle handle) const { return handle.device == _id; }

    virtual DeviceHandle createTexture(const Image& image, PixelFormat format) = 0;
    virtual void updateTexture(const Texture& texture, int x, int y, const Image& patch) = 0;
    virtual void setSampling(const Texture& texture, const Sampling& sampling) = 0;
    virtual void destroyTexture(DeviceHandle handle) = 0;

    // When the sources do not build, this logs why and gives a handle of this device that is empty.
    virtual DeviceHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource) = 0;
    virtual void destroyProgram(DeviceHandle handle) = 0;

    virtual void draw(const RenderTarget& target, std::span<const DeviceVertex> vertices,
                      std::span<const DrawCall> calls) = 0;

    virtual Image readWindow(int width, int height) = 0;
    virtual Image readTexture(const Texture& texture) = 0;

protected:
    GraphicsDevice();

    DeviceHandle makeHandle(unsigned name) const { return {_id, name}; }

private:
    unsigned _id;
};

// Null when the program runs without graphics.
GraphicsDevice* graphicsDevice();

} // namespace engine
