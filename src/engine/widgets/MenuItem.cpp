/*
 * Turns the state of a menu item into what the player sees and calls its callback on a click. The
 * base class keeps the callback and the state and tests touches in its own space. An image item
 * picks again which of its children to show after a change of state or image, while a label item
 * scales itself through a tagged action and recolours its label.
 */
#include "engine/widgets/MenuItem.h"

#include "engine/actions/Tweens.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

constexpr int kSwellTag = 0x5e11;
constexpr float kSwellSeconds = 0.1f;
constexpr float kSwellScale = 1.2f;
constexpr Color3B kDisabledColor{126, 126, 126};

IntrusivePtr<Sprite> spriteOrNull(const std::string& image) {
    return image.empty() ? nullptr : Sprite::create(image);
}

// Stopping the running swell first keeps two scale actions from pulling at the node; the new one
// starts from whatever scale the old one had reached.
void swellTo(Node& node, float scale) {
    node.stopActionByTag(kSwellTag);
    node.runAction(make<ScaleTo>(kSwellSeconds, scale), kSwellTag);
}

} // namespace

MenuItem::MenuItem() {
    setAnchorPoint(kAnchorMiddle);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

bool MenuItem::init(MenuCallback callback) {
    _callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (_enabled && _callback) {
        // The callback may drop the last other reference to the item or replace _callback while it
        // runs, so both the item and a copy of the callback are held until it returns.
        const IntrusivePtr<MenuItem> keepAlive(this);
        const MenuCallback callback = _callback;
        callback(this);
    }
}

Rect MenuItem::rect() const {
    // With the anchor in the middle, an item of 100 by 40 at (200, 100) gives a rectangle that
    // starts at (150, 80).
    const Size size = getContentSize();
    return {getPosition() - Vec2(size.width * getAnchorPoint().x, size.height * getAnchorPoint().y), size};
}

bool MenuItem::hitTest(Vec2 worldPoint) const {
    // Only the size of rect() counts here, since the point is already in the item's own space,
    // where scale and rotation have been undone.
    return Rect({}, rect().size).contains(convertToNodeSpace(worldPoint));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         MenuCallback callback) {
    setNormalImage(spriteOrNull(normal));
    setSelectedImage(spriteOrNull(selected));
    setDisabledImage(spriteOrNull(disabled));
    return MenuItem::init(std::move(callback));
}

void MenuItemImage::setNormalImage(IntrusivePtr<Node> image) {
    // A null image leaves the item at its last size.
    if (image) {
        setContentSize(image->getContentSize());
    }
    replaceImage(_normalImage, std::move(image));
}

void MenuItemImage::setSelectedImage(IntrusivePtr<Node> image) {
    replaceImage(_selectedImage, std::move(image));
}

void MenuItemImage::setDisabledImage(IntrusivePtr<Node> image) {
    replaceImage(_disabledImage, std::move(image));
}

void MenuItemImage::replaceImage(IntrusivePtr<Node>& slot, IntrusivePtr<Node> image) {
    if (slot == image) {
        return;
    }
    removeChild(slot);
    slot = std::move(image);
    if (slot) {
        slot->setAnchorPoint({0, 0});
        addChild(slot);
    }
    showImageForState();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showImageForState();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showImageForState();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImageForState();
}

void MenuItemImage::showImageForState() {
    // A tab stays selected while it is disabled.
    const Node* shown = _normalImage;
    // Selection wins over being disabled. An item that is both, but has no selected image, falls
    // through to the disabled one, and then to the normal one.
    if (isSelected() && _selectedImage) {
        shown = _selectedImage;
    } else if (!isEnabled() && _disabledImage) {
        shown = _disabledImage;
    }
    for (Node* image : {_normalImage.get(), _selectedImage.get(), _disabledImage.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

bool MenuItemLabel::init(IntrusivePtr<Label> label, MenuCallback callback) {
    if (!label) {
        return false;
    }
    removeChild(_label);
    _label = std::move(label);
    _label->setAnchorPoint({0, 0});
    addChild(_label);
    setContentSize(_label->getContentSize());
    return MenuItem::init(std::move(callback));
}

void MenuItemLabel::setString(const std::string& text) {
    if (_label) {
        _label->setString(text);
        setContentSize(_label->getContentSize());
    }
}

void MenuItemLabel::selected() {
    // The scale is taken only at rest. Pressed again at 1.1 on its way back to 1, the label would
    // otherwise take 1.1 for its resting scale and swell to 1.32, growing with quick taps.
    if (!isSelected() && !getActionByTag(kSwellTag)) {
        _restingScale = getScale();
    }
    MenuItem::selected();
    swellTo(*this, _restingScale * kSwellScale);
}

void MenuItemLabel::unselected() {
    // This must be asked before the base class clears the state. Without a press there is nothing
    // to undo, and _restingScale may be out of date.
    if (isSelected()) {
        swellTo(*this, _restingScale);
    }
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice must not save the grey as the colour to restore, so only a real change gets
    // in.
    if (_label && enabled != isEnabled()) {
        if (!enabled) {
            _enabledColor = _label->getColor();
        }
        _label->setColor(enabled ? _enabledColor : kDisabledColor);
    }
    MenuItem::setEnabled(enabled);
}

} // namespace engine
