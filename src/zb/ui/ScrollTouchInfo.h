#pragma once

#include "engine/scene/Node.h"
#include "zb/IntrusivePtr.h"

// What a screen remembers while a finger drags a large node under the view.
struct ScrollTouchInfo final : engine::Ref {
    // The nearest position at which the node still covers the view; a node that is too small for that is centred.
    // With no node, the position as it is.
    engine::Vec2 fitPosition(engine::Vec2 position, engine::Size view) const;

    IntrusivePtr<engine::Node> node;
    engine::Vec2 touchStart;
    engine::Vec2 nodeStart;
};
