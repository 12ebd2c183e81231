/*
 * Answers a lack of gold for a rematch with one of two questions: the shop offer, priced at the
 * connector's current bet, or a dialog whose yes restarts the level.
 */
#include "battle/scene/RestartShortage.h"

#include "battle/scene/GameScene.h"
#include "online/OnlineConnector.h"
#include "shop/ShopLayer2.h"
#include "zb/Config.h"
#include "zb/ui/DialogLayer.h"
#include "zb/xml/Macros.h"

namespace {

// The question of every screen where the gold is short of a duel's stake.
const std::string kShortOfStake = "ini/dialogs/nogold.xml";

} // namespace

bool readUseDialog(const std::string& value) {
    // Macros are resolved before the text is read as a flag.
    return strToBool(xmlLoader::macros::parse(value)) && Config::shared().get<bool>("useDialogs");
}

void offerGoldForRestart(GameScene& scene, bool useDialog) {
    if (!useDialog) {
        ShopLayer2::askToShopForMore(kShortOfStake, OnlineConnector::shared().bet, "shop_gold_missing_rematch");
        return;
    }
    // The scene is held by reference, so it must outlive the dialog.
    DialogLayer::createAndRun("ini/dialogs/nofuel.xml", [&scene](bool yes) {
        if (yes) {
            scene.restartLevel();
        }
    });
}
