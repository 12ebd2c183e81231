#pragma once

#include "engine/scene/Node.h"
#include "zb/NodeExt.h"

// A plain node with the mixin: the type "nodeext".
class NodeExt_ : public engine::Node, public NodeExt {
public:
    ENGINE_CREATE(NodeExt_)

    bool init() override { return Node::init() && NodeExt::init(); }
    engine::Node* as_node_pointer() override { return this; }
};
