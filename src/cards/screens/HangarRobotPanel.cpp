// The hangar's robot panel: the preview's event lists, each fitted part's rows and the robot's totals.
#include "battle/heroes/UnitRobot.h"
#include "battle/units/UnitUpgrader.h"
#include "cards/CardEffects.h"
#include "cards/CardsController.h"
#include "cards/NodeParameters.h"
#include "cards/screens/HangarLayer.h"
#include "engine/base/Files.h"
#include "engine/render/SpriteFrame.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <set>

namespace {

const std::string kParameterDialog = "ini/dialogs/parameter_shortdeck.xml";

bool isKnownPicture(const std::string& path) {
    return engine::spriteFrames().find(path) || engine::files().exists(path);
}

void setLabel(engine::Node* root, const std::string& path, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(getNodeByPath(root, path))) {
        label->setVerbatim(text);
    }
}

// A robot whose parts give none of a figure has none of it, and its cell says so: a column of zeros reads as figures
// that were measured.
void setFigure(engine::Node* root, const std::string& path, const std::string& figure) {
    const bool isNone = figure == "0" || figure == "0-0";
    setLabel(root, path, isNone ? Language::shared().string("hangar_figure_none") : figure);
}

// The first of the paths that leads somewhere.
std::string firstPath(engine::Node* root, const std::string& path, const std::string& otherwise) {
    return getNodeByPath(root, path) ? path : otherwise;
}

} // namespace

std::string HangarLayer::getRobotName() const {
    return getParamCollection().get("robot_name", "robot");
}

void HangarLayer::applyDeckToRobot() {
    const std::string robot = getRobotName();
    runEvent(robot + "_clear");
    runEvent("robot_clear");
    std::set<IntrusivePtr<UICard>, UICard::CompareUICardPriority> fitted(_deckController->getDeck().begin(),
                                                                         _deckController->getDeck().end());
    for (const IntrusivePtr<UICard>& widget : fitted) {
        const std::string name = getCardName(*widget);
        runEvent(robot + "_" + name);
        describePart(name);
    }
    showRobotTotals();
    bindInfoButtons();
}

void HangarLayer::describePart(const std::string& name) {
    engine::Node* slot = findSlotNode(getCardSlot(name));
    engine::Node* description = slot ? getNodeByPath(slot, "desc") : nullptr;
    if (!description) {
        return;
    }
    if (auto* detail = dynamic_cast<Text*>(getNodeByPath(description, "detail"))) {
        detail->setString(name + "_name");
    }
    if (auto* text = dynamic_cast<Text*>(getNodeByPath(description, "text"))) {
        text->setString(name + "_desc");
    }
    auto* rows = dynamic_cast<NodeParameters*>(getNodeByPath(description, "params"));
    if (!rows) {
        return;
    }
    rows->clear();
    const Card* card = CardsController::shared().getCard(name);
    const int level = card ? card->getMaxCollectedLevel() : 0;
    const UnitUpgradeInfo* table = &UnitUpgrader::shared().getInfo(name);
    // A part whose own table stops short lends its skill's; a skill of no table gives no rows.
    if (const std::string skill = card ? card->params.get("skill") : "";
        std::ssize(table->cardLevels) < level && !skill.empty()) {
        table = &UnitUpgrader::shared().getInfo(skill);
    }
    const ParamCollection* properties = table->findCardLevel(level);
    if (!properties) {
        return;
    }
    const std::string icons = Config::shared().get("resourceCards") + "effect/";
    // The same figures as the card's details give, so that a part reads alike on both screens.
    for (const CardEffect& effect : listCardEffects(*properties, *properties, {})) {
        if (isKnownPicture(icons + effect.name + ".png")) {
            rows->append(effect.value, icons + effect.name + ".png");
        }
    }
}

void HangarLayer::showRobotTotals() {
    const std::string macro = getRobotName() + "_resource";
    // Loading the robot may set its resource macro, which the hangar's own preview relies on.
    const std::string kept = xmlLoader::macros::get(macro);
    const IntrusivePtr<UnitRobot> robot = xmlLoader::load_node<UnitRobot>(Config::shared().get("PathUnitRobot"));
    if (kept != macro) {
        xmlLoader::macros::set(macro, kept);
    } else {
        xmlLoader::macros::erase(macro);
    }
    if (!robot) {
        return;
    }
    robot->applyDetailParameters();
    const BattleEffect::Positive& sheet = robot->getEffect().positive;
    const auto value = [](const std::string& name) { return "parameters/" + name + "/value"; };
    setFigure(this, firstPath(this, value("attack"), value("damage")),
              formatFigure(sheet.damageMin) + "-" + formatFigure(sheet.damageMax));
    setFigure(this, value("armor"), formatFigure(sheet.armor));
    setFigure(this, firstPath(this, value("shield_fire"), value("fireResist")), formatFigure(sheet.fire.resist * 100));
    setFigure(this, firstPath(this, value("shield_electro"), value("electroResist")),
              formatFigure(sheet.electro.resist * 100));
    // Rates are the damage each second, as a part's card gives them.
    setFigure(this, firstPath(this, value("electro_rate"), value("electroRate")),
              formatEffectRange(sheet.electro.rateMin, sheet.electro.rateMax));
    setFigure(this, value("dexterity"), formatFigure(sheet.dexterity * 100));
    setFigure(this, value("health"), formatFigure(robot->getHealth()));
    setLabel(this, value("player_health"), "0");
    setFigure(this, value("poisonResist"), formatFigure(sheet.poison.resist * 100));
    setFigure(this, value("velocity"), formatFigure(robot->getMover().getVelocity()));
    setFigure(this, value("fireRate"), formatEffectRange(sheet.fire.rateMin, sheet.fire.rateMax));
}

void HangarLayer::bindInfoButtons() {
    engine::Node* parameters = getNodeByPath(this, "parameters");
    if (!parameters) {
        return;
    }
    for (const auto& child : parameters->getChildren()) {
        auto* info = dynamic_cast<zbMenuItem*>(getNodeByPath(child.get(), "menu/info"));
        if (!info) {
            continue;
        }
        info->setCallback([parameter = child->getName()](engine::Ref*) {
            // The shared dialog of a card's parameters names it by these two.
            xmlLoader::macros::set("parameter", parameter);
            xmlLoader::macros::set("parameter_title", "parameter_" + parameter + "_name");
            xmlLoader::macros::set("parameter_text", "parameter_" + parameter + "_desc");
            xmlLoader::macros::set("parameter_icon", "cards::effect/" + parameter + ".png");
            const auto dialog = DialogLayer::create(kParameterDialog, nullptr);
            if (SmartScene* scene = SmartScene::getRunning(); dialog && scene) {
                scene->pushLayer(dialog, true, false, false);
            }
        });
    }
}
