#pragma once

#include "engine/base/IntrusivePtr.h"
#include "engine/base/Ref.h"
#include "engine/render/DeviceHandle.h"

#include <string>
#include <string_view>

namespace engine {

// A vertex and a fragment shader, in GLSL ES 1.00, that a node is drawn with. They may declare:
//
//   attribute vec2 a_position;    in world space
//   attribute vec2 a_texCoord;
//   attribute vec4 a_color;       premultiplied
//   uniform mat4 u_projection;    from world space to clip space
//   uniform sampler2D u_texture;  premultiplied, as gl_FragColor must be
//   uniform vec2 u_texelSize;     one point of the texture in texture coordinates, whatever the window's size
class ShaderProgram final : public Ref {
public:
    // Null, with the compiler's message in the log, when the sources do not build. With no device they are not checked.
    static IntrusivePtr<ShaderProgram> fromSources(std::string vertexSource, std::string fragmentSource);
    static IntrusivePtr<ShaderProgram> fromFiles(const std::string& vertexPath, const std::string& fragmentPath);

    // Builds nothing yet: the program is built when it is first drawn with.
    ShaderProgram(std::string vertexSource, std::string fragmentSource);
    ~ShaderProgram() override;

    // Builds the program anew from these files. When that fails it stays as it was.
    bool reloadFromFiles(const std::string& vertexPath, const std::string& fragmentPath);

    // The program on the present device, built on first use. Empty when it does not build there.
    DeviceHandle getHandle();

private:
    std::string _vertexSource;
    std::string _fragmentSource;
    DeviceHandle _handle;
};

// The programs that are built into the engine.
class ShaderCache final {
public:
    ShaderCache();

    // Textured and tinted: the same as having no program.
    ShaderProgram* getDefault() const { return _default.get(); }
    ShaderProgram* getGrayscale() const { return _grayscale.get(); }
    // "default" or "grayscale"; null for any other name.
    ShaderProgram* find(std::string_view name) const;

private:
    IntrusivePtr<ShaderProgram> _default;
    IntrusivePtr<ShaderProgram> _grayscale;
};

ShaderCache& shaders();

} // namespace engine
