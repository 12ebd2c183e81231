#pragma once

#include "engine/widgets/Menu.h"
#include "zb/NodeExt.h"

// A menu with the mixin: the types "menu" and "menuext". Where items overlap, the one on top takes the touch.
class MenuExt : public engine::Menu, public NodeExt {
public:
    ENGINE_CREATE(MenuExt)

    bool init() override { return Menu::init() && NodeExt::init(); }
    engine::Node* as_node_pointer() override { return this; }

protected:
    engine::MenuItem* getItemForTouch(const engine::Touch& touch) override;
};
