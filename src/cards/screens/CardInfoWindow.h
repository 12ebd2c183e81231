#pragma once

#include "zb/ui/BlurredLayer.h"

#include <string>

// A card's details in a window of their own over the screen that asked for them. Pushed on the scene like any other
// window, it has the scene dim what lies beneath and that screen blur, and takes the taps until it is put away by its
// close button, the back key or a tap beside it. Screens with room to show the details beside their cards keep a
// UICardInfo of their own instead.
class CardInfoWindow final : public BlurredLayer {
public:
    ENGINE_CREATE(CardInfoWindow)

    // Pushes the details of that card at that level on the running scene. Nothing opens when no SmartScene runs.
    static IntrusivePtr<CardInfoWindow> open(const std::string& cardName, int level);

    using BlurredLayer::init;
    bool init(const std::string& cardName, int level);

    static constexpr const char* kLayout = "ini/cards/card_info_window.xml";
};
