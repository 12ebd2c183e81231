#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/MenuItem.h"

namespace engine {

// A layer that turns touches into clicks on those of its children that are menu items. It swallows a touch that
// begins on an item, or on a disabled one that refuses it, and lets every other pass. A new menu stands at (0, 0) and
// cascades colour and opacity.
class Menu : public Layer {
public:
    ENGINE_CREATE(Menu)

    Menu();

    // A disabled menu takes no new touches. Its items look as they did.
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Lets go of the item that is held, without clicking it.
    void onExit() override;

protected:
    // The first child that is a visible, enabled item under the touch, or null.
    virtual MenuItem* getItemForTouch(const Touch& touch);

private:
    bool beginTouch(const Touch& touch);
    // The first visible, disabled item under the touch is asked to say why it cannot be pressed.
    bool refuseTouch(const Touch& touch);
    void endTouch(const Touch& touch);
    void letGo();
    void hold(MenuItem* item);

    IntrusivePtr<MenuItem> _heldItem;
    WeakPtr<const Touch> _touch; // the one that is being followed
    bool _enabled = true;
};

} // namespace engine
