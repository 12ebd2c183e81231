// Touches on the map, and the two ways to play a card: drag it there, or tap it and then the map.

#include "battle/board/GameBoard.h"
#include "battle/board/Routes.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/HeroButton.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/TowerPlace.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "cards/UICard.h"
#include "engine/scene/Director.h"
#include "platform/Analytics.h"
#include "zb/NodeUtils.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Scroller.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kHeroLevelOfCard = -1;
// How near a tower's foot a tap picks its place.
constexpr float kTowerPlaceReach = 70;

// A widget that a layout describes has no card, and is named after one.
const Card* findCard(const UICard* widget) {
    return widget->getCard() ? widget->getCard() : CardsController::shared().getCard(widget->getName());
}

bool isRobotSkill(const Card& card) {
    return card.type == Card::Type::Other;
}

void reportUse(const Card& card, const GameBoard& board) {
    analytics::gameplay::use_card(card.getTypeName(), card.name,
                                  board.getLevel().toString(LevelDescriptor::ZeroBased, '.'), board.getLevelTime(),
                                  toStr(board.getGameMode()));
}

} // namespace

// Where the hand's places stand on the screen, from the first to the last, with the bars between them: the place that
// each stack's cards rest on, its cooldown and badges, whether a card lies there or all its copies are used. The cards
// themselves are left out, for one that the player holds goes with his finger. Empty before the hand is dealt.
engine::Rect GameInterface::getHandRow() const {
    const engine::Rect screen({}, engine::director().getDesignSize());
    engine::Rect row;
    for (const auto& [name, stack] : _stacks) {
        if (!stack->isVisibleInTree()) {
            continue;
        }
        engine::Rect place;
        for (const auto& child : stack->getOwnChildren()) {
            if (!dynamic_cast<const UICard*>(child.get())) {
                place = place.unite(getShownBox(*child));
            }
        }
        // A card that came back to a hand without its place waits off the screen.
        if (!place.size.isEmpty() && place.intersects(screen)) {
            row = row.unite(place);
        }
    }
    return row;
}

// A touch that begins on what the interface lays over the field is the interface's, whether or not anything there takes
// it: a card too dear, cooling down or held for the first wave, the empty place of a card whose copies are all built,
// the bar between two cards, the health under a portrait. The field under it must not be dragged in its stead: the view
// would carry the gate, the raiders' way in and the places away from where the player aims his next card. A skull
// takes its own touches, and lets those through that are meant for a hero it fades over.
bool GameInterface::isOnControls(engine::Vec2 point) const {
    const std::vector<engine::Rect> portraits = getPortraitRooms(0);
    return getHandRow().contains(point) ||
           std::ranges::any_of(portraits, [point](const engine::Rect& room) { return room.contains(point); });
}

// Those of the touches that are the field's.
engine::Touches GameInterface::takeFieldTouches(const engine::Touches& touches, bool isBeginning) {
    engine::Touches field;
    for (engine::Touch* touch : touches) {
        const int id = touch->getTouchId();
        if (isBeginning && isOnControls(touch->getLocation())) {
            _controlTouches.insert(id);
        } else if (!_controlTouches.contains(id)) {
            field.push_back(touch);
        }
    }
    return field;
}

void GameInterface::onTouchesBegan(const engine::Touches& touches) {
    const engine::Touches field = takeFieldTouches(touches, true);
    if (_enabled && _enableScaling && !field.empty()) {
        _layer->getScroller()->touchesBegan(field);
    }
}

void GameInterface::onTouchesMoved(const engine::Touches& touches) {
    const engine::Touches field = takeFieldTouches(touches, false);
    if (!_enabled || field.empty()) {
        return;
    }
    _layer->onTouchesMoved(field);
    // A map that followed the finger would leave it on one spot, with no route drawn.
    if (_enableScaling && !_layer->isRouteSelectMode()) {
        _layer->getScroller()->touchesMoved(field);
    }
}

void GameInterface::endFieldTouches(const engine::Touches& touches, bool isCancelled) {
    const engine::Touches field = takeFieldTouches(touches, false);
    for (const engine::Touch* touch : touches) {
        _controlTouches.erase(touch->getTouchId());
    }
    if (!_enabled || field.empty() || (_enableScaling && _layer->getScroller()->touchesEnded(field))) {
        return;
    }
    // The opponent's side is only looked at: a tap there must not select, sell or order anything of his.
    if (_isOnlyScroll) {
        return;
    }
    if (_pendingCard) {
        if (!finishCreateUnit(_pendingCard, _layer->convertToGameSpace(field.front()->getLocation()), true) &&
            !isCancelled) {
            tellWhyRefused(*_pendingCard);
        }
        dropPendingCard();
        return;
    }
    for (const engine::Touch* touch : field) {
        _layer->onTap(touch->getLocation());
    }
}

void GameInterface::onCardTap(UICard* widget) {
    const Card* card = findCard(widget);
    if (!card) {
        return;
    }
    if (card == _pendingCard) {
        cancelCreateUnit(card);
        return;
    }
    cancelCreateUnit(_pendingCard);
    // As a drag does: a tower's menu left open would stand over the field where the card is aimed, and a hero left
    // selected would walk off at the tap that plays it.
    if (_layer && !_isOnlyScroll) {
        _layer->selectUnit(nullptr);
    }
    if (card->createUnitByTap) {
        finishCreateUnit(card, {}, false);
    } else {
        startCreateUnit(card);
        _pendingCard = card;
        widget->runEvent("showCancelIcon");
        if (HeroButton* portrait = card->type == Card::Type::Hero ? findHeroButton(card->name) : nullptr) {
            _layer->showHeroCallCaption(*portrait);
        }
    }
}

void GameInterface::onCardDragBegan(UICard* widget) {
    if (const Card* card = findCard(widget)) {
        cancelCreateUnit(_pendingCard);
        startCreateUnit(card);
    }
}

// A card let go on the hand's places, or between them, was put back: it is not played on the field under them. A
// robot's skill would fire wherever it was let go, the hand too.
void GameInterface::onCardDragEnded(UICard* widget, engine::Vec2 screenPoint) {
    const Card* card = findCard(widget);
    if (!card) {
        return;
    }
    if (isOverHandHome(screenPoint) || getHandRow().contains(screenPoint)) {
        cancelCreateUnit(card);
        return;
    }
    if (!finishCreateUnit(card, _layer->convertToGameSpace(screenPoint), !card->createUnitByTap)) {
        tellWhyRefused(*card);
    }
}

void GameInterface::onCardDragCancelled(UICard* widget) {
    cancelCreateUnit(findCard(widget));
}

void GameInterface::dropPendingCard() {
    const Card* card = std::exchange(_pendingCard, nullptr);
    if (CardsStack* stack = card ? getAbilityCard(card->name) : nullptr) {
        stack->hideCancelIcon();
    }
    if (card && card->type == Card::Type::Hero) {
        const HeroButton* portrait = findHeroButton(card->name);
        _layer->endHeroCallCaption(portrait && portrait->getHero() && portrait->getHero()->isAlive());
    }
}

// The card goes where the player lets it go, which must not slide away under him while the field flies over.
void GameInterface::startCreateUnit(const Card* card) {
    _layer->getScroller()->stopOwnMoves();
    _layer->hightlightCardArea(card);
    if (UnitRobot* robot = getBoard().getRobot(); robot && isRobotSkill(*card)) {
        robot->prepareSkill(card->name);
    }
}

void GameInterface::cancelCreateUnit(const Card* card) {
    if (!card) {
        return;
    }
    dropPendingCard();
    _layer->hightlightClear(card);
    if (UnitRobot* robot = getBoard().getRobot(); robot && isRobotSkill(*card)) {
        robot->resetSkill(card->name);
    }
}

bool GameInterface::finishCreateUnit(const Card* card, engine::Vec2 mapPoint, bool consume) {
    _layer->hightlightClear(card);
    if (isRobotSkill(*card)) {
        // The robot's observers say whether that used the card. The wrench played on a whole robot is spent all the
        // same, but taught nothing: the line over it is still to come. That is judged before it fires, and mends.
        if (UnitRobot* robot = getBoard().getRobot()) {
            _skillMendsNothing = _layer && _layer->wouldMendNothing(card->name);
            robot->setActiveSkill(card->name);
            robot->activateSkill(mapPoint);
            _skillMendsNothing = false;
        }
        return true;
    }
    // A card thrown at raiders while none are in sight has gone off on an empty road: it taught nothing, and the line
    // over it, and the lesson on it, are still to come.
    const bool atNothing = _layer && card->thrownAtRaiders && !_layer->hasRaidersToThrowAt(card->name);
    if (!createUnit(*card, mapPoint)) {
        return false;
    }
    if (consume) {
        decCard(card->name);
    }
    if (_layer && !atNothing) {
        _layer->onCardUsed(*this, card->name);
    }
    reportUse(*card, getBoard());
    return true;
}

// Where the hand's cards rest: a card let go there was put back. The card held rests under the finger until it springs
// back, so each card counts where it rests, not where it is.
bool GameInterface::isOverHandHome(engine::Vec2 screenPoint) const {
    return std::ranges::any_of(_stacks, [screenPoint](const auto& entry) {
        const UICard* widget = entry.second->getCardFront();
        if (!widget) {
            return false;
        }
        const engine::Size size = widget->getContentSize();
        const engine::Vec2 anchor = widget->getAnchorPoint();
        const engine::Rect home({-size.width * anchor.x, -size.height * anchor.y}, size);
        return home.contains(entry.second->convertToNodeSpace(screenPoint));
    });
}

// A card that springs back to the hand with the fail sound says why over itself, as a grey one does when touched: the
// player saw where it may go glow, but not why where he let it go was not there.
void GameInterface::tellWhyRefused(const Card& card) const {
    const auto found = _stacks.find(card.name);
    UICard* widget = found != _stacks.end() ? found->second->getCardFront() : nullptr;
    if (!widget) {
        return;
    }
    if (found->second->isShortOfGears()) {
        widget->runEvent("short_of_gears");
    } else if (card.type == Card::Type::Tower) {
        widget->runEvent("off_place");
    } else if (card.type == Card::Type::Hero) {
        widget->runEvent("no_ground");
    } else if (card.type == Card::Type::Ability && card.target == Card::Target::Road) {
        widget->runEvent("off_road");
    }
}

bool GameInterface::createUnit(const Card& card, engine::Vec2 mapPoint) {
    switch (card.type) {
    case Card::Type::Tower: return _layer->createTower(&card, mapPoint) != nullptr;
    case Card::Type::Hero: return createHero(card, mapPoint);
    case Card::Type::Ability:
        return getBoard().createActiveSkillUnit(card.name, mapPoint, kAbilityLifetime, kAbilityUnitCount) != nullptr;
    default: return false;
    }
}

// A hero set down on a tower, or on a place where one may be built, would stand inside it: he goes to the nearest point
// of a road on the ground, where his card's glow points.
engine::Vec2 GameInterface::keepHeroOffTowers(engine::Vec2 mapPoint) const {
    const auto isNear = [mapPoint](engine::Vec2 foot) {
        return checkRadiusByEllipse(mapPoint, foot, kTowerPlaceReach);
    };
    const auto& units = getBoard().getUnits();
    const auto places = _layer->getFreeTowerPlaces();
    const bool onTower =
        std::ranges::any_of(
            units,
            [&](const auto& unit) { return unit->getType() == UnitType::Tower && isNear(unit->getPosition()); }) ||
        std::ranges::any_of(places,
                            [&](const auto& place) { return place->isVisible() && isNear(place->getPosition()); });
    engine::Vec2 road;
    if (onTower &&
        getBoard().getNearestRoutePoint(mapPoint, road, UnitLayer::Earth) < std::numeric_limits<float>::max()) {
        return road;
    }
    return mapPoint;
}

bool GameInterface::createHero(const Card& card, engine::Vec2 dropPoint) {
    const engine::Vec2 mapPoint = keepHeroOffTowers(dropPoint);
    if (!getBoard().isWalkable(mapPoint)) {
        AudioEngine::shared().playEffect("##sound_failcreateunit##");
        return false;
    }
    const IntrusivePtr<Hero> hero = getBoard().createHero(card.name, mapPoint, kHeroLevelOfCard, {});
    if (HeroButton* button = hero ? findHeroButton(card.name) : nullptr) {
        button->setHero(hero);
        button->onSpawn();
    }
    return hero != nullptr;
}
