// The hand: where its stacks stand, and when they can be played.

#include "battle/board/GameBoard.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/hud/GameInterface.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/TowerPlace.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "cards/UICard.h"
#include "playerdata/ScoreCounter.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/Macros.h"

#include <algorithm>

namespace {

constexpr engine::Vec2 kFirstSlot{60, 80};
constexpr float kSlotSpacing = 90;
constexpr float kGapBetweenTypes = 45;
constexpr engine::Vec2 kOffScreen{-9999, -9999};
// Names a robot skill card of the hand while the battle shows it, for the hints that point at it: "robot_card_"
// followed by the skill, whose value is the card's node name.
constexpr std::string_view kRobotCardMacro = "robot_card_";
// The price in gears of the cheapest tower of the hand, 0 for a hand without one: a hint that asks for a tower tops the
// gears up to it, where they would not pay for any.
constexpr char kCheapestTowerMacro[] = "hand_cheapest_tower";
// The paths of the hand's tower cards, joined by "|": a hint that drags one of them names them through it.
constexpr char kTowerCardsMacro[] = "hand_tower_cards";

std::string getSlotKey(const Card& card, int slot) {
    return formatText("cardpos_%s_%d", card.getTypeName(), slot);
}

bool waitsForFirstWave(const Card& card) {
    return card.type == Card::Type::Ability ||
           (card.type == Card::Type::Tower && card.getParameter<bool>("disabled_on_first_wave"));
}

// The skills that the robot's parts give it.
std::vector<std::string> getRobotSkills() {
    std::vector<std::string> skills;
    for (const auto& [name, part] : CardsController::shared().getDeck(Card::Type::Hangar)) {
        if (part.params.isExist("skill")) {
            skills.push_back(part.params.get("skill"));
        }
    }
    return skills;
}

} // namespace

engine::Vec2 GameInterface::prepareCardSlots() {
    engine::Vec2 position = kFirstSlot;
    for (const Card::Type type : {Card::Type::Tower, Card::Type::Hero, Card::Type::Ability}) {
        int slot = 0;
        for (const auto& [name, card] : CardsController::shared().getDeck(type)) {
            getParamCollection().set(getSlotKey(card, slot++), toStr(position));
            position.x += kSlotSpacing;
        }
        if (slot > 0) {
            position.x += kGapBetweenTypes;
        }
    }
    return position;
}

void GameInterface::createDeckMenu() {
    const engine::Vec2 afterHand = prepareCardSlots();
    const CardsController::CardList deck = CardsController::shared().getDeck(Card::kBattleTypes);
    std::map<Card::Type, int> nextSlots;
    for (const auto& [name, card] : deck) {
        createCard(name, nextSlots[card.type]++);
    }
    addRobotSkills(afterHand);
    addRobotButton();
    layOutPortraits();

    xmlLoader::macros::set(kCheapestTowerMacro, toStr(CardsController::shared().getCheapestTowerInDeck()));
    std::string towerCards;
    for (const auto& [name, card] : deck) {
        if (card.type == Card::Type::Tower) {
            towerCards += (towerCards.empty() ? "gamelayer/interface/" : "|gamelayer/interface/") + name;
        }
    }
    xmlLoader::macros::set(kTowerCardsMacro, towerCards);

    onScoreGearChange(ScoreCounter::shared().getMoney(kScore::Gear));
    for (const auto& [name, card] : deck) {
        if (CardsStack* stack = getAbilityCard(name); stack && waitsForFirstWave(card)) {
            stack->setEnabled(false);
        }
    }
}

void GameInterface::addRobotSkills(engine::Vec2 firstSlot) {
    UnitRobot* robot = getBoard().getRobot();
    if (!robot) {
        return;
    }
    robot->buildDetails();
    robot->applyDetailParameters();
    for (const std::string& skill : getRobotSkills()) {
        auto* stack = getChildByPath<CardsStack>("menu/" + skill);
        const Card* card = CardsController::shared().getCard(skill);
        if (!stack || !card) {
            continue;
        }
        // The layout keeps the skill cards under its menu, which may stand anywhere in the interface.
        stack->setPosition(firstSlot - stack->getParent()->getPosition());
        firstSlot.x += kSlotSpacing;
        stack->setCooldown(robot->getSkillsCooldownRatio() * card->getParameter<float>("cooldown"));
        stack->setVisible(true);
        stack->setEnabled(false);
        stack->checkDragEnabled();
        _stacks[skill] = stack;
        xmlLoader::macros::set(std::string(kRobotCardMacro) + skill, skill);
    }
}

void GameInterface::forgetRobotSkills() const {
    for (const auto& [name, stack] : _stacks) {
        xmlLoader::macros::erase(std::string(kRobotCardMacro) + name);
    }
}

void GameInterface::createCard(const std::string& name, int slot) {
    const Card* card = CardsController::shared().getCard(name);
    if (!card) {
        return;
    }
    if (CardsStack* stack = getAbilityCard(name)) {
        stack->incCardsCount();
        return;
    }
    const IntrusivePtr<CardsStack> stack = CardsStack::create(*card);
    if (!stack) {
        return;
    }
    stack->setName(name);
    stack->setPosition(slot == kNoSlot ? kOffScreen : strToPoint(getParamCollection().get(getSlotKey(*card, slot))));
    if (card->type == Card::Type::Tower) {
        stack->setRoomToPlay(hasFreeTowerPlace());
    }
    _stacks[name] = stack;
    addChild(stack);
    if (card->type == Card::Type::Hero) {
        addHeroButton(*card);
    }
}

bool GameInterface::hasFreeTowerPlace() const {
    return !_layer || std::ranges::any_of(_layer->getFreeTowerPlaces(),
                                          [](const IntrusivePtr<TowerPlace>& place) { return place->getActive(); });
}

void GameInterface::onTowerPlacesChanged() {
    const bool hasRoom = hasFreeTowerPlace();
    CardsStack* firstGreyed = nullptr;
    for (const auto& [name, stack] : _stacks) {
        if (const Card* card = CardsController::shared().getCard(name); card && card->type == Card::Type::Tower) {
            const bool hadRoom = !stack->lacksRoom();
            stack->setRoomToPlay(hasRoom);
            if (hadRoom && stack->lacksRoom() &&
                (!firstGreyed || stack->getPositionX() < firstGreyed->getPositionX())) {
                firstGreyed = stack.get();
            }
        }
    }
    // As the last place is built on, the first tower card of the hand says why they all grey; one line, not one over
    // each card. A touch of any of them says it again.
    if (UICard* front = firstGreyed ? firstGreyed->getCardFront() : nullptr) {
        front->runEvent("no_room");
    }
}

CardsStack* GameInterface::getAbilityCard(std::string_view name) const {
    const auto found = _stacks.find(name);
    return found != _stacks.end() ? found->second.get() : nullptr;
}

std::vector<CardsStack*> GameInterface::getPlayedStacks() const {
    std::vector<CardsStack*> played;
    for (const auto& [name, stack] : _stacks) {
        const Card* card = CardsController::shared().getCard(name);
        if (card && (card->type == Card::Type::Ability || card->type == Card::Type::Other)) {
            played.push_back(stack.get());
        }
    }
    return played;
}

std::vector<CardsStack*> GameInterface::getStacks() const {
    std::vector<CardsStack*> stacks;
    for (const auto& [name, stack] : _stacks) {
        stacks.push_back(stack.get());
    }
    return stacks;
}

void GameInterface::decCard(const std::string& name) {
    if (CardsStack* stack = getAbilityCard(name)) {
        stack->decCardsCount(true);
    }
}

void GameInterface::onRobotSkillActivated(const std::string& skill) {
    decCard(skill);
    if (_layer && !_skillMendsNothing) {
        _layer->onCardUsed(*this, skill);
    }
}

void GameInterface::onRobotSkillCanceled(const std::string& skill) {
    if (CardsStack* stack = getAbilityCard(skill)) {
        stack->decCardsCount(false);
    }
}

void GameInterface::onStartWave(const WaveInfo& wave) {
    if (wave.index != 0) {
        return;
    }
    const auto release = [this](const std::string& name, bool coolsDownFirst) {
        if (CardsStack* stack = getAbilityCard(name)) {
            if (coolsDownFirst) {
                stack->decCardsCount(true);
            }
            stack->setEnabled(!getBoard().isAutoGameplayRunned());
        }
    };
    for (const auto& [name, card] : CardsController::shared().getDeck(Card::kBattleTypes)) {
        if (waitsForFirstWave(card)) {
            release(name, card.type == Card::Type::Ability);
        }
    }
    for (const std::string& skill : getRobotSkills()) {
        release(skill, true);
    }
}

// A stack that is held back stays so: checkEnabled() never frees one.
void GameInterface::onScoreGearChange(int /*gears*/) {
    for (const auto& [name, stack] : _stacks) {
        stack->checkEnabled();
    }
}

void GameInterface::setEnabledHand(bool enabled) {
    for (const auto& [name, stack] : _stacks) {
        stack->setEnabled(enabled);
    }
}

void GameInterface::setEnabledRobotSkillButtons(bool enabled) {
    for (const std::string& skill : getRobotSkills()) {
        if (auto* stack = getChildByPath<CardsStack>("menu/" + skill)) {
            stack->setEnabled(enabled);
        }
    }
}
