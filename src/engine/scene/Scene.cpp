/*
 * Takes the design size at construction; a later setDesignSize() does not resize it.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint(kAnchorMiddle);
    Node::setContentSize(director().getDesignSize());
}

} // namespace engine
