#pragma once

#include "engine/base/Ref.h"

#include <pugixml.hpp>

class NodeExt;

// A piece of behaviour that a description attaches to a node, as a child of its `components` element.
class NodeComponent : public engine::Ref {
public:
    virtual bool init() { return true; }
    // Runs before the component has an owner.
    virtual void load(pugi::xml_node /*element*/) {}
    virtual void onAdded() {}

    NodeExt* getOwner() const { return _owner; }

private:
    friend class NodeExt;

    NodeExt* _owner = nullptr;
};
