#pragma once

#include <GLES2/gl2.h>

#include <string>

namespace engine {

// A linked GL program, and where the uniforms that the engine sets are in it. Its sampler uniforms are bound to the
// texture units of their slots.
struct GlProgram {
    enum Attribute : GLuint { kPosition, kTexCoord, kColor, kSlot };

    // When the sources do not build, this logs why and gives a program with no name.
    static GlProgram build(const std::string& vertexSource, const std::string& fragmentSource);

    GLuint name = 0;
    GLint projection = -1;
    GLint texelSize = -1;
    GLint alphaThreshold = -1;
};

} // namespace engine
