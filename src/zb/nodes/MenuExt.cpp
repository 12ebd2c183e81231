#include "zb/nodes/MenuExt.h"

#include "engine/input/Touch.h"
#include "engine/widgets/MenuItem.h"

engine::MenuItem* MenuExt::getItemForTouch(const engine::Touch& touch) {
    const Children& children = getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* item = dynamic_cast<engine::MenuItem*>(child->get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(touch.getLocation())) {
            return item;
        }
    }
    return nullptr;
}
