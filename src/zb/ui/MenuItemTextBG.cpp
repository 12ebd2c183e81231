/*
 * Builds a menu item from a system-font label and a tinted square sprite stretched behind it.
 * Creation loads the sprite first, then the label, and ends in setText(), which fits the square to
 * the text and so needs both to exist.
 */
#include "zb/ui/MenuItemTextBG.h"

#include "engine/text/Label.h"
#include "zb/ui/ImageManager.h"

namespace {

constexpr float kFontSize = 16;

// Clamping comes first because converting an out-of-range float to a byte is undefined; the
// fraction is dropped, so 0.5 gives 127.
std::uint8_t truncateToByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.f, 1.f) * 255);
}

} // namespace

IntrusivePtr<MenuItemTextBG> MenuItemTextBG::create(const std::string& text, engine::Color4F background,
                                                    engine::Color3B textColor, engine::MenuCallback callback) {
    auto item = engine::make<MenuItemTextBG>();
    return item->initWithText(text, background, textColor, std::move(callback)) ? item : nullptr;
}

bool MenuItemTextBG::initWithText(const std::string& text, engine::Color4F background, engine::Color3B textColor,
                                  engine::MenuCallback callback) {
    _background = ImageManager::sprite("images/square.png");
    if (!_background || !init(engine::Label::createWithSystemFont(text, "Arial", kFontSize), std::move(callback))) {
        return false;
    }

    getLabel()->setColor(textColor);
    // With the anchor at zero the square grows from the item's origin when scaled, not around its
    // own middle.
    _background->setAnchorPoint({});
    _background->setColor({truncateToByte(background.r), truncateToByte(background.g), truncateToByte(background.b)});
    _background->setOpacity(truncateToByte(background.a));
    addChild(_background, -1);
    setText(text);
    return true;
}

void MenuItemTextBG::setText(const std::string& text) {
    setString(text);
    const engine::Size size = getLabel()->getContentSize();
    // The label's size serves directly as the scale, so the fit relies on a square picture one
    // unit wide and high.
    _background->setScale(size.width, size.height);
}
