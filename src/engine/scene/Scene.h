#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of one screenful of nodes, shaped like a Layer. The director runs one at a time.
class Scene : public Node {
public:
    ENGINE_CREATE(Scene)
    Scene();
};

} // namespace engine
