#pragma once

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <functional>

namespace engine {

// Gets the item that was clicked.
using MenuCallback = std::function<void(Ref* sender)>;

// Something to click. An item takes no touches itself: the menu that holds it calls selected(), unselected() and
// activate(). The anchor starts in the middle.
class MenuItem : public Node {
public:
    ENGINE_CREATE(MenuItem)

    MenuItem();

    using Node::init;
    bool init(MenuCallback callback);

    virtual void setCallback(MenuCallback callback) { _callback = std::move(callback); }

    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    // Calls the callback, unless the item is disabled. The callback may remove the item or replace itself.
    virtual void activate();

    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    virtual bool isEnabled() const { return _enabled; }
    // A touch of the item while it is disabled: whether the item says why it cannot be pressed, which keeps the touch
    // from what lies under it. An item says nothing by default, and the touch passes on.
    virtual bool refuseWhileDisabled() { return false; }

    // The area that takes touches, in the parent's space as it would be with the item neither scaled nor turned.
    virtual Rect rect() const;
    // Whether a point in world space lies in that area, or in another that the item takes as its own.
    virtual bool hitTest(Vec2 worldPoint) const;

private:
    MenuCallback _callback;
    bool _selected = false;
    bool _enabled = true;
};

// An item that shows one of three nodes, its children, according to its state; the normal one stands in for any
// that is missing. The item is as large as the normal image.
class MenuItemImage : public MenuItem {
public:
    ENGINE_CREATE(MenuItemImage)

    using MenuItem::init;
    // Each image is a frame name, a file, or empty.
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              MenuCallback callback);

    // The new image, which may be null, is anchored at its lower left; the old one is removed.
    void setNormalImage(IntrusivePtr<Node> image);
    void setSelectedImage(IntrusivePtr<Node> image);
    void setDisabledImage(IntrusivePtr<Node> image);
    Node* getNormalImage() const { return _normalImage.get(); }
    Node* getSelectedImage() const { return _selectedImage.get(); }
    Node* getDisabledImage() const { return _disabledImage.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(IntrusivePtr<Node>& slot, IntrusivePtr<Node> image);
    void showImageForState();

    IntrusivePtr<Node> _normalImage;
    IntrusivePtr<Node> _selectedImage;
    IntrusivePtr<Node> _disabledImage;
};

// An item that is a line of text. It swells while it is held and turns grey while it is disabled.
class MenuItemLabel : public MenuItem {
public:
    ENGINE_CREATE(MenuItemLabel)

    using MenuItem::init;
    // Fails without a label.
    bool init(IntrusivePtr<Label> label, MenuCallback callback);

    // Gives the item the label's new size.
    void setString(const std::string& text);
    Label* getLabel() const { return _label.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    IntrusivePtr<Label> _label;
    Color3B _enabledColor;
    float _restingScale = 1;
};

} // namespace engine
