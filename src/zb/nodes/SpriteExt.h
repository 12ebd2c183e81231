#pragma once

#include "engine/render/Sprite.h"
#include "zb/NodeExt.h"

// A sprite with the mixin: the type "spriteext".
class SpriteExt : public engine::Sprite, public NodeExt {
public:
    ENGINE_CREATE(SpriteExt)

    bool init() override { return Sprite::init() && NodeExt::init(); }
    engine::Node* as_node_pointer() override { return this; }
};
