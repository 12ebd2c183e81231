// The buttons of the heroes and of the robot.

#include "battle/board/GameBoard.h"
#include "battle/heroes/ActiveAbilityLayer.h"
#include "battle/heroes/HeroCaster.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/HeroButton.h"
#include "battle/hud/PortraitColumn.h"
#include "battle/scene/GameLayer.h"
#include "cards/Card.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "cards/UICard.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Menu.h"
#include "meta/quests/QuestManager.h"
#include "playerdata/ScoreCounter.h"
#include "shop/ShopLayer2.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

namespace {

// The robot's portrait stands this far over the top of the heroes' column, as one more row of it.
constexpr float kRobotOverColumn = 70;
// Its value is the node name of the hand's first hero card.
constexpr char kHeroCardMacro[] = "hand_hero_card";
constexpr char kHeroCardNameMacro[] = "hand_hero_name";
// Its value is the text key of the battle's first line on heroes.
constexpr char kHeroLineMacro[] = "room_hero_line";

} // namespace

void GameInterface::addHeroButton(const Card& card) {
    if (!_heroesMenu || _heroesMenu->getItemByName(card.name)) {
        return;
    }
    const xmlLoader::macros::Temporal macros{{"hero_name", card.name}, {"card_rarity", toStr(card.rarity)}};
    if (const auto button = loadHeroButton("ini/gamescene/herobutton.xml", card.name)) {
        button->watchCard([this, name = card.name] { return getHeroCardLook(name); });
        _heroesMenu->addItem(button);
    }
    nameHeroCard(card);
}

void GameInterface::nameHeroCard(const Card& card) {
    if (!xmlLoader::macros::isExist(kHeroCardMacro)) {
        xmlLoader::macros::set(kHeroCardMacro, card.name);
        _namesHeroCard = true;
        nameHeroLine();
    }
}

void GameInterface::nameHeroLine() {
    const bool named = xmlLoader::macros::isExist(kHeroCardMacro);
    xmlLoader::macros::set(kHeroLineMacro, named ? "tutorial_hero_and_card" : "tutorial_hero");
    if (named) {
        xmlLoader::macros::set(kHeroCardNameMacro,
                               Language::shared().string(xmlLoader::macros::get(kHeroCardMacro) + "_name"));
    }
}

void GameInterface::forgetHeroCard() const {
    if (_namesHeroCard) {
        xmlLoader::macros::erase(kHeroCardMacro);
        xmlLoader::macros::erase(kHeroCardNameMacro);
        nameHeroLine();
    }
}

void GameInterface::addRobotButton() {
    UnitRobot* robot = getBoard().getRobot();
    if (!robot || !_robotMenu) {
        return;
    }
    if (const auto button = loadHeroButton("ini/gamescene/robotbutton.xml", robot->getName())) {
        button->setHero(IntrusivePtr<Hero>(robot));
        // The portrait shows the parts as the robot wears them.
        UnitRobot::runWearEvents(*button);
        _robotMenu->addChild(button);
    }
}

void GameInterface::addCasterButton(HeroCaster& caster) {
    heroes::IPersonalHeroData* hero = caster.getHeroData();
    if (!_heroesMenu || !hero || _heroesMenu->getItemByName(caster.getName())) {
        return;
    }
    const xmlLoader::macros::Temporal macros{{"hero_portrait", hero->getResources()->getAvailableIconPath()}};
    if (const auto button = loadHeroButton("ini/gamescene/casterbutton.xml", caster.getName())) {
        button->setHero(IntrusivePtr<Hero>(&caster));
        // The column is kept in z order: his goes first, at its foot, whenever the hero cards' come.
        button->setLocalZOrder(-1);
        _heroesMenu->addItem(button);
        button->onSpawn();
        layOutPortraits();
    }
}

void GameInterface::removeCasterButton(const HeroCaster& caster) {
    if (HeroButton* button = findHeroButton(caster.getName()); button && button->getHero().get() == &caster) {
        _heroesMenu->removeItem(IntrusivePtr<engine::Node>(button));
        layOutPortraits();
    }
}

// The heroes' portraits rise from the foot of their column, and the robot's heads them.
void GameInterface::layOutPortraits() {
    if (!_heroesMenu) {
        return;
    }
    const bool withCaster = std::ranges::any_of(_heroesMenu->getItems(), [](const auto& item) {
        const auto* button = dynamic_cast<const HeroButton*>(item.get());
        return button && dynamic_cast<const HeroCaster*>(button->getHero().get());
    });
    const std::string casterFoot = getParamCollection().get("heroes_menu_foot_with_caster");
    _heroesMenu->setPositionY(withCaster && !casterFoot.empty() ? strTo<float>(casterFoot) : _heroesMenuFoot);
    _heroesMenu->align(_heroesMenu->getAlignedColums());
    if (_robotMenu) {
        const float top = _heroesMenu->getPositionY() + _heroesMenu->getContentSize().height;
        _robotMenu->setPositionY(std::max(_robotMenuLowest, top + kRobotOverColumn));
    }
    if (_keepsPortraitsClear) {
        if (_robotMenu) {
            _robotMenu->setPositionX(_robotMenuX);
        }
        movePortraitsClear();
    }
}

// The robot's first, for its portrait heads the column: its menu moves with it, for the column's layout sets only the
// menu's height.
std::vector<engine::Node*> GameInterface::getShownPortraits() const {
    std::vector<engine::Node*> portraits;
    if (_robotMenu &&
        std::ranges::any_of(_robotMenu->getOwnChildren(), [](const auto& child) { return child->isVisible(); })) {
        portraits.push_back(_robotMenu.get());
    }
    if (_heroesMenu) {
        for (const auto& item : _heroesMenu->getItems()) {
            portraits.push_back(item.get());
        }
    }
    std::erase_if(portraits, [](const engine::Node* portrait) { return !portrait->isVisibleInTree(); });
    return portraits;
}

std::vector<engine::Rect> GameInterface::getPortraitRooms(float gap) const {
    std::vector<engine::Rect> rooms;
    for (const engine::Node* portrait : getShownPortraits()) {
        if (const engine::Rect box = getShownBox(*portrait); !box.size.isEmpty()) {
            rooms.emplace_back(box.origin - engine::Vec2(gap, gap),
                               engine::Size(box.size.width + gap * 2, box.size.height + gap * 2));
        }
    }
    return rooms;
}

void GameInterface::keepPortraitsClear(std::vector<engine::Rect> needs, std::vector<engine::Rect> iconRooms) {
    _portraitNeeds = std::move(needs);
    _portraitIconRooms = std::move(iconRooms);
    _keepsPortraitsClear = true;
    if (_robotMenu) {
        _robotMenuX = _robotMenu->getPositionX();
    }
    movePortraitsClear();
}

// From where the column's layout puts them.
void GameInterface::movePortraitsClear() {
    const std::vector<engine::Node*> portraits = getShownPortraits();
    std::vector<engine::Rect> boxes;
    for (const engine::Node* portrait : portraits) {
        boxes.push_back(getShownBox(*portrait));
    }
    // Nor does a portrait stand on a card of the hand, on a button or on a hero's ability.
    std::vector<engine::Rect> clear = _portraitNeeds;
    for (const auto& [name, stack] : _stacks) {
        if (const UICard* card = stack->getCardFront(); card && card->isVisibleInTree()) {
            clear.push_back(getShownBox(*card));
        }
    }
    if (_menu) {
        for (const auto& child : _menu->getOwnChildren()) {
            if (child->isVisibleInTree()) {
                clear.push_back(getShownBox(*child));
            }
        }
    }
    for (const auto& child : getOwnChildren()) {
        if (dynamic_cast<const ActiveAbilityLayer*>(child.get()) && child->isVisibleInTree()) {
            clear.push_back(getShownBox(*child));
        }
    }
    const PortraitRoom room{.lowest = kPortraitsLowest,
                            .highest = engine::director().getDesignSize().height - kPortraitsBelowTop};
    const std::size_t firstHero = !portraits.empty() && portraits.front() == _robotMenu.get() ? 1 : 0;
    const std::vector<engine::Vec2> shifts = placePortraits(boxes, clear, room, _portraitIconRooms, firstHero);
    for (std::size_t index = 0; index < portraits.size(); ++index) {
        portraits[index]->setPosition(portraits[index]->getPosition() + shifts[index]);
    }
}

IntrusivePtr<HeroButton> GameInterface::loadHeroButton(const std::string& path, const std::string& name) {
    const auto button = xmlLoader::load_node<HeroButton>(path);
    if (button) {
        button->setCallback([this, button = button.get()](engine::Ref*) { onHeroButton(button); });
        button->setName(name);
    }
    return button;
}

HeroButton* GameInterface::findHeroButton(std::string_view name) const {
    return _heroesMenu ? dynamic_cast<HeroButton*>(_heroesMenu->getItemByName(name)) : nullptr;
}

HeroButton* GameInterface::findHeroOrRobotButton(std::string_view name) const {
    HeroButton* button = findHeroButton(name);
    return button || !_robotMenu ? button : _robotMenu->getChild<HeroButton>(name);
}

void GameInterface::onHeroDead(Hero* hero) {
    if (HeroButton* button = findHeroOrRobotButton(hero->getName())) {
        button->onDie();
    }
    if (hero == getBoard().getRobot()) {
        setEnabledRobotSkillButtons(false);
    }
}

void GameInterface::onHeroResurrected(Hero* hero) {
    if (HeroButton* button = findHeroOrRobotButton(hero->getName())) {
        button->onAlive();
    }
    if (hero == getBoard().getRobot()) {
        setEnabledRobotSkillButtons(true);
    }
}

void GameInterface::destroyHeroButton(const std::string& name) {
    if (HeroButton* button = findHeroButton(name)) {
        button->onHeroDestroy();
    }
}

void GameInterface::onHeroButton(HeroButton* button) {
    const IntrusivePtr<Hero> hero = button->getHero();
    if (button->getDead()) {
        heroRessurect(hero.get());
    } else if (UICard* card = findHeroCardInHand(button->getName())) {
        // Until the hero is on the field his portrait stands for his card, and a player reaches for it first: a tap
        // on it picks the card up, as a tap on the card does, and the next tap on the road places him. A grey card
        // refuses it, and says why, as it refuses a tap of its own.
        if (getHeroCardLook(button->getName()) == HeroButton::CardLook::Ready) {
            CardsController::shared().cardTapObserver.pushevent(card);
        } else {
            card->refuse();
            button->onRefused();
        }
    } else {
        _layer->selectUnit(hero.get());
    }
}

UICard* GameInterface::findHeroCardInHand(std::string_view name) const {
    const auto found = _stacks.find(name);
    if (found == _stacks.end()) {
        return nullptr;
    }
    UICard* card = found->second->getCardFront();
    return card && card->isVisibleInTree() ? card : nullptr;
}

HeroButton::CardLook GameInterface::getHeroCardLook(std::string_view name) const {
    if (!findHeroCardInHand(name)) {
        return HeroButton::CardLook::None;
    }
    return _stacks.find(name)->second->isPlayable() ? HeroButton::CardLook::Ready : HeroButton::CardLook::Waiting;
}

void GameInterface::heroRessurect(Hero* hero) {
    if (!hero || !hero->isRevivable()) {
        return;
    }
    const int cost = Config::shared().get<int>("heroResurrectionCost");
    ScoreCounter& purse = ScoreCounter::shared();
    if (purse.getMoney(kScore::Gold) < cost) {
        ShopLayer2::askToShopForMore("ini/dialogs/heroresurrect.xml", cost, "shop_gold_missing_revival");
        return;
    }
    purse.subMoney(kScore::Gold, cost, true, "Hero Resurrection");
    hero->resurrect();
    QuestManager::shared().dispatch({{"name", "respawn_hero_other"}});
}
