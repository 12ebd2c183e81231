// GameLayer: what a tap hits, the selected unit with its menu, and the route drawn for a road mover.

#include "battle/scene/GameLayer.h"

#include "battle/board/GameBoard.h"
#include "battle/heroes/Hero.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/MenuTowerUpgrade.h"
#include "battle/scene/Highlighter.h"
#include "battle/scene/TowerPlace.h"
#include "battle/scene/TowerPreview.h"
#include "battle/units/kinds/TowerSpawner.h"
#include "battle/units/kinds/UnitRoadMover.h"
#include "cards/CardsController.h"
#include "engine/widgets/Menu.h"
#include "zb/NodeUtils.h"
#include "zb/ui/Scroller.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// For a unit without a "select_rect".
constexpr float kTapReach = 100;
// How far apart on the screen two taps may lie and still be on one spot.
constexpr float kSameSpot = 16;
constexpr int kTowerMenuZ = 999;
// The field's scale down to which the tower menu's words read at their size.
constexpr float kLeastTowerMenuScale = 0.88f;

bool isOfType(const Unit* unit, UnitType type) {
    return unit && unit->getType() == type;
}

bool isUnderTap(Unit& unit, engine::Vec2 screenPoint, float distance) {
    if (const engine::Node* area = unit.getChildByPath("select_rect")) {
        return engine::Rect{{}, area->getContentSize()}.containsStrictly(area->convertToNodeSpace(screenPoint));
    }
    return distance < kTapReach;
}

// Null for anything but a tower's guard whose tower still stands.
TowerSpawner* getBaseTower(Unit* unit) {
    const auto* guard = isOfType(unit, UnitType::Desant) ? dynamic_cast<TowerSpawner::UnitSpawn*>(unit) : nullptr;
    return guard ? guard->getBaseTower() : nullptr;
}

} // namespace

Unit* GameLayer::getObjectInLocation(engine::Vec2 screenPoint, engine::Vec2 mapPoint) const {
    Unit* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const IntrusivePtr<Unit>& unit : _board->getUnits()) {
        const UnitType type = unit->getType();
        if (type == UnitType::Creep || type == UnitType::Undefined || type == UnitType::Other) {
            continue;
        }
        const float distance = unit->getPosition().distance(mapPoint);
        if (distance < nearestDistance && isUnderTap(*unit, screenPoint, distance)) {
            nearest = unit;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void GameLayer::onTap(engine::Vec2 screenPoint) {
    if (!_dispatchesTaps) {
        return;
    }
    if (_isRouteSelectMode) {
        cancelSelectRouteState();
        return;
    }

    const engine::Vec2 mapPoint = convertToGameSpace(screenPoint);
    const IntrusivePtr<Unit> hit = getObjectInLocation(screenPoint, mapPoint);
    if (isOfType(hit, UnitType::Hero)) {
        tellTutorial("level_hero_selected");
    }
    if (Unit* tower = getTowerUnderPickedHero(screenPoint, mapPoint)) {
        selectUnit(tower);
    } else if (_selectedUnit) {
        orderSelectedUnit(mapPoint);
        selectUnit(nullptr);
    } else if (isOfType(hit, UnitType::Hero) || isOfType(hit, UnitType::Tower) || isOfType(hit, UnitType::Desant)) {
        if (!isOfType(hit, UnitType::Tower) || !isNearMissOfWaveIcon(screenPoint, *hit)) {
            selectUnit(hit);
        }
        if (isOfType(hit, UnitType::Hero) && getTowerShownAt(screenPoint, mapPoint)) {
            _heroPickedOverTower = screenPoint;
        }
    }
}

// A hero or the robot by a tower hides part of it, and is nearer to a tap there: the tap picks him, and the tower's
// menu would not open from that side at all. The next tap on the spot goes to the tower, where it would have sent
// him to where he stands.
Unit* GameLayer::getTowerUnderPickedHero(engine::Vec2 screenPoint, engine::Vec2 mapPoint) const {
    if (!_heroPickedOverTower || _heroPickedOverTower->distance(screenPoint) > kSameSpot ||
        !isOfType(_selectedUnit, UnitType::Hero)) {
        return nullptr;
    }
    return getTowerShownAt(screenPoint, mapPoint);
}

Unit* GameLayer::getTowerShownAt(engine::Vec2 screenPoint, engine::Vec2 mapPoint) const {
    Unit* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const IntrusivePtr<Unit>& unit : _board->getUnits()) {
        const float distance = unit->getPosition().distance(mapPoint);
        if (unit->getType() == UnitType::Tower && distance < nearestDistance &&
            isUnderTap(*unit, screenPoint, distance) && getFigureBox(*unit).contains(screenPoint)) {
            nearest = unit;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// A tower reaches further for a tap than it shows, and the skull stands by the towers round where raiders come in: a
// tap that just misses the skull, and lies on no tower's figure, opens no menu in place of the call.
bool GameLayer::isNearMissOfWaveIcon(engine::Vec2 screenPoint, const Unit& tower) const {
    return _interface && !getFigureBox(tower).contains(screenPoint) &&
           std::ranges::any_of(_interface->getWaveIconRooms(),
                               [&](const engine::Rect& room) { return room.contains(screenPoint); });
}

void GameLayer::orderSelectedUnit(engine::Vec2 mapPoint) {
    const IntrusivePtr<Unit> unit = _selectedUnit;
    if (unit->hasLeftBoard()) {
        return;
    }
    if (TowerSpawner* base = getBaseTower(unit)) {
        base->changeBasePoint(mapPoint);
    } else if (auto* hero = dynamic_cast<Hero*>(unit.get()); isOfType(hero, UnitType::Hero)) {
        if (hero->moveTo(mapPoint)) {
            hero->markMoveTarget();
            dropUseCaption(*hero);
        }
    } else if (auto* spawner = dynamic_cast<TowerSpawner*>(unit.get());
               isOfType(spawner, UnitType::Tower) && spawner->getModeChangeBasePointActive()) {
        spawner->changeBasePoint(mapPoint);
    }
}

Unit* GameLayer::getSelectedUnit() const {
    return _selectedUnit;
}

bool GameLayer::isAwaitingFieldTap() const {
    const GameInterface* hand = getPlayerInterface();
    return isOfType(_selectedUnit.get(), UnitType::Hero) || (hand && hand->isCardWaitingForField());
}

void GameLayer::selectUnit(Unit* unit) {
    const IntrusivePtr<Unit> next = unit;
    if (const IntrusivePtr<Unit> previous = _selectedUnit) {
        previous->runEvent("on_deselect");
        if (previous == next && isOfType(next, UnitType::Hero)) {
            _selectedUnit = nullptr;
            return;
        }
        if (_isRouteSelectMode && isOfType(previous, UnitType::RoadMover)) {
            cancelSelectRouteState();
        }
    }
    closeMenuUpgradeTower(true);
    removeTowerPreview();

    _heroPickedOverTower.reset();
    _selectedUnit = next;
    if (!next) {
        return;
    }
    if (isOfType(next, UnitType::Tower)) {
        openTowerMenu(*next);
    } else if (TowerSpawner* base = getBaseTower(next)) {
        base->activateChangeBasePointMode();
    }
    next->runEvent("on_select");
}

void GameLayer::openTowerMenu(Unit& tower) {
    if (!CardsController::shared().getCard(tower.getCardName())) {
        return;
    }
    _towerMenu = xmlLoader::load_node<MenuTowerUpgrade>("ini/gamescene/menu_towerupgrade.xml");
    if (!_towerMenu) {
        return;
    }
    _towerMenu->setGameLayer(this);
    _towerMenu->setUnit(&tower);
    _towerMenu->setPosition(tower.getPosition());
    // On a field zoomed out further than that, the menu keeps its size on the screen, so that its words still read.
    _towerMenu->setScale(std::max(1.f, kLeastTowerMenuScale / _scroller->getScale()));
    _towerMenu->appearance();
    _scroller->addChild(_towerMenu, kTowerMenuZ);

    if (const std::string showsMenu = tower.getParamCollection().get("showmenu");
        showsMenu != "no" && showsMenu != "false") {
        showRangeRing(tower, *_towerMenu);
        dropUseCaption(tower);
        tellTutorial("level_selected_tower");
    }
}

void GameLayer::closeMenuUpgradeTower(bool dropSelection) {
    if (const IntrusivePtr<MenuTowerUpgrade> menu = std::exchange(_towerMenu, nullptr)) {
        menu->disappearance();
    }
    if (dropSelection) {
        _selectedUnit = nullptr;
    }
}

void GameLayer::setTowerMenuHidden(bool hidden) {
    if (_towerMenu) {
        _towerMenu->setVisible(!hidden);
    }
}

// What the skulls keep clear of stands still while the player builds, so that building a tower does not send a skull
// elsewhere: every tower place, built on or not, with the room of a tower over it; and an open tower menu.
std::vector<engine::Rect> GameLayer::getBoxesForIconsToClear() const {
    // Over an open menu it would hide its buttons and take the taps meant for them.
    std::vector<engine::Rect> boxes = getTowerMenuBoxes();
    // A tap meant for a place would call the wave instead; a tower built there would be hidden under the skull.
    const std::vector<engine::Rect> rooms = getTowerPlaceRooms();
    boxes.insert(boxes.end(), rooms.begin(), rooms.end());
    return boxes;
}

// Each button counts with its price and words, and what an upgrade does as a whole, but not the room between them:
// round a tower by the screen's edge, the menu's outline takes all the room by where the raiders come in, and the skull
// would go far from its road.
std::vector<engine::Rect> GameLayer::getTowerMenuBoxes() const {
    std::vector<engine::Rect> boxes;
    if (const engine::Node* ring = _towerMenu ? _towerMenu->getChildByName("ring") : nullptr;
        ring && ring->isVisible()) {
        const auto addPart = [&](const engine::Node& part) {
            if (const engine::Rect box = getShownBox(part); !box.size.isEmpty()) {
                boxes.push_back(box);
            }
        };
        for (const auto& part : ring->getOwnChildren()) {
            if (!dynamic_cast<const engine::Menu*>(part.get())) {
                addPart(*part);
            } else if (part->isVisible()) {
                for (const auto& button : part->getOwnChildren()) {
                    addPart(*button);
                }
            }
        }
    }
    return boxes;
}

std::vector<engine::Rect> GameLayer::getWayMarkBoxes() const {
    std::vector<engine::Rect> boxes;
    for (const engine::Rect& mark : _wayMarks) {
        const engine::Vec2 low = _scroller->convertToWorldSpace(mark.origin);
        const engine::Vec2 high = _scroller->convertToWorldSpace({mark.maxX(), mark.maxY()});
        boxes.emplace_back(low, engine::Size(high.x - low.x, high.y - low.y));
    }
    return boxes;
}

// A place still free counts once it is open and shown; one built on keeps its room, where its tower stands or stood. A
// place that comes back where a sold tower stood is one of them already.
std::vector<engine::Rect> GameLayer::getTowerPlaceRooms() const {
    std::vector<engine::Rect> boxes;
    for (const IntrusivePtr<TowerPlace>& place : _everyTowerPlace) {
        const bool isFree = std::ranges::find(_towerPlaces, place) != _towerPlaces.end();
        if (const engine::Rect room = place->getRoomOnMap();
            !room.size.isEmpty() && (!isFree || (place->getActive() && place->isVisible()))) {
            const engine::Vec2 low = _objects->convertToWorldSpace(room.origin);
            const engine::Vec2 high = _objects->convertToWorldSpace({room.maxX(), room.maxY()});
            const engine::Rect box(low, engine::Size(high.x - low.x, high.y - low.y));
            if (std::ranges::find(boxes, box) == boxes.end()) {
                boxes.push_back(box);
            }
        }
    }
    return boxes;
}

void GameLayer::onClickBoxMenu() {
    resetSelectedPlace();
    _selectedUnit = nullptr;
}

void GameLayer::highlightTowerRadius(Unit* unit) {
    removeTowerPreview();
    if (unit) {
        showRangeRing(*unit, *unit);
    }
}

void GameLayer::showRangeRing(const Unit& unit, engine::Node& parent) {
    _towerPreview = TowerPreview::create(unit.getName(), unit.getRadius());
    _towerPreview->showRadius();
    // The ring is the tower's range on the field, however large the menu that holds it is drawn.
    if (&parent == _towerMenu.get() && parent.getScale() > 0) {
        _towerPreview->setScale(1 / parent.getScale());
    }
    parent.addChild(_towerPreview, -1);
}

void GameLayer::removeTowerPreview() {
    if (const IntrusivePtr<TowerPreview> preview = std::exchange(_towerPreview, nullptr)) {
        preview->removeFromParent();
    }
}

void GameLayer::beginRouteSelection(Unit& roadMover) {
    // Selecting ends the drawing for an earlier road mover, so it must come before this one's begins.
    selectUnit(&roadMover);
    highlightRoads(Highlighter::kRouteGreen);
    _isRouteSelectMode = true;
}

void GameLayer::onTouchesMoved(const engine::Touches& touches) {
    if (!_isRouteSelectMode || touches.empty()) {
        return;
    }
    const bool hasDroppedPoints =
        _routeSketch.extend(*_board->getGrid(), convertToGameSpace(touches.front()->getLocation()));
    const Route& route = _routeSketch.getPoints();

    const auto* roadMover = dynamic_cast<UnitRoadMover*>(_selectedUnit.get());
    if (!roadMover || calculateRouteLength(route) > roadMover->getAvailableDistance()) {
        cancelSelectRouteState();
    } else if (route.size() > 1) {
        if (hasDroppedPoints) {
            _highlighter->clear(Highlighter::kForbidden);
        }
        _highlighter->highRoute(route, Highlighter::kRoadRadius, Highlighter::kDrawnRoute);
    }
}

void GameLayer::cancelSelectRouteState() {
    if (!std::exchange(_isRouteSelectMode, false)) {
        return;
    }
    endRouteCaption(!_routeSketch.getPoints().empty());
    if (const IntrusivePtr<Unit> roadMover = _selectedUnit) {
        if (_routeSketch.getPoints().empty()) {
            roadMover->setCurrentHealth(0);
        } else {
            roadMover->moveByRoute(_routeSketch.getPoints());
            if (_interface) {
                _interface->decCard(roadMover->getName());
            }
        }
    }
    _routeSketch.clear();
    _highlighter->clear(Highlighter::kNothing);
    selectUnit(nullptr);
}
