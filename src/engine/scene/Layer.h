#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A node the size of the screen, placed by its lower left corner and scaled about its middle.
class Layer : public Node {
public:
    ENGINE_CREATE(Layer)
    Layer();
};

} // namespace engine
