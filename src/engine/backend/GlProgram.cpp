/*
 * Compiles a vertex and a fragment shader, links them into a program and looks up the uniforms
 * that are set on each draw. The steps run in order and stop at the first failure, which is logged
 * and leaves no GL object behind. Attribute locations are fixed before linking, so one vertex
 * layout fits every program built here.
 */
#include "engine/backend/GlProgram.h"

#include "engine/base/Log.h"
#include "engine/render/GraphicsDevice.h"

#include <array>

namespace engine {
namespace {

using InfoLog = std::array<char, 1024>;

bool attachShader(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(program, shader);
    } else {
        InfoLog message{};
        glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
        log("A {} shader does not compile: {}", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message.data());
    }
    // An attached shader lives on until its program goes.
    glDeleteShader(shader);
    return compiled;
}

// GL applies these locations at link time, so binding them after glLinkProgram() would have no
// effect until another link.
bool link(GLuint program) {
    glBindAttribLocation(program, GlProgram::kPosition, "a_position");
    glBindAttribLocation(program, GlProgram::kTexCoord, "a_texCoord");
    glBindAttribLocation(program, GlProgram::kColor, "a_color");
    glBindAttribLocation(program, GlProgram::kSlot, "a_slot");
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        InfoLog message{};
        glGetProgramInfoLog(program, message.size(), nullptr, message.data());
        log("A shader program does not link: {}", message.data());
    }
    return linked;
}

} // namespace

GlProgram GlProgram::build(const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint name = glCreateProgram();
    if (!attachShader(name, GL_VERTEX_SHADER, vertexSource) ||
        !attachShader(name, GL_FRAGMENT_SHADER, fragmentSource) || !link(name)) {
        glDeleteProgram(name);
        return {};
    }

    // glUniform1i() writes to the program in use, hence this call; the new program stays in use
    // afterwards. The loop starts at 1 because sampler uniforms begin at 0, and a sampler that the
    // shader lacks has location -1, which GL ignores.
    glUseProgram(name);
    for (int slot = 1; slot < DrawCall::kMaxTextures; ++slot) {
        glUniform1i(glGetUniformLocation(name, ("u_texture" + std::to_string(slot)).c_str()), slot);
    }
    return {name, glGetUniformLocation(name, "u_projection"), glGetUniformLocation(name, "u_texelSize"),
            glGetUniformLocation(name, "u_alphaThreshold")};
}

} // namespace engine
