// Opens a screen as a button with "pushlayer:" would, and raises a screen's events as the code behind it does.

#include "drive/Command.h"
#include "drive/Failure.h"
#include "drive/Nodes.h"
#include "map/notifications/NotificationsLayer.h"
#include "zb/NodeExt.h"
#include "zb/nodes/LayerExt.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace drive {
namespace {

// The words after the file are NAME=VALUE macros, which the code that opens the screen would set around its load.
void pushLayer(Driver&, const Words& arguments) {
    SmartScene* scene = SmartScene::getRunning();
    if (!scene) {
        fail("no screen is running");
    }
    std::vector<std::pair<std::string, std::string>> macros;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::size_t equals = arguments[index].find('=');
        if (equals == std::string::npos || equals == 0) {
            fail("\"{}\" is no NAME=VALUE", arguments[index]);
        }
        macros.emplace_back(arguments[index].substr(0, equals), arguments[index].substr(equals + 1));
    }
    const auto before = scene->getChildren().size();
    {
        const xmlLoader::macros::Temporal scoped(macros);
        pushLayerFromFile(scene, arguments[0]);
    }
    if (scene->getChildren().size() == before) {
        fail("\"{}\" is no screen", arguments[0]);
    }
}

// Runs an event of a screen's layout, as the code does on news that a journey cannot bring about alone: an answer
// from a human rival, say.
void runEvent(Driver&, const Words& arguments) {
    auto* screen = dynamic_cast<NodeExt*>(&getNode(arguments[0]));
    if (!screen) {
        fail("{} has no events", arguments[0]);
    }
    if (!screen->runEvent(arguments[1])) {
        fail("{} has no event \"{}\"", arguments[0], arguments[1]);
    }
}

// Stands the named ribbons in the map's column, and no others, whatever the news says: a short journey brings no
// news for the hero room's ribbon or the tournament's, and what other news it has would take their places.
void standRibbons(Driver&, const Words& arguments) {
    auto* column = dynamic_cast<NotificationsLayer*>(&getNode("notifications"));
    if (!column) {
        fail("the map shows no ribbons");
    }
    std::vector<NotificationType> named;
    for (const std::string& name : arguments) {
        const auto found = std::ranges::find(kNotificationNames, name);
        if (found == kNotificationNames.end()) {
            fail("there is no ribbon called \"{}\"", name);
        }
        named.push_back(static_cast<NotificationType>(std::distance(kNotificationNames.begin(), found)));
    }
    // The others go first: a ribbon keeps its place in the column, so those named fill it from the top only once
    // it is empty.
    for (std::size_t kind = 0; kind < kNotificationNames.size(); ++kind) {
        const auto type = static_cast<NotificationType>(kind);
        if (std::ranges::find(named, type) == named.end()) {
            column->hideNotification(type);
        }
    }
    for (const NotificationType type : named) {
        column->showNotification(type);
    }
}

const CommandTable kCommands{
    {"push-layer FILE [NAME=VALUE...]", pushLayer},
    {"run-event NODE EVENT", runEvent},
    {"stand-ribbons KIND...", standRibbons},
};

} // namespace
} // namespace drive
