// GameLayer: the tower places, what lights up while a card is in the player's hand, and the towers' upgrade icons.

#include "battle/scene/GameLayer.h"

#include "battle/board/GameBoard.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/TowerPrices.h"
#include "battle/scene/BattleSounds.h"
#include "battle/scene/Highlighter.h"
#include "battle/scene/TowerPlace.h"
#include "battle/scene/TowerPreview.h"
#include "cards/CardsController.h"
#include "cards/UICard.h"
#include "zb/ui/AudioEngine.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr float kPlaceGlowRadius = 55;
// Set so high that, for any purse below it, the upgrade icons of a tower whose card the controller
// does not know stay grey.
constexpr int kCostWithoutCard = 9999;
// Tutorials hear of the purse in steps, from a least amount on.
constexpr int kTutorialGearStep = 25;
constexpr int kTutorialLeastGears = 50;
// The field's lines hear where the pointer goes before any listener that might stop it.
constexpr int kPointerPriority = -9999;

// Two answers are not real prices: kCostWithoutCard when the tower's card is unknown, and 0 when
// this line cannot be upgraded now. With 0 no purse is too small, so refreshUpgradeIcons leaves
// that icon in colour.
int getNextUpgradeCost(const Unit& tower, std::size_t line) {
    if (!CardsController::shared().getCard(tower.getCardName())) {
        return kCostWithoutCard;
    }
    return tower.isCanUpgrade(line) ? getUpgradePrice(tower, line) : 0;
}

// Icons are found by name, "upgrade0_icon" for the first line, and a line whose icon the tower
// does not have is passed over. An icon of a line no longer available is hidden, and nothing here
// shows it again.
void refreshUpgradeIcons(Unit& tower, int gears) {
    for (std::size_t line = 0; line < tower.getCountUpgrades(); ++line) {
        engine::Node* icon = tower.getChildByName("upgrade" + toStr(line) + "_icon");
        if (!icon) {
            continue;
        }
        if (tower.isUpgradeAvailabled(line)) {
            const bool isTooDear = gears < getNextUpgradeCost(tower, line);
            xmlLoader::setProperty(icon, xmlLoader::kShaderProgram, isTooDear ? "grayscale" : "default");
        } else {
            icon->setVisible(false);
        }
    }
}

} // namespace

// Among the free places that accept the click, the nearest wins; at equal distances the earlier
// one in the list stays. The result is a position in _towerPlaces, good only until a place is
// erased, since those behind it then move up.
int GameLayer::getTowerPlaceIndex(engine::Vec2 mapPoint) const {
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::max();
    for (std::size_t index = 0; index < _towerPlaces.size(); ++index) {
        if (float distance = 0; _towerPlaces[index]->checkClick(mapPoint, distance) && distance < nearestDistance) {
            nearest = static_cast<int>(index);
            nearestDistance = distance;
        }
    }
    return nearest;
}

IntrusivePtr<TowerPlace> GameLayer::getTowerPlaceInLocation(engine::Vec2 mapPoint) const {
    const int index = getTowerPlaceIndex(mapPoint);
    return index >= 0 ? _towerPlaces[index] : nullptr;
}

IntrusivePtr<TowerPlace> GameLayer::getTowerPlace(std::size_t index) const {
    return index < _towerPlaces.size() ? _towerPlaces[index] : nullptr;
}

// Searches the free places only, so a place that has been built on is not found by its name.
IntrusivePtr<TowerPlace> GameLayer::getTowerPlace(std::string_view name) const {
    const auto found = std::ranges::find_if(_towerPlaces, [&](const auto& place) { return place->getName() == name; });
    return found != _towerPlaces.end() ? *found : nullptr;
}

// A place leaves the list when a tower is built on it.
std::vector<IntrusivePtr<TowerPlace>> GameLayer::getFreeTowerPlaces() const {
    // The caller gets a copy, so it may build on places while walking through them, though each
    // build shortens the real list.
    return _towerPlaces;
}

// Refuses, with null, a position where a free place already answers a click, so that two places
// never compete for the same tap when they are added.
IntrusivePtr<TowerPlace> GameLayer::addTowerPlace(const TowerPlaseDef& definition) {
    if (getTowerPlaceInLocation(definition.position)) {
        return nullptr;
    }
    const auto place = TowerPlace::create(definition);
    // The number is the count of free places before this one joins, and is not renewed later. With
    // places 0, 1 and 2, erasing 1 leaves two, so the next one added is "towerplace2" again.
    place->setIndex(static_cast<int>(_towerPlaces.size()));
    place->setName("towerplace" + toStr(place->getIndex()));
    _towerPlaces.push_back(place);
    _everyTowerPlace.push_back(place);
    addObject(place);
    if (_interface) {
        _interface->onTowerPlacesChanged();
    }
    return place;
}

// The place is taken by value, which keeps it alive through the call even if the caller passed an
// element of the very list that it is erased from.
void GameLayer::eraseTowerPlace(IntrusivePtr<TowerPlace> place) {
    // Only a place that was still free is taken off the field and reported, so a second call for
    // the same one does not tell the tutorial twice.
    if (std::erase(_towerPlaces, place) > 0) {
        removeObject(place);
        if (_interface) {
            _interface->onTowerPlacesChanged();
        }
        // A lesson that asks for a tower on one place is done by a tower there, and by none elsewhere.
        if (getPlayerInterface()) {
            tellTutorial("level_build_on_" + place->getName());
        }
    }
    // The selection is dropped whichever place was erased, and the preview standing on it goes
    // too.
    if (_selectedPlace) {
        setSelectedTowerPlaces(nullptr);
    }
}

void GameLayer::onClickByTowerPlace(IntrusivePtr<TowerPlace> /*place*/) {
    if (_interface) {
        _interface->onClickByTowerPlace();
    }
    AudioEngine::shared().playEffect(kSoundGameTowerPlaceSelect);
}

IntrusivePtr<TowerPlace> GameLayer::getSelectedTowerPlaces() const {
    return _selectedPlace;
}

// The old preview is torn down even when the same place is set again, so callers that want to keep
// it must compare first, as markTowerPlaceOnLocation does. The member is emptied before the
// preview is destroyed and so never points at a destroyed one.
void GameLayer::setSelectedTowerPlaces(IntrusivePtr<TowerPlace> place) {
    _selectedPlace = std::move(place);
    if (const IntrusivePtr<TowerPreview> preview = std::exchange(_towerPreview, nullptr)) {
        preview->hideRadius();
        preview->hideTower();
        preview->destroy();
    }
}

// Forgets the place but leaves the preview alone, unlike setSelectedTowerPlaces(nullptr).
void GameLayer::resetSelectedPlace() {
    _selectedPlace = nullptr;
}

void GameLayer::markTowerPlaceOnLocation(engine::Vec2 mapPoint, const std::string& cardName) {
    const IntrusivePtr<TowerPlace> place = getTowerPlaceInLocation(mapPoint);
    // A drag reports many moves over one place; leaving here keeps its preview instead of building
    // a new one each time. It also covers moving over open ground, where both are null.
    if (place == _selectedPlace) {
        return;
    }
    // Must come before the new preview is made, since it destroys whatever _towerPreview holds.
    setSelectedTowerPlaces(place);
    if (place) {
        _towerPreview = TowerPreview::create(cardName, TowerPreview::kRadiusOfCard);
        _towerPreview->showRadius();
        _towerPreview->showTower();
        place->addChild(_towerPreview, 1);
    }
}

void GameLayer::subscribeToCards() {
    // Starting from an empty list keeps a repeated call from piling new subscriptions on the
    // earlier ones.
    _whileRunning.clear();
    // The cards are the player's: the small view of a duel's rival field is for watching, and lights no place for them.
    if (_board->isPlayerSide()) {
        subscribeToCardGestures();
    }
    // The robot is looked up once, here: one that joins the board later is not heard until this
    // runs again.
    if (UnitRobot* robot = _board->getRobot()) {
        _whileRunning.push_back(robot->skillPrepareObserver.subscribe(
            [this](const std::string& skill, float radius) { onRobotSkillPrepare(skill, radius); }));
    }
    const auto pointer = engine::make<engine::MouseListener>();
    pointer->onMove = [this](engine::MouseEvent& event) { onPointerMoved(event.location); };
    _pointerWhileRunning = engine::ScopedListener(pointer, kPointerPriority);
}

void GameLayer::subscribeToCardGestures() {
    CardsController& cards = CardsController::shared();
    _whileRunning.push_back(cards.cardTapObserver.subscribe([this](UICard* widget) {
        remindToKeepCard(widget->getName());
        tellTutorial("level_card_tap");
    }));
    _whileRunning.push_back(
        cards.cardDragBeganObserver.subscribe([this](UICard* widget, engine::Vec2) { onCardDragBegan(widget); }));
    _whileRunning.push_back(cards.cardDragMovedObserver.subscribe(
        [this](UICard* widget, engine::Vec2 point) { onCardDragMoved(widget, point); }));
    _whileRunning.push_back(
        cards.cardDragEndedObserver.subscribe([this](UICard* widget, engine::Vec2) { onCardDragEnded(widget); }));
    // A cancelled drag ends like a finished one, or the field would stay lit with no card held.
    _whileRunning.push_back(
        cards.cardDragCancelledObserver.subscribe([this](UICard* widget) { onCardDragEnded(widget); }));
}

void GameLayer::onCardDragBegan(UICard* widget) {
    remindToKeepCard(widget->getName());
    // First, since giving up a drawn route wipes the highlighter.
    selectUnit(nullptr);
    hightlightCardArea(widget->getCard());
    tellTutorial("level_card_tap");
}

void GameLayer::onCardDragMoved(UICard* widget, engine::Vec2 screenPoint) {
    if (const Card* card = widget->getCard(); card && card->type == Card::Type::Tower) {
        markTowerPlaceOnLocation(convertToGameSpace(screenPoint), card->name);
        // Over a free place the preview stands in for the card, so the card hides; off it, the
        // card shows again.
        widget->runVisible(!_selectedPlace);
    }
}

void GameLayer::onCardDragEnded(UICard* widget) {
    // The widget may have no card of its own, and hightlightClear ignores null, which would leave
    // the field lit. The card is then looked up by name.
    hightlightClear(widget->getCard() ? widget->getCard() : CardsController::shared().getCard(widget->getName()));
}

void GameLayer::hightlightCardArea(const Card* card) {
    if (!card) {
        return;
    }
    if (card->target == Card::Target::Road) {
        // A hero is set down on the ground alone: the flyers' lanes and the river are no place for him.
        highlightRoads(Highlighter::kCardGreen, card->type == Card::Type::Hero ? UnitLayer::Earth : UnitLayer::Any);
    } else if (card->target == Card::Target::TowerPlace) {
        std::vector<engine::Vec2> points;
        for (const IntrusivePtr<TowerPlace>& place : _towerPlaces) {
            // Hidden places get no glow, in step with createTower, which refuses them.
            if (place->isVisible()) {
                points.push_back(place->getPosition());
                place->showIdle();
            }
        }
        _highlighter->clear(Highlighter::kForbidden);
        _highlighter->highPoints(points, kPlaceGlowRadius, Highlighter::kCardGreen);
    }
}

void GameLayer::highlightRoads(engine::Color4F color, UnitLayer kinds) {
    _highlighter->clear(Highlighter::kForbidden);
    for (const TripleRoute& route : _board->getCreepsRoutes()) {
        // The kinds are bits: a route is lit when it shares at least one with the mask. Of each
        // route only the main line is drawn.
        if ((static_cast<int>(route.type) & static_cast<int>(kinds)) != 0) {
            _highlighter->highRoute(route.main, Highlighter::kRoadRadius, color);
        }
    }
}

void GameLayer::hightlightClear(const Card* card) {
    // A robot's skill plays on no place, but shows the robot's reach while it is held.
    if (!card || (card->target == Card::Target::No && card->type != Card::Type::Other)) {
        return;
    }
    _highlighter->clear(Highlighter::kNothing);
    if (card->target == Card::Target::TowerPlace) {
        // Every free place is reset, not only the visible ones, as visibility may have changed
        // while the card was held.
        for (const IntrusivePtr<TowerPlace>& place : _towerPlaces) {
            place->hideIdle();
        }
        setSelectedTowerPlaces(nullptr);
    }
}

// A missing card, no free place or a hidden one plays the failure sound and gives null. A refusal
// by the board itself comes back as null without that sound. The local pointer keeps the place
// alive while the board builds on it.
IntrusivePtr<Unit> GameLayer::createTower(const Card* card, engine::Vec2 mapPoint) {
    const IntrusivePtr<TowerPlace> place = getTowerPlaceInLocation(mapPoint);
    if (!card || !place || !place->isVisible()) {
        AudioEngine::shared().playEffect("##sound_failcreateunit##");
        return nullptr;
    }
    return _board->createTower(card->name, place.get(), true);
}

void GameLayer::returnCard(const std::string& name) {
    if (GameInterface* interface = getPlayerInterface()) {
        interface->createCard(name, GameInterface::kNoSlot);
    }
}

void GameLayer::destroyHeroButton(const std::string& name) {
    if (GameInterface* interface = getPlayerInterface()) {
        interface->destroyHeroButton(name);
    }
}

engine::Node* GameLayer::getInterfaceNode() const {
    return getPlayerInterface();
}

// Shows the skill's reach around the spot where the robot stands at this moment: a sector when the
// skill's parameters ask for one by "bysector", otherwise a full circle. It is not moved along if
// the robot walks on; hightlightClear removes it.
void GameLayer::onRobotSkillPrepare(const std::string& skill, float radius) {
    UnitRobot* robot = _board->getRobot();
    if (!robot) {
        return;
    }
    // A skill played by a tap, as Repair is, works on the robot wherever it is dropped: no reach is shown for a drag
    // that has no place to choose.
    if (const Card* card = CardsController::shared().getCard(skill); card && card->createUnitByTap) {
        return;
    }
    _highlighter->clear(Highlighter::kForbidden);
    const ParamCollection params = robot->getSkillParameter(skill);
    if (strTo<bool>(params.get("bysector"))) {
        _highlighter->highSector(robot->getPosition(), radius, strTo<float>(params.get("angle")),
                                 strTo<float>(params.get("sector")), Highlighter::kCardGreen);
    } else {
        _highlighter->highPoints({robot->getPosition()}, radius, Highlighter::kCardGreen);
    }
}

// Brings the icons of all towers in line with the new purse, so each turns grey or coloured as its
// price goes out of or comes into reach.
void GameLayer::onScoreCollect(int gears) {
    for (const IntrusivePtr<Unit>& unit : _board->getUnits()) {
        if (unit->getType() == UnitType::Tower) {
            refreshUpgradeIcons(*unit, gears);
        }
    }
    if (gears >= kTutorialLeastGears) {
        // Whole-number division rounds down to the step: 74 gears tell "level_collect_gear_50" and
        // 80 tell "level_collect_gear_75". The same event may come repeatedly within a step, and a
        // jump from 60 to 130 tells only 125, skipping 75 and 100.
        tellTutorial("level_collect_gear_" + toStr(gears / kTutorialGearStep * kTutorialGearStep));
    }
}
