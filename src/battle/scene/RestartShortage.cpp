#include "battle/scene/RestartShortage.h"

#include "battle/scene/GameScene.h"
#include "zb/Config.h"
#include "zb/Hooks.h"
#include "zb/ui/DialogLayer.h"
#include "zb/xml/Macros.h"

namespace {

constexpr int kShopLayout = 1;
constexpr int kShopGoldTab = 1;

} // namespace

bool readUseDialog(const std::string& value) {
    return strToBool(xmlLoader::macros::parse(value)) && Config::shared().get<bool>("useDialogs");
}

void offerGoldForRestart(GameScene& scene, bool useDialog) {
    if (!useDialog) {
        scene.pushLayer(frameworkHooks().createShop(kShopLayout, kShopGoldTab));
        return;
    }
    DialogLayer::createAndRun("ini/dialogs/nofuel.xml", [&scene](bool yes) {
        if (yes) {
            scene.restartLevel();
        }
    });
}
