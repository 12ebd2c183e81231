#pragma once

#include <string>

// The sources of the engine's own shaders. ShaderProgram.h lists what a shader is given.
namespace engine::builtInShaders {

std::string vertex();

// Tints whichever of `textureCount` textures, u_texture and then u_texture1 upwards, the vertices choose.
std::string texturedFragment(int textureCount);
std::string grayscaleFragment();
// Keeps the pixels whose alpha is above u_alphaThreshold.
std::string maskFragment();

} // namespace engine::builtInShaders
