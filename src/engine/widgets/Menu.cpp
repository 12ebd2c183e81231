#include "engine/widgets/Menu.h"

#include "engine/input/EventDispatcher.h"

namespace engine {

Menu::Menu() {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    auto listener = make<TouchListener>();
    listener->swallowsTouches = true;
    listener->onBegan = [this](Touch& touch) { return beginTouch(touch); };
    listener->onMoved = [this](Touch& touch) { hold(_touch ? getItemForTouch(touch) : nullptr); };
    listener->onEnded = [this](Touch& touch) { endTouch(touch); };
    listener->onCancelled = [this](Touch&) { letGo(); };
    events().add(listener, this);
}

void Menu::onExit() {
    letGo();
    Layer::onExit();
}

MenuItem* Menu::getItemForTouch(const Touch& touch) {
    for (const auto& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(touch.getLocation())) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::beginTouch(const Touch& touch) {
    if (_touch || !_enabled || !isVisibleInTree()) {
        return false;
    }
    MenuItem* item = getItemForTouch(touch);
    if (!item) {
        return refuseTouch(touch);
    }
    _touch = &touch;
    hold(item);
    return true;
}

// Its end, with no item held, clicks nothing.
bool Menu::refuseTouch(const Touch& touch) {
    for (const auto& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item && item->isVisible() && !item->isEnabled() && item->hitTest(touch.getLocation())) {
            // Its answer may remove it.
            const IntrusivePtr<MenuItem> keepAlive(item);
            return item->refuseWhileDisabled();
        }
    }
    return false;
}

// A tap that does not move leaves the held item as it was when the touch began; the item may have been hidden, or
// moved away and another brought under the finger, since. Only the item still under the touch is clicked.
void Menu::endTouch(const Touch& touch) {
    const IntrusivePtr<MenuItem> item = _heldItem;
    const bool isStillUnder = item && _enabled && isVisibleInTree() && getItemForTouch(touch) == item.get();
    letGo();
    if (isStillUnder && item->getParent()) {
        item->activate();
    }
}

void Menu::letGo() {
    _touch.reset();
    hold(nullptr);
}

void Menu::hold(MenuItem* item) {
    if (_heldItem == item) {
        return;
    }
    // An item's response to either call may remove it, or make the menu let go.
    const IntrusivePtr<MenuItem> next(item);
    if (const IntrusivePtr<MenuItem> previous = std::exchange(_heldItem, next)) {
        previous->unselected();
    }
    if (next && _heldItem == next) {
        next->selected();
    }
}

} // namespace engine
