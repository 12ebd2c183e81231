// The buttons of the heroes and of the robot.

#include "battle/board/GameBoard.h"
#include "battle/heroes/HeroCaster.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/HeroButton.h"
#include "battle/scene/GameLayer.h"
#include "cards/Card.h"
#include "engine/widgets/Menu.h"
#include "meta/quests/QuestManager.h"
#include "playerdata/ScoreCounter.h"
#include "shop/ShopLayer2.h"
#include "zb/Config.h"
#include "zb/text/Conversions.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

namespace {

// The robot's portrait stands this far over the top of the heroes' column, as one more row of it.
constexpr float kRobotOverColumn = 70;

} // namespace

void GameInterface::addHeroButton(const Card& card) {
    if (!_heroesMenu || _heroesMenu->getItemByName(card.name)) {
        return;
    }
    const xmlLoader::macros::Temporal macros{{"hero_name", card.name}, {"card_background", card.getBackground()}};
    if (const auto button = loadHeroButton("ini/gamescene/herobutton.xml", card.name)) {
        _heroesMenu->addItem(button);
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
    } else {
        _layer->selectUnit(hero.get());
    }
}

void GameInterface::heroRessurect(Hero* hero) {
    if (!hero || !hero->isRevivable()) {
        return;
    }
    const int cost = Config::shared().get<int>("heroResurrectionCost");
    ScoreCounter& purse = ScoreCounter::shared();
    if (purse.getMoney(kScore::Gold) < cost) {
        DialogLayer::createAndRun("ini/dialogs/heroresurrect.xml", [](bool yes) {
            if (yes) {
                ShopLayer2::onOpenShop(true);
            }
        });
        return;
    }
    purse.subMoney(kScore::Gold, cost, true, "Hero Resurrection");
    hero->resurrect();
    QuestManager::shared().dispatch({{"name", "respawn_hero_other"}});
}
