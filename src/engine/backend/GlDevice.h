#pragma once

#include "engine/render/GraphicsDevice.h"

#include <memory>

namespace engine {

// The graphics device for the OpenGL ES 2 context that is current, which needs a stencil buffer. Make it right after
// the context and destroy it right before; in between, textures are uploaded and the renderer really draws.
std::unique_ptr<GraphicsDevice> makeGlDevice();

} // namespace engine
