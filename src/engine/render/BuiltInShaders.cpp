/*
 * Builds the GLSL sources of the engine's shaders as strings. The fragment sources share a
 * prelude, whose varyings must match by name and type those that the vertex source writes. Only
 * the textured one reads v_slot, and its samplers and comparisons grow with the texture count.
 */
#include "engine/render/BuiltInShaders.h"

#include <fmt/format.h>

namespace engine::builtInShaders {
namespace {

// Medium precision cannot address every texel of a large sheet.
const std::string kFragmentPrelude = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
)";

// GLSL ES cannot index samplers by a variable, so the choice is a tree of comparisons.
std::string sampleOneOf(int first, int count) {
    // The halving ends at one texture, so `count` must be at least 1.
    if (count == 1) {
        return fmt::format("texel = texture2D(u_texture{}, v_texCoord);", first == 0 ? "" : std::to_string(first));
    }
    // Each threshold lies midway between two slot numbers, so a slot that interpolation has
    // shifted slightly still picks its own texture. With four textures the first test is against
    // 1.5 and the second against 0.5 or 2.5.
    const int half = count / 2;
    return fmt::format("if (v_slot < {}.5) {{ {} }} else {{ {} }}", first + half - 1, sampleOneOf(first, half),
                       sampleOneOf(first + half, count - half));
}

} // namespace

std::string vertex() {
    return R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute float a_slot;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
varying float v_slot;

void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
    v_slot = a_slot;
}
)";
}

std::string texturedFragment(int textureCount) {
    std::string source = kFragmentPrelude + "varying float v_slot;\n";
    // Starts at 1 because the prelude already declares u_texture, which is slot 0.
    for (int slot = 1; slot < textureCount; ++slot) {
        source += fmt::format("uniform sampler2D u_texture{};\n", slot);
    }
    return source + "void main() { vec4 texel; " + sampleOneOf(0, textureCount) +
           " gl_FragColor = texel * v_color; }\n";
}

// The weights add up to 1, so the grey of a premultiplied colour never exceeds its alpha and the
// result stays premultiplied.
std::string grayscaleFragment() {
    return kFragmentPrelude + R"(
void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    gl_FragColor = vec4(vec3(dot(color.rgb, vec3(0.2126, 0.7152, 0.0722))), color.a);
}
)";
}

// A discarded pixel leaves the stencil buffer alone too, so the discard is what gives a mask its
// shape.
std::string maskFragment() {
    return kFragmentPrelude + R"(
uniform float u_alphaThreshold;

void main() {
    if (texture2D(u_texture, v_texCoord).a * v_color.a <= u_alphaThreshold)
        discard;
    gl_FragColor = vec4(0.0);
}
)";
}

} // namespace engine::builtInShaders
