/*
 * Declares a menu item whose coloured rectangle follows the size of its text.
 */
#pragma once

#include "engine/render/Sprite.h"
#include "engine/widgets/MenuItem.h"
#include "zb/IntrusivePtr.h"

#include <string>

// A line of text on a coloured rectangle: the button of the developer menus.
class MenuItemTextBG final : public engine::MenuItemLabel {
public:
    static IntrusivePtr<MenuItemTextBG> create(const std::string& text, engine::Color4F background,
                                               engine::Color3B textColor, engine::MenuCallback callback);

    // False when the background sprite or the base item cannot be set up; create() then returns
    // null.
    bool initWithText(const std::string& text, engine::Color4F background, engine::Color3B textColor,
                      engine::MenuCallback callback);

    // Refits the rectangle after changing the text; changing the label through getText() does not.
    void setText(const std::string& text);
    engine::Label* getText() const { return getLabel(); }
    engine::Sprite* getBG() const { return _background; }

private:
    IntrusivePtr<engine::Sprite> _background;
};
