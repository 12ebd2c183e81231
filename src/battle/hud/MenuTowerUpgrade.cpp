#include "battle/hud/MenuTowerUpgrade.h"

#include "battle/board/GameBoard.h"
#include "battle/hud/TowerPrices.h"
#include "battle/scene/GameLayer.h"
#include "battle/units/kinds/TowerSpawner.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/ScoreCounter.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"
#include "zb/ui/zbMenuItem.h"

#include <algorithm>

namespace {

// The strips of the screen that the hand and the score bar cover.
constexpr float kHandHeight = 140;
constexpr float kScoreBarHeight = 56;

int getGears() {
    return ScoreCounter::shared().getMoney(kScore::Gear);
}

// Layouts count the lines from 1.
std::string numbered(std::string_view stem, std::size_t line) {
    return formatText("%s%d", stem, line + 1);
}

// A box in a node's own space, or else the box of its content, on the screen.
engine::Rect getScreenBox(const engine::Node& node, std::optional<engine::Rect> box = std::nullopt) {
    return node.getNodeToWorldTransform().apply(box.value_or(engine::Rect({}, node.getContentSize())));
}

// More than their edges.
bool overlaps(const engine::Rect& one, const engine::Rect& other) {
    const engine::Rect common = one.intersection(other);
    return common.size.width > 0 && common.size.height > 0;
}

// How far a span has to move to lie between two bounds.
float getShiftInto(float from, float to, float lowest, float highest) {
    return std::max(lowest - from, std::min(highest - to, 0.f));
}

} // namespace

MenuTowerUpgrade::MenuTowerUpgrade() = default;
MenuTowerUpgrade::~MenuTowerUpgrade() = default;

bool MenuTowerUpgrade::init() {
    _gearChange =
        ScoreCounter::shared().observer(kScore::Gear).subscribe([this](int gears) { on_change_state_upgrade(gears); });
    return NodeExt_::init();
}

void MenuTowerUpgrade::onEnter() {
    Node::onEnter();
    keepInView();
    placeSellButton();
}

// Moves the buttons clear of the screen's edges, and puts the description on the side where there is room.
void MenuTowerUpgrade::keepInView() {
    const engine::Size screen = engine::director().getDesignSize();
    if (engine::Node* buttons = getPartByParam("pathto_buttons")) {
        const engine::Rect extent = strToRect(getParamCollection().get("buttons_extent"));
        const engine::Vec2 low = convertToWorldSpace({extent.minX(), extent.minY()});
        const engine::Vec2 high = convertToWorldSpace({extent.maxX(), extent.maxY()});
        const engine::Vec2 shift(getShiftInto(low.x, high.x, 0, screen.width),
                                 getShiftInto(low.y, high.y, kHandHeight, screen.height - kScoreBarHeight));
        buttons->setPosition(convertToNodeSpace(convertToWorldSpace({}) + shift));
    }
    if (engine::Node* description = getPartByParam("pathto_desc")) {
        const float distance = std::abs(description->getPositionX());
        description->setPositionX(convertToWorldSpace({}).x < screen.width / 2 ? distance : -distance);
    }
}

// A button on a neighbour would take the taps meant for it, and hide it.
void MenuTowerUpgrade::placeSellButton() {
    const ParamCollection& params = getParamCollection();
    engine::Node* sell = getPartByParam("pathto_sell");
    if (!sell || !_layer || !_tower) {
        return;
    }
    std::vector<engine::Rect> obstacles;
    const engine::Rect body = strToRect(params.get("tower_body"));
    for (const IntrusivePtr<Unit>& unit : _layer->getGameBoard()->getUnits()) {
        if (unit->getType() == UnitType::Tower && unit != _tower) {
            obstacles.push_back(getScreenBox(*unit, body));
        }
    }
    if (engine::Node* rally = getPartByParam("pathto_change_base_point"); rally && rally->isVisible()) {
        obstacles.push_back(getScreenBox(*rally));
    }

    std::optional<engine::Vec2> first;
    for (int place = 1; params.isExist(formatText("pos_sell_%d", place)); ++place) {
        const engine::Vec2 position = strToPoint(params.get(formatText("pos_sell_%d", place)));
        first = first.value_or(position);
        sell->setPosition(position);
        const engine::Rect box = getScreenBox(*sell);
        if (std::ranges::none_of(obstacles, [&](const engine::Rect& other) { return overlaps(box, other); })) {
            first = position;
            break;
        }
    }
    if (first) {
        sell->setPosition(*first);
        if (engine::Node* confirm = getPartByParam("pathto_sellconfirm")) {
            confirm->setPosition(*first);
        }
    }
}

bool MenuTowerUpgrade::setProperty(const std::string& name, const std::string& value) {
    if (name != "autoclose") {
        return NodeExt::setProperty(name, value);
    }
    _autoclose = strToBool(value);
    return true;
}

MenuCallback MenuTowerUpgrade::get_callback_by_description(const std::string& description) {
    MenuCallback action;
    if (description == "upgrade:1" || description == "upgrade:2") {
        action = [this, line = description.back() - '1'](engine::Ref* sender) { cb_upgrade(sender, line); };
    } else if (description == "confirm") {
        action = [this](engine::Ref*) { cb_confirm(); };
    } else if (description == "sell") {
        action = [this](engine::Ref*) { cb_sell(); };
    } else if (description == "sell_confirm") {
        action = [this](engine::Ref*) { cb_sellconfirm(); };
    } else if (description == "change_base_point") {
        action = [this](engine::Ref*) { cb_changeBasePoint(); };
    } else {
        return NodeExt::get_callback_by_description(description);
    }
    return [this, action](engine::Ref* sender) {
        const IntrusivePtr<MenuTowerUpgrade> keepAlive(this);
        if (_isClosing) {
            return;
        }
        if (isTowerStanding()) {
            action(sender);
        } else {
            _layer->closeMenuUpgradeTower(true);
        }
    };
}

// Raiders may have knocked it down since the menu opened.
bool MenuTowerUpgrade::isTowerStanding() const {
    const GameBoard::Units& units = _layer->getGameBoard()->getUnits();
    return std::ranges::find(units, _tower) != units.end();
}

void MenuTowerUpgrade::setUnit(IntrusivePtr<Unit> tower) {
    _tower = std::move(tower);
    int shown = 0;
    for (std::size_t line = 0; line < _tower->getCountUpgrades(); ++line) {
        showLine(line);
        if (!_tower->isCanUpgrade(line)) {
            runEvent(numbered("on_upgrademax", line));
        } else if (!_tower->isUpgradeAvailabled(line)) {
            runEvent(numbered("hideupgrade", line));
            continue;
        } else if (getGears() < getUpgradePrice(*_tower, line)) {
            runEvent(numbered("on_lackscore", line));
        }
        ++shown;
    }
    if (dynamic_cast<TowerSpawner*>(_tower.get())) {
        if (engine::Node* rally = getPart(getParamCollection().get("pathto_change_base_point", "change_base_point"))) {
            rally->setVisible(true);
        }
    }
    runEvent(formatText("show_availabled_upgrades_%d", shown));
    setLabel("pathto_sellcost", toStr(getSellPrice(*_tower)));
}

void MenuTowerUpgrade::showLine(std::size_t line) {
    const ParamCollection& params = getParamCollection();
    if (auto* button = getPartByParam<zbMenuItem>(numbered("pathto_upgrade", line))) {
        button->setPosition(strToPoint(params.get(numbered("pos_upgrade_" + toStr(_tower->getCountUpgrades()), line))));
        button->setImageNormal(params.get(numbered("icon_" + _tower->getName(), line), button->getImageNormal()));
        button->setVisible(true);
    }
    setLabel(numbered("pathto_cost", line), toStr(getUpgradePrice(*_tower, line)));
    setLabel(numbered("pathto_info", line),
             formatText("%d/%d", _tower->getCurrentUpgradeLevel(line), _tower->getMaxUpgradeLevel(line)));
}

void MenuTowerUpgrade::setLabel(const std::string& parameter, const std::string& text) {
    if (auto* label = getPartByParam<engine::Label>(parameter)) {
        label->setString(text);
    }
}

void MenuTowerUpgrade::showUnitDescription() {
    const std::size_t nextLevel = _tower->getCurrentUpgradeLevel(*_line) + 1;
    setLabel("pathto_desc_text",
             _tower->isCanUpgrade(*_line) ? _tower->getUpgradeParameter(*_line, nextLevel, "desc") : "");
    setLabel("pathto_desc_name", _tower->getName() + "_name");
    runEvent("show_desc");
}

void MenuTowerUpgrade::showLockedLine(std::size_t line) {
    const std::size_t nextLevel = _tower->getCurrentUpgradeLevel(line) + 1;
    const int cardLevel = strToInt(_tower->getUpgradeParameter(line, nextLevel, "cardlevel"));
    setLabel("pathto_desc_text", formatText(Language::shared().string("upgrade_locked"), cardLevel));
    setLabel("pathto_desc_name", _tower->getName() + "_name");
    runEvent("show_desc");
}

void MenuTowerUpgrade::showConfirmButton(bool show, engine::Vec2 position) {
    if (engine::Node* button = getPartByParam("pathto_confirm")) {
        button->setPosition(position);
        button->setVisible(show);
    }
}

void MenuTowerUpgrade::hideConfirmButton() {
    showConfirmButton(false, {});
}

void MenuTowerUpgrade::showSellConfirmButton(bool show) {
    if (engine::Node* button = getPartByParam("pathto_sellconfirm")) {
        button->setVisible(show);
    }
}

void MenuTowerUpgrade::checkConfirmButton() {
    if (_line) {
        runEvent(getGears() < getUpgradePrice(*_tower, *_line) ? "disable_confirm_button" : "enable_confirm_button");
    }
}

void MenuTowerUpgrade::on_change_state_upgrade(int gears) {
    if (!_tower) {
        return;
    }
    for (std::size_t line = 0; line < _tower->getCountUpgrades(); ++line) {
        if (canBuyUpgrade(*_tower, line, gears)) {
            runEvent(numbered("unlock_button_", line));
        }
    }
    checkConfirmButton();
}

void MenuTowerUpgrade::cb_upgrade(engine::Ref* sender, std::size_t line) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || line >= _tower->getCountUpgrades()) {
        return;
    }
    // A line that waits for a higher card level is not bought: the menu stays open and says why.
    if (_tower->isCanUpgrade(line) && !_tower->isUpgradeAvailabled(line)) {
        _line.reset();
        hideConfirmButton();
        showSellConfirmButton(false);
        showLockedLine(line);
        return;
    }
    _line = line;
    showUnitDescription();
    showConfirmButton(true, button->getPosition());
    showSellConfirmButton(false);
    checkConfirmButton();
    TutorialManager::shared().dispatch("menucreatetower_upgrade");
}

// The layout keeps the button from being pressed while the gears are short.
void MenuTowerUpgrade::cb_confirm() {
    if (!_line || !_tower->isCanUpgrade(*_line)) {
        return;
    }
    hideConfirmButton();
    const int price = getUpgradePrice(*_tower, *_line);
    _tower->upgrade(*_line);
    // A later sale gives back a share of the upgrades too.
    _tower->setCost(_tower->getCost() + price);
    AudioEngine::shared().playEffect("##sound_tower_upgrade##");
    ScoreCounter::shared().subMoney(kScore::Gear, price, false, "tower_upgrade_" + _tower->getName());
    if (_autoclose) {
        _layer->closeMenuUpgradeTower(true);
    } else {
        setUnit(_tower);
        showSellConfirmButton(false);
    }
    TutorialManager::shared().dispatch("menucreatetower_confirm");
}

void MenuTowerUpgrade::cb_sell() {
    hideConfirmButton();
    showSellConfirmButton(true);
}

void MenuTowerUpgrade::cb_sellconfirm() {
    _layer->getGameBoard()->removeTower(_tower, true);
    _layer->closeMenuUpgradeTower(true);
}

void MenuTowerUpgrade::cb_changeBasePoint() {
    if (auto* spawner = dynamic_cast<TowerSpawner*>(_tower.get())) {
        spawner->activateChangeBasePointMode();
    }
    // The tower stays selected, for the tap that places the point.
    _layer->closeMenuUpgradeTower(false);
}

void MenuTowerUpgrade::disappearance() {
    _isClosing = true;
    if (!runEvent("disappearance")) {
        runAction(engine::make<engine::RemoveSelf>());
    }
}
