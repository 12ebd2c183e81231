#pragma once

#include "engine/widgets/Button.h"
#include "zb/IntrusivePtr.h"

#include <string>

// The engine's button with the game's habits: it shrinks while pressed, clicks, and its parts go by the names of a
// menu item's ("normal", "selected", "disabled" and "text").
class Button : public engine::ui::Button {
public:
    ENGINE_CREATE(::Button)

    bool init() override;
    Node* getChildByName(std::string_view name) const override;

    // Takes the button's touch callback. Empty for silence.
    void setSoundOnClick(const std::string& sound);
    // Calls the click callback, without the sound.
    void simulateClick();
};
