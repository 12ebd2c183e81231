/*
 * Draws batches of textured quads through OpenGL ES 2, into the window's framebuffer or into a
 * texture, and reads either of them back as an image. The free functions turn the engine's blend,
 * clip and pixel format values into GL state, and the device class keeps the GL names that must
 * outlive a call. A batch goes through draw(), which binds and clears the target, uploads the
 * vertices once and then sets the program, textures, blending, clipping and attribute pointers of
 * one draw call after another. GL's state is shared by all of this: later calls rely on the
 * buffers and unpack alignment that the constructor sets, and a method that binds a texture as
 * target binds the window again before it returns.
 */
#include "engine/backend/GlDevice.h"

#include "engine/backend/GlProgram.h"
#include "engine/render/BuiltInShaders.h"
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <map>
#include <vector>

namespace engine {
namespace {

// Two triangles of three corners, in step with the pattern that setUpBuffers() writes.
constexpr int kIndicesPerQuad = 6;

GLenum toGl(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value that matches no case. Without a default label, the compiler can warn
    // of an enumerator that has none.
    return GL_ONE;
}

// An ordered dither hides the banding. All channels share a threshold, so no colour comes out above its alpha.
std::vector<std::uint16_t> packTo4444(const Image& image) {
    // The thresholds are 0 to 15, each once, and a step of the 4-bit scale is 17. A channel of 100
    // is 5 * 17 + 15, so it becomes 6 where the threshold is 2 or more and 5 at the other two of
    // the 16 places, about 5.88 on average. The ends stay exact: 0 + 15 still gives 0, and 255 +
    // 15 still gives 15, so a nibble never overflows into its neighbour.
    constexpr int kThresholds[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    constexpr int kStep = 255 / 15;
    std::vector<std::uint16_t> packed(image.getPixels().size());
    auto out = packed.begin();
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            const auto nibble = [&](int channel) { return (channel + kThresholds[y % 4][x % 4]) / kStep; };
            const Color4B pixel = image.at(x, y);
            *out++ = static_cast<std::uint16_t>(nibble(pixel.r) << 12 | nibble(pixel.g) << 8 | nibble(pixel.b) << 4 |
                                                nibble(pixel.a));
        }
    }
    return packed;
}

// Calls `upload` with the GL type and the address of the image's pixels in that format.
template <class Upload>
void withPixels(const Image& image, PixelFormat format, Upload upload) {
    if (format == PixelFormat::RGBA4444) {
        // The packed pixels are a temporary that dies at the end of this statement, so `upload`
        // must not keep the address.
        upload(GL_UNSIGNED_SHORT_4_4_4_4, packTo4444(image).data());
    } else {
        upload(GL_UNSIGNED_BYTE, image.getPixels().data());
    }
}

// The new texture is left bound.
GLuint makeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter wants mipmaps, and a texture without them would count as
    // incomplete and sample as black. Clamping is likewise what ES 2 demands of sizes that are not
    // powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Moves the start of the vertex data instead of the indices: after this, index 0 means the first
// corner of `firstQuad`. The shared 16-bit index buffer can so serve quads anywhere in a large
// vertex buffer, as ES 2 has no draw call that takes a base vertex.
void pointAttributesAt(int firstQuad) {
    const auto point = [&](GLuint attribute, GLint size, GLenum type, std::size_t member) {
        const std::size_t offset = static_cast<std::size_t>(firstQuad) * kQuadCorners * sizeof(DeviceVertex) + member;
        // Only the colour bytes are normalized, so that 255 reaches the shader as 1.0. With an
        // array buffer bound, the pointer argument is a byte offset into it.
        glVertexAttribPointer(attribute, size, type, type == GL_UNSIGNED_BYTE, sizeof(DeviceVertex),
                              reinterpret_cast<const void*>(offset));
    };
    point(GlProgram::kPosition, 2, GL_FLOAT, offsetof(DeviceVertex, position));
    point(GlProgram::kTexCoord, 2, GL_FLOAT, offsetof(DeviceVertex, texCoord));
    point(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, offsetof(DeviceVertex, color));
    point(GlProgram::kSlot, 1, GL_FLOAT, offsetof(DeviceVertex, slot));
}

void setEnabled(GLenum capability, bool enabled) {
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void applyBlend(BlendFunc blend) {
    setEnabled(GL_BLEND, blend != BlendFunc::kDisable);
    glBlendFunc(toGl(blend.src), toGl(blend.dst));
}

// Adding or removing a mask needs the stencil even at depth 0, because GL writes no stencil values
// while the test is off.
bool usesStencil(const ClipState& clip) {
    return clip.maskDepth > 0 || clip.effect != ClipState::Effect::Paint;
}

// A pixel's stencil value counts the masks that cover it, and a call touches only pixels whose
// count equals its maskDepth. AddMask at depth 0 raises 0 to 1 inside its shape, and content at
// depth 1 then paints just there. A nested AddMask at depth 1 raises 1 to 2, which leaves the
// overlap of both shapes. Removing a mask lowers the count again, so that call must carry the
// depth that the mask's content had.
void applyClip(const ClipState& clip, const PixelRect& targetArea) {
    setEnabled(GL_SCISSOR_TEST, clip.scissor != targetArea);
    glScissor(clip.scissor.x, clip.scissor.y, clip.scissor.width, clip.scissor.height);

    const bool paints = clip.effect == ClipState::Effect::Paint;
    setEnabled(GL_STENCIL_TEST, usesStencil(clip));
    glStencilFunc(GL_EQUAL, clip.maskDepth, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, paints ? GL_KEEP : clip.effect == ClipState::Effect::AddMask ? GL_INCR : GL_DECR);
    // Mask shapes go to the stencil alone and must leave no colour behind.
    glColorMask(paints, paints, paints, paints);
}

void clear(std::optional<Color4B> color, bool stencil) {
    // The scissor and the colour mask limit glClear too, and the last draw call may have left
    // either of them set.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (color) {
        glClearColor(color->r / 255.f, color->g / 255.f, color->b / 255.f, color->a / 255.f);
    }
    // Without a colour the target keeps its picture. The stencil goes to 0, GL's default clear
    // value, which is the depth outside all masks.
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (stencil ? GL_STENCIL_BUFFER_BIT : 0));
}

// Reads the framebuffer that is bound, with GL's row 0 as the image's first row. Callers bind the
// right one first and turn the rows over if they need to.
Image readFramebuffer(int width, int height) {
    Image image(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.getPixels().data());
    return image;
}

// Whatever is still on the device when it goes is freed with the context.
class GlDevice final : public GraphicsDevice {
public:
    GlDevice() {
        // Rows of 16-bit pixels are packed without padding: three pixels take 6 bytes, where GL's
        // default alignment of 4 would look for the next row at byte 8. Rows of 4-byte pixels fit
        // either alignment.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        glDisable(GL_DITHER);

        // Draw calls without a usable texture sample this pixel, and multiplying by white leaves a
        // colour as it is.
        Image white(1, 1);
        white.at(0, 0) = {255, 255, 255, 255};
        _white = createTexture(white, PixelFormat::RGBA8888).name;

        // The window's framebuffer is not number 0 on every platform, so whichever is bound now is
        // taken for it. The device must therefore be made before anything else binds another.
        GLint windowFramebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowFramebuffer);
        _windowFramebuffer = static_cast<GLuint>(windowFramebuffer);
        glGenFramebuffers(1, &_textureFramebuffer);
        glGenRenderbuffers(1, &_textureStencil);
        setUpBuffers();
    }

    DeviceHandle createTexture(const Image& image, PixelFormat format) override {
        const GLuint name = makeTexture();
        withPixels(image, format, [&](GLenum type, const void* pixels) {
            // ES 2 wants the internal format to equal the pixel format, so `type` alone asks for
            // 16 or 32 bits per pixel.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_RGBA, type, pixels);
        });
        return makeHandle(name);
    }

    void updateTexture(const Texture& texture, int x, int y, const Image& patch) override {
        if (!owns(texture.getHandle())) {
            return;
        }
        glBindTexture(GL_TEXTURE_2D, texture.getHandle().name);
        // The patch is packed in the texture's own format, with the dither pattern counted from
        // the patch's corner.
        withPixels(patch, texture.getPixelFormat(), [&](GLenum type, const void* pixels) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.getWidth(), patch.getHeight(), GL_RGBA, type, pixels);
        });
    }

    void setSampling(const Texture& texture, const Sampling& sampling) override {
        if (!owns(texture.getHandle())) {
            return;
        }
        using enum Sampling::Filter;
        // ES 2 repeats and mipmaps only textures whose sides are both powers of two. A 256 by 128
        // texture gets what was asked for; a 300 by 256 one falls back to clamping and, in place
        // of mipmaps, to plain linear filtering.
        const bool powerOfTwo = std::has_single_bit(static_cast<unsigned>(texture.getPixelWidth())) &&
                                std::has_single_bit(static_cast<unsigned>(texture.getPixelHeight()));
        const auto filter = [](Sampling::Filter wanted) { return wanted == Nearest ? GL_NEAREST : GL_LINEAR; };
        const auto wrap = [&](bool repeats) { return repeats && powerOfTwo ? GL_REPEAT : GL_CLAMP_TO_EDGE; };
        const bool mipmapped = sampling.minify == Mipmap && powerOfTwo;

        glBindTexture(GL_TEXTURE_2D, texture.getHandle().name);
        if (mipmapped) {
            // The smaller levels are computed from the pixels that the texture holds at this
            // moment, so the upload has to come first.
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter(sampling.minify));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter(sampling.magnify));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(sampling.repeatsX));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(sampling.repeatsY));
    }

    void destroyTexture(DeviceHandle handle) override {
        if (owns(handle)) {
            glDeleteTextures(1, &handle.name);
        }
    }

    DeviceHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource) override {
        const GlProgram program = GlProgram::build(vertexSource, fragmentSource);
        // A failed build has the name 0 and is not stored.
        if (program.name) {
            _programs[program.name] = program;
        }
        return makeHandle(program.name);
    }

    void destroyProgram(DeviceHandle handle) override {
        // Erasing tells whether the program was still known, so destroying a handle twice deletes
        // nothing the second time.
        if (owns(handle) && _programs.erase(handle.name)) {
            glDeleteProgram(handle.name);
        }
    }

    void draw(const RenderTarget& target, std::span<const DeviceVertex> vertices,
              std::span<const DrawCall> calls) override {
        if (target.texture && !owns(target.texture->getHandle())) {
            return;
        }
        // The stencil is set up and cleared only for batches in which some call uses it.
        const bool masked = std::ranges::any_of(calls, usesStencil, &DrawCall::clip);
        bindTarget(target.texture, masked);
        // The copy has to come after the target is bound, as it reads the bound framebuffer, and
        // before the clear, so that the calls sample the picture that was there earlier.
        const GLuint targetCopy = copyTargetIfSampled(target, calls);
        glViewport(target.area.x, target.area.y, target.area.width, target.area.height);
        clear(target.clearColor, masked);

        const auto [width, height] = target.worldSize;
        // GL's row 0 is the bottom of a window but the first row of an uploaded image. Drawing
        // into a texture therefore turns y over: with a world height of 100, y = 100 lands in row
        // 0 of a texture, while in the window y = 0 does. Textures drawn here can then be sampled
        // and read like uploaded ones.
        const glm::mat4 projection =
            target.texture ? glm::ortho(0.f, width, height, 0.f) : glm::ortho(0.f, width, 0.f, height);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
        for (const DrawCall& call : calls) {
            useProgram(call, projection);
            bindTextures(call, target.texture, targetCopy);
            applyBlend(call.blend);
            applyClip(call.clip, target.area);
            pointAttributesAt(call.firstQuad);
            // The null pointer is offset 0 in the bound index buffer. That buffer holds
            // DrawCall::kMaxQuads quads, which quadCount must not exceed.
            glDrawElements(GL_TRIANGLES, call.quadCount * kIndicesPerQuad, GL_UNSIGNED_SHORT, nullptr);
        }

        // GL ignores the name 0, which stands for no copy.
        glDeleteTextures(1, &targetCopy);
        bindTarget(nullptr, false);
        // Nothing else would start the work of a window that is never swapped.
        glFlush();
    }

    Image readWindow(int width, int height) override {
        Image image = readFramebuffer(width, height);
        // Puts the top row first by swapping rows from both ends. With a height of 5, rows 0 and 4
        // and rows 1 and 3 change places, and row 2 stays.
        for (int y = 0; y < height / 2; ++y) {
            std::swap_ranges(&image.at(0, y), &image.at(0, y) + width, &image.at(0, height - 1 - y));
        }
        // The window's alpha is whatever blending left there, and would make the picture partly
        // transparent.
        for (Color4B& pixel : image.getPixels()) {
            pixel.a = 255;
        }
        return image;
    }

    Image readTexture(const Texture& texture) override {
        if (!owns(texture.getHandle())) {
            return {};
        }
        bindTarget(&texture, false);
        // No rows are swapped here, because textures already hold their top row first.
        Image image = readFramebuffer(texture.getPixelWidth(), texture.getPixelHeight());
        bindTarget(nullptr, false);
        return image;
    }

private:
    // The two buffers stay bound for the life of the device.
    void setUpBuffers() {
        std::vector<GLushort> indices;
        for (int quad = 0; quad < DrawCall::kMaxQuads; ++quad) {
            // Both triangles share the diagonal from corner 0 to corner 2, so a quad's corners
            // must come in order around its edge. The highest index, kMaxQuads * kQuadCorners - 1,
            // has to fit in 16 bits, or the cast would wrap it.
            for (const int corner : {0, 1, 2, 0, 2, 3}) {
                indices.push_back(static_cast<GLushort>(quad * kQuadCorners + corner));
            }
        }
        GLuint buffers[2] = {};
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        for (const GLuint attribute :
             {GlProgram::kPosition, GlProgram::kTexCoord, GlProgram::kColor, GlProgram::kSlot}) {
            glEnableVertexAttribArray(attribute);
        }
    }

    // One framebuffer serves all texture targets in turn, and is pointed at the texture on every
    // call.
    void bindTarget(const Texture* texture, bool withStencil) {
        if (!texture) {
            glBindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, _textureFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getHandle().name, 0);
        if (withStencil) {
            glBindRenderbuffer(GL_RENDERBUFFER, _textureStencil);
            // ES 2 requires attachments of equal size, so the stencil buffer is given the size of
            // this texture.
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, texture->getPixelWidth(),
                                  texture->getPixelHeight());
        }
        // Attaching 0 takes off the stencil of an earlier target, whose size could differ and make
        // the framebuffer incomplete.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  withStencil ? _textureStencil : 0);
    }

    // GL cannot sample the texture that it draws into, so such draw calls read a copy of it.
    static GLuint copyTargetIfSampled(const RenderTarget& target, std::span<const DrawCall> calls) {
        const auto samplesTarget = [&](const DrawCall& call) {
            return std::ranges::count(call.textures, target.texture) > 0;
        };
        // The target is tested first because a null one, the window, would match any empty texture
        // slot.
        if (!target.texture || std::ranges::none_of(calls, samplesTarget)) {
            return 0;
        }
        const GLuint copy = makeTexture();
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, target.area.width, target.area.height, 0);
        return copy;
    }

    // There is a default program for each power of two of textures.
    static int samplerCount(const DrawCall& call) {
        // Three textures give 4 samplers, and the fourth repeats the third texture. Calls with one
        // to eight textures thus share four programs.
        return static_cast<int>(std::bit_ceil(static_cast<unsigned>(call.textureCount)));
    }

    // A mask effect comes before the call's own shader, and that before the default. Built-in
    // programs are built on first use and then kept, even if the build failed, so an error is
    // logged once and not on every draw.
    const GlProgram& programFor(const DrawCall& call) {
        if (call.clip.effect != ClipState::Effect::Paint) {
            if (!_maskProgram) {
                _maskProgram = GlProgram::build(builtInShaders::vertex(), builtInShaders::maskFragment());
            }
            return *_maskProgram;
        }
        if (const DeviceHandle custom = call.shader ? call.shader->getHandle() : DeviceHandle{}) {
            return _programs.at(custom.name);
        }

        const auto [entry, isNew] = _defaultPrograms.try_emplace(samplerCount(call));
        if (isNew) {
            entry->second = GlProgram::build(builtInShaders::vertex(), builtInShaders::texturedFragment(entry->first));
        }
        return entry->second;
    }

    void useProgram(const DrawCall& call, const glm::mat4& projection) {
        const GlProgram& program = programFor(call);
        const Size textureSize = call.textures[0] ? call.textures[0]->getSize() : Size{1, 1};
        glUseProgram(program.name);
        // Uniform values belong to a program, so they are set after it is in use and again for
        // each call. GL ignores the location -1, which lets a shader leave out those it does not
        // need.
        glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(projection));
        glUniform2f(program.texelSize, 1 / textureSize.width, 1 / textureSize.height);
        glUniform1f(program.alphaThreshold, call.clip.alphaThreshold);
    }

    void bindTextures(const DrawCall& call, const Texture* target, GLuint targetCopy) const {
        // Counting down leaves unit 0 active, so the binds in makeTexture() and updateTexture()
        // fall on unit 0.
        for (int slot = samplerCount(call) - 1; slot >= 0; --slot) {
            // A spare sampler repeats a texture, which keeps the order that the batcher gave them.
            const Texture* texture = call.textures[std::min(slot, call.textureCount - 1)];
            GLuint name = _white;
            if (texture && owns(texture->getHandle())) {
                name = texture == target ? targetCopy : texture->getHandle().name;
            }
            glActiveTexture(GL_TEXTURE0 + slot);
            glBindTexture(GL_TEXTURE_2D, name);
        }
    }

    GLuint _white = 0;
    GLuint _windowFramebuffer = 0;
    GLuint _textureFramebuffer = 0;
    GLuint _textureStencil = 0;
    // Custom programs by their GL name; the map below holds the default ones by their number of
    // samplers.
    std::map<GLuint, GlProgram> _programs;
    std::map<int, GlProgram> _defaultPrograms;
    std::optional<GlProgram> _maskProgram;
};

} // namespace

std::unique_ptr<GraphicsDevice> makeGlDevice() {
    return std::make_unique<GlDevice>();
}

} // namespace engine
