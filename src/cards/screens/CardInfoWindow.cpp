/*
 * Builds a card's details window from its layout, points the panel inside at the requested card
 * and level, and pushes the result on the running scene.
 */
#include "cards/screens/CardInfoWindow.h"

#include "cards/UICardInfo.h"
#include "zb/ui/SmartScene.h"

IntrusivePtr<CardInfoWindow> CardInfoWindow::open(const std::string& cardName, int level) {
    SmartScene* scene = SmartScene::getRunning();
    if (!scene) {
        return nullptr;
    }
    auto window = create(cardName, level);
    if (window) {
        scene->pushLayer(window);
    }
    return window;
}

bool CardInfoWindow::init(const std::string& cardName, int level) {
    if (!BlurredLayer::init()) {
        return false;
    }
    setDisapparanceOnBackButton(true);
    load(kLayout);
    // The panel comes from the layout, so load() must run first; if the layout has none, the
    // window still opens, without these details.
    if (UICardInfo* info = getPart<UICardInfo>("window/cardinfo")) {
        info->setCardName(cardName);
        info->setCardLevel(level);
        info->build();
    }
    return true;
}
