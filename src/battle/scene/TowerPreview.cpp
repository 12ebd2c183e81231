/*
 * Builds the preview by handing the tower's name, level, picture and radius to its layout as
 * macros. They must be set before the layout is loaded, and the unit's resources come before the
 * search for its picture.
 */
#include "battle/scene/TowerPreview.h"

#include "battle/scene/LoadLevelScene.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitUpgrader.h"
#include "cards/CardsController.h"
#include "zb/ui/ImageManager.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

namespace {

float getRadiusOfCard(const std::string& name) {
    const Card* card = CardsController::shared().getCard(name);
    // An unknown card, or one with no collected level, counts as level 1.
    const int level = std::max(card ? card->getMaxCollectedLevel() : 0, 1);
    if (const ParamCollection* params = UnitUpgrader::shared().getInfo(name).findCardLevel(level);
        params && params->isExist("radius")) {
        return strTo<float>(params->get("radius"));
    }
    // Reached when the card level has no radius of its own; a missing attribute reads as 0.
    return xmlLoader::loadDoc(Unit::getXMLPath(UnitType::Tower, name))
        ->document_element()
        .attribute("radius")
        .as_float();
}

// A tower with a head to turn has a picture for each facing, the others have one.
std::string findPicture(const std::string& name) {
    // The turned frame is tried first; with neither frame present the name is empty.
    for (const char* frame : {"::idle045_00.png", "::idle_00.png"}) {
        if (ImageManager::shared().spriteFrame(name + frame)) {
            return name + frame;
        }
    }
    return {};
}

} // namespace

bool TowerPreview::init(const std::string& unitName, float radius) {
    if (!NodeExt_::init()) {
        return false;
    }
    if (LoadLevelScene* loading = LoadLevelScene::getInstance()) {
        loading->loadInGameResources(unitName);
    }
    xmlLoader::macros::set("tower_name", unitName);
    xmlLoader::macros::set("tower_level", xmlLoader::macros::get(unitName + "_lvl"));
    xmlLoader::macros::set("tower_picture", findPicture(unitName));
    // kRadiusOfCard is 0, so a radius of 0 asks for the card's own, while 150 is used as given.
    xmlLoader::macros::set("radius", toStr(radius == kRadiusOfCard ? getRadiusOfCard(unitName) : radius));
    load("ini/gamescene/towerpreview.xml");
    return true;
}
