#include "battle/hud/MenuTowerUpgrade.h"

#include "battle/board/GameBoard.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/TowerPrices.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/OpponentViewPlacer.h"
#include "battle/units/kinds/TowerSpawner.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/ScoreCounter.h"
#include "zb/NodeUtils.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"
#include "zb/ui/Scroller.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Macros.h"

#include <algorithm>

namespace {

// The strip of the screen that the hand covers.
constexpr float kHandHeight = 140;

int getGears() {
    return ScoreCounter::shared().getMoney(kScore::Gear);
}

// Heard, with the text that says why, when a locked line is tapped.
constexpr char kSoundDenied[] = "##sound_failcreateunit##";

// Layouts count the lines from 1.
constexpr char kDearestUpgradeMacro[] = "towermenu_dearest_upgrade";

std::string numbered(std::string_view stem, std::size_t line) {
    return formatText("%s%d", stem, line + 1);
}

// A box in a node's own space, or else the box of its content, on the screen.
engine::Rect getScreenBox(const engine::Node& node, std::optional<engine::Rect> box = std::nullopt) {
    return node.getNodeToWorldTransform().apply(box.value_or(engine::Rect({}, node.getContentSize())));
}

// Kept between a button's words and a neighbouring tower.
constexpr float kBodyGap = 8;

// Kept between what an upgrade does and an open hint's bubble and hand.
constexpr float kHintGap = 32;

// More than their edges.
bool overlaps(const engine::Rect& one, const engine::Rect& other) {
    const engine::Rect common = one.intersection(other);
    return common.size.width > 0 && common.size.height > 0;
}

// Kept between what an upgrade does and the score bar's plates, which it would otherwise seem to hang from.
constexpr float kScoreBarGap = 8;

// The part of the screen where what an upgrade does reads whole: above the hand, and under the score bar, whose
// figures the player checks against the prices.
engine::Rect getRoomForDescription(float scoreBarHeight) {
    const engine::Size screen = engine::director().getDesignSize();
    return {0, kHandHeight, screen.width, screen.height - scoreBarHeight - kScoreBarGap - kHandHeight};
}

bool isOnScreen(const engine::Rect& box, float scoreBarHeight) {
    const engine::Rect room = getRoomForDescription(scoreBarHeight);
    return box.minX() >= room.minX() && box.maxX() <= room.maxX() && box.minY() >= room.minY() &&
           box.maxY() <= room.maxY();
}

// A description cut by the screen's edge, under the hand or under a button of the HUD, is worse than one over the
// road.
constexpr int kOffScreenWeight = 1000;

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
    placeButtons();
}

// Moves the buttons clear of the screen's edges.
void MenuTowerUpgrade::keepInView() {
    const engine::Size screen = engine::director().getDesignSize();
    if (engine::Node* buttons = getPartByParam("pathto_buttons")) {
        const engine::Rect extent = strToRect(getParamCollection().get("buttons_extent"));
        const engine::Vec2 low = convertToWorldSpace({extent.minX(), extent.minY()});
        const engine::Vec2 high = convertToWorldSpace({extent.maxX(), extent.maxY()});
        const engine::Vec2 shift(getShiftInto(low.x, high.x, 0, screen.width),
                                 getShiftInto(low.y, high.y, kHandHeight, screen.height - getScoreBarHeight()));
        buttons->setPosition(convertToNodeSpace(convertToWorldSpace({}) + shift));
    }
}

float MenuTowerUpgrade::getScoreBarHeight() const {
    return _layer ? _layer->getScoreBarHeight() : GameLayer::kLeastScoreBarHeight;
}

// A button on a neighbour would take the taps meant for it, and hide it. The upgrade buttons go first, so that the
// sell button keeps off them too.
void MenuTowerUpgrade::placeButtons() {
    engine::Node* ring = getPartByParam("pathto_buttons");
    if (!ring || !_layer || !_tower) {
        return;
    }
    // The ring may be in the middle of its opening zoom: the places are those of the open menu.
    const float ringScale = ring->getScale();
    ring->setScale(1);

    std::vector<engine::Rect> obstacles = getOtherTowerBodies();
    if (engine::Node* rally = getPartByParam("pathto_change_base_point"); rally && rally->isVisible()) {
        obstacles.push_back(getScreenBox(*rally));
    }
    const std::string lines = toStr(_tower->getCountUpgrades());
    for (std::size_t line = 0; line < _tower->getCountUpgrades(); ++line) {
        if (engine::Node* button = getPartByParam(numbered("pathto_upgrade", line))) {
            placeClear(*button, getPlaces(numbered("pos_upgrade_" + lines, line)), obstacles);
        }
    }
    if (engine::Node* sell = getPartByParam("pathto_sell")) {
        placeClear(*sell, getPlaces("pos_sell_"), obstacles);
        if (engine::Node* confirm = getPartByParam("pathto_sellconfirm")) {
            confirm->setPosition(sell->getPosition());
        }
    }
    ring->setScale(ringScale);
}

// The layout's box round a tower's foot, and all that the tower shows of itself, a crossbow's arms held out wide too,
// with a gap round it: a word that ends at a tower's edge reads as lying on it.
std::vector<engine::Rect> MenuTowerUpgrade::getOtherTowerBodies() const {
    std::vector<engine::Rect> bodies;
    const engine::Rect body = strToRect(getParamCollection().get("tower_body"));
    for (const IntrusivePtr<Unit>& unit : _layer->getGameBoard()->getUnits()) {
        if (unit->getType() == UnitType::Tower && unit != _tower) {
            const engine::Rect box = getScreenBox(*unit, body).unite(getFigureBox(*unit));
            bodies.emplace_back(box.minX() - kBodyGap, box.minY() - kBodyGap, box.size.width + 2 * kBodyGap,
                                box.size.height + 2 * kBodyGap);
        }
    }
    return bodies;
}

// A place named by the stem alone comes first; then those numbered from 1, or from 2 after a stem's own.
std::vector<engine::Vec2> MenuTowerUpgrade::getPlaces(const std::string& stem) const {
    const ParamCollection& params = getParamCollection();
    std::vector<engine::Vec2> places;
    if (params.isExist(stem)) {
        places.push_back(strToPoint(params.get(stem)));
    }
    const std::string numberedStem = places.empty() ? stem : stem + "_";
    for (std::size_t place = places.size() + 1; params.isExist(numberedStem + toStr(place)); ++place) {
        places.push_back(strToPoint(params.get(numberedStem + toStr(place))));
    }
    return places;
}

// The first place where nothing the button shows, its price and words too, touches an obstacle; where none is, the one
// where it covers least of them. The boxes of what it shows then join them.
void MenuTowerUpgrade::placeClear(engine::Node& button, const std::vector<engine::Vec2>& places,
                                  std::vector<engine::Rect>& obstacles) {
    if (places.empty()) {
        return;
    }
    const auto getCovered = [&](engine::Vec2 place) {
        button.setPosition(place);
        float covered = 0;
        for (const engine::Rect& part : getShownPartBoxes(button)) {
            for (const engine::Rect& other : obstacles) {
                if (overlaps(part, other)) {
                    const engine::Rect common = part.intersection(other);
                    covered += common.size.width * common.size.height;
                }
            }
        }
        return covered;
    };
    engine::Vec2 best = places.front();
    float leastCovered = getCovered(best);
    for (auto place = places.begin() + 1; place != places.end() && leastCovered > 0; ++place) {
        if (const float covered = getCovered(*place); covered < leastCovered) {
            best = *place;
            leastCovered = covered;
        }
    }
    button.setPosition(best);
    const std::vector<engine::Rect> parts = getShownPartBoxes(button);
    obstacles.insert(obstacles.end(), parts.begin(), parts.end());
}

// Beside the tower on the side with more room, unless the road or a tower lies there and the other side, the place
// above or below the buttons ("desc_above", "desc_below"), or one of those moved aside, is freer.
void MenuTowerUpgrade::placeDescription() {
    engine::Node* description = getPartByParam("pathto_desc");
    engine::Node* ring = description ? description->getParent() : nullptr;
    if (!ring || !_layer) {
        return;
    }
    const ParamCollection& params = getParamCollection();
    const engine::Rect extent = strToRect(params.get("desc_extent"));
    if (!_descriptionBeside) {
        _descriptionBeside = engine::Vec2(std::abs(description->getPositionX()), description->getPositionY());
    }
    const float roomier = convertToWorldSpace({}).x < engine::director().getDesignSize().width / 2 ? 1.f : -1.f;
    std::vector<engine::Vec2> places = {{roomier * _descriptionBeside->x, _descriptionBeside->y},
                                        {-roomier * _descriptionBeside->x, _descriptionBeside->y}};
    std::vector<engine::Vec2> corners;
    for (const char* key : {"desc_above", "desc_below"}) {
        if (params.isExist(key)) {
            const engine::Vec2 place = strToPoint(params.get(key));
            places.push_back(place);
            corners.push_back({roomier * _descriptionBeside->x, place.y});
            corners.push_back({-roomier * _descriptionBeside->x, place.y});
        }
    }
    // Above or below and to one side, for when a neighbour stands right above or below the tower and the road runs
    // beside it; last, so that a tie keeps to the places nearer the tower.
    places.insert(places.end(), corners.begin(), corners.end());

    const float ringScale = ring->getScale();
    ring->setScale(1);
    // A place cut by the screen's edge or lying under the score bar may also be taken moved into view, where that
    // hides nothing: by a tower near the top of the field every place has the road, the hint or the bar against it.
    const std::size_t placesAsLaidOut = places.size();
    const engine::Rect room = getRoomForDescription(getScoreBarHeight());
    for (std::size_t i = 0; i < placesAsLaidOut; ++i) {
        const engine::Rect box = getScreenBox(*ring, engine::Rect(places[i] + extent.origin, extent.size));
        const engine::Vec2 shift(getShiftInto(box.minX(), box.maxX(), room.minX(), room.maxX()),
                                 getShiftInto(box.minY(), box.maxY(), room.minY(), room.maxY()));
        if (shift != engine::Vec2() && box.size.width <= room.size.width && box.size.height <= room.size.height) {
            places.push_back(ring->convertToNodeSpace(ring->convertToWorldSpace(places[i]) + shift));
        }
    }
    // Moved, it might come over the menu's own buttons, which the places as laid out keep clear of.
    std::vector<engine::Rect> ownButtons;
    if (const engine::Node* sell = getPartByParam("pathto_sell"); sell && sell->getParent()) {
        for (const auto& button : sell->getParent()->getOwnChildren()) {
            if (button->isVisible()) {
                const std::vector<engine::Rect> parts = getShownPartBoxes(*button);
                ownButtons.insert(ownButtons.end(), parts.begin(), parts.end());
            }
        }
    }
    const std::vector<engine::Rect> bodies = getOtherTowerBodies();
    // The shop, pause and speed buttons hang below the score bar, and a hero's abilities stand beside the field.
    const GameInterface* hud = _layer->getInterface();
    std::vector<engine::Rect> hudButtons = hud ? hud->getShownButtonBoxes() : std::vector<engine::Rect>();
    // A skull under it would step aside from it, and its line with it.
    if (hud) {
        const std::vector<engine::Rect> skulls = hud->getWaveIconRooms();
        hudButtons.insert(hudButtons.end(), skulls.begin(), skulls.end());
    }
    // In a duel the small view of the rival's field is drawn over the player's own: what lay under it could not be
    // read.
    if (const GameScene* scene = _layer->getGameScene()) {
        if (const GameLayer* rival = scene->getOpponentLayer(); rival && rival != _layer) {
            if (const std::optional<engine::Rect> view = OpponentViewPlacer::shownBox(*rival)) {
                hudButtons.push_back(*view);
            }
        }
    }
    // An open hint is read beside it: lying on its bubble, or right against it, the two would read as one; and its hand
    // would hide the words.
    const std::vector<engine::Rect> hints = getHintRoom();
    hudButtons.insert(hudButtons.end(), hints.begin(), hints.end());
    const auto countCovered = [&](std::size_t index) {
        const engine::Rect box = getScreenBox(*ring, engine::Rect(places[index] + extent.origin, extent.size));
        const auto isOver = [&](const engine::Rect& button) { return overlaps(box, button); };
        const bool underHud = std::ranges::any_of(hudButtons, isOver) ||
                              (index >= placesAsLaidOut && std::ranges::any_of(ownButtons, isOver));
        return countRoadPointsIn(box) +
               static_cast<int>(
                   std::ranges::count_if(bodies, [&](const engine::Rect& body) { return overlaps(box, body); })) +
               (isOnScreen(box, getScoreBarHeight()) && !underHud ? 0 : kOffScreenWeight);
    };
    // The first of those that cover least: a tie keeps to the places as laid out, and to the nearer of those.
    std::size_t best = 0;
    int leastCovered = countCovered(0);
    for (std::size_t index = 1; index < places.size(); ++index) {
        if (const int covered = countCovered(index); covered < leastCovered) {
            best = index;
            leastCovered = covered;
        }
    }
    description->setPosition(places[best]);
    ring->setScale(ringScale);
}

std::vector<engine::Rect> MenuTowerUpgrade::getHintRoom() {
    std::vector<engine::Rect> room;
    if (const Tutorial* page = TutorialManager::shared().getCurrent(); page && page->isVisibleInTree()) {
        for (const engine::Rect& box : page->findRoomTaken()) {
            room.emplace_back(box.minX() - kHintGap, box.minY() - kHintGap, box.size.width + 2 * kHintGap,
                              box.size.height + 2 * kHintGap);
        }
    }
    return room;
}

// Points of the middle lanes, which lie about every road's width apart.
int MenuTowerUpgrade::countRoadPointsIn(const engine::Rect& box) const {
    const Scroller* map = _layer->getScroller();
    int count = 0;
    for (const TripleRoute& route : _layer->getGameBoard()->getCreepsRoutes()) {
        count += static_cast<int>(std::ranges::count_if(
            route.main, [&](engine::Vec2 point) { return box.contains(map->convertToWorldSpace(point)); }));
    }
    return count;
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

void MenuTowerUpgrade::forgetDearestUpgrade() {
    xmlLoader::macros::set(kDearestUpgradeMacro, "0");
}

void MenuTowerUpgrade::setUnit(IntrusivePtr<Unit> tower) {
    _tower = std::move(tower);
    int shown = 0;
    int dearest = 0;
    for (std::size_t line = 0; line < _tower->getCountUpgrades(); ++line) {
        showLine(line);
        if (!_tower->isCanUpgrade(line)) {
            runEvent(numbered("on_upgrademax", line));
        } else if (!_tower->isUpgradeAvailabled(line)) {
            runEvent(numbered("hideupgrade", line));
            continue;
        } else {
            dearest = std::max(dearest, getUpgradePrice(*_tower, line));
            if (getGears() < getUpgradePrice(*_tower, line)) {
                runEvent(numbered("on_lackscore", line));
            }
        }
        ++shown;
    }
    xmlLoader::macros::set(kDearestUpgradeMacro, toStr(dearest));
    if (dynamic_cast<TowerSpawner*>(_tower.get())) {
        if (engine::Node* rally = getPart(getParamCollection().get("pathto_change_base_point", "change_base_point"))) {
            rally->setVisible(true);
        }
    }
    runEvent(formatText("show_availabled_upgrades_%d", shown));
    setLabel("pathto_sellcost", toStr(getSellPrice(*_tower)));
    if (isRunning()) {
        placeButtons();
    }
}

void MenuTowerUpgrade::showLine(std::size_t line) {
    const ParamCollection& params = getParamCollection();
    if (auto* button = getPartByParam<zbMenuItem>(numbered("pathto_upgrade", line))) {
        button->setPosition(strToPoint(params.get(numbered("pos_upgrade_" + toStr(_tower->getCountUpgrades()), line))));
        button->setImageNormal(params.get(numbered("icon_" + _tower->getName(), line), button->getImageNormal()));
        button->setVisible(true);
    }
    setLabel(numbered("pathto_cost", line), toStr(getUpgradePrice(*_tower, line)));
    showLevel(line);
}

void MenuTowerUpgrade::showLevel(std::size_t line) {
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
    const std::string description =
        _tower->isCanUpgrade(*_line) ? _tower->getUpgradeParameter(*_line, nextLevel, "desc") : "";
    // The figures come from the tower's data, written with a point.
    setLabel("pathto_desc_text", Language::shared().withDecimalMarks(Language::shared().string(description)));
    setLabel("pathto_desc_name", _tower->getName() + "_name");
    placeDescription();
    runEvent("show_desc");
}

void MenuTowerUpgrade::showLockedLine(std::size_t line) {
    const std::size_t nextLevel = _tower->getCurrentUpgradeLevel(line) + 1;
    const int cardLevel = strToInt(_tower->getUpgradeParameter(line, nextLevel, "cardlevel"));
    setLabel("pathto_desc_text", formatText(Language::shared().string("upgrade_locked"), cardLevel));
    setLabel("pathto_desc_name", _tower->getName() + "_name");
    placeDescription();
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
        AudioEngine::shared().playEffect(kSoundDenied);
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
        // The menu fades out showing what was bought, not the level before.
        showLevel(*_line);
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
