/*
 * Takes its size from the director once, at construction, and turns about its middle.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint(kAnchorMiddle);
    Node::setContentSize(director().getDesignSize());
}

} // namespace engine
