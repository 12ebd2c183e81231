// Opens a screen as a button with "pushlayer:" would.

#include "drive/Command.h"
#include "drive/Failure.h"
#include "zb/nodes/LayerExt.h"
#include "zb/ui/SmartScene.h"

namespace drive {
namespace {

void pushLayer(Driver&, const Words& arguments) {
    SmartScene* scene = SmartScene::getRunning();
    if (!scene) {
        fail("no screen is running");
    }
    const auto before = scene->getChildren().size();
    pushLayerFromFile(scene, arguments[0]);
    if (scene->getChildren().size() == before) {
        fail("\"{}\" is no screen", arguments[0]);
    }
}

const CommandTable kCommands{
    {"push-layer FILE", pushLayer},
};

} // namespace
} // namespace drive
