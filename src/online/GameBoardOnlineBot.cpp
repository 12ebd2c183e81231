// GameBoardOnline: the bot, which plays a script of timed actions on the opponent's board.

#include "battle/heroes/Hero.h"
#include "battle/hud/TowerPrices.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/CardsController.h"
#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"
#include "online/GameBoardOnline.h"
#include "online/OnlineConnector.h"

#include <string_view>

namespace {

// Played when the server sends no script that has actions.
constexpr const char* kBundledScript = "ini/multiplayer/bots/bot_medium.json";
// A script that has not come by then is not waited for.
constexpr float kScriptWaitSeconds = 5;
constexpr const char* kScriptWaitKey = "GameBoardOnline_botscript";
// The hero that a script places when it names none.
constexpr const char* kBotHero = "hero_firehair";

enum class BotAction { buildTower, upgradeTower, createHero, moveHero, skill, bonusItem, unknown };

BotAction actionOf(std::string_view name) {
    static constexpr std::pair<std::string_view, BotAction> kActions[] = {
        {"build_tower", BotAction::buildTower},
        {"upgrade_tower", BotAction::upgradeTower},
        {"create_hero", BotAction::createHero},
        {"move_hero", BotAction::moveHero},
        {"skill", BotAction::skill},
        {"bonusitem", BotAction::bonusItem},
    };
    for (const auto& [text, action] : kActions) {
        if (text == name) {
            return action;
        }
    }
    return BotAction::unknown;
}

bool hasActions(const RapidJsonNode& script) {
    return script.node("actions").isArray() && script.node("actions").size() > 0;
}

} // namespace

void GameBoardOnline::loadBot() {
    _botMode = true;
    OnlineConnector::shared().fileObserver.add(getId(), [this](const std::string& text) { recieveLoadBot(text); });
    OnlineConnector::shared().requestFile("bots", "");
    // A request that fails reaches no observer: without this the player would wait for the bot for ever.
    engine::scheduler().scheduleOnce(this, kScriptWaitKey, kScriptWaitSeconds, [this](float) {
        if (!hasActions(_botScript)) {
            recieveLoadBot("");
        }
    });
}

void GameBoardOnline::recieveLoadBot(const std::string& script) {
    RapidJsonNode parsed;
    parsed.parse(script);
    if (!hasActions(parsed)) {
        // A bot that does nothing would leave the player waiting for a battle that never comes.
        parsed = RapidJsonNode();
        if (engine::files().exists(kBundledScript)) {
            parsed.loadFile(kBundledScript);
        }
    }
    engine::scheduler().unschedule(this, kScriptWaitKey);
    _botScript = parsed;
    _botActionIndex = 0;
    if (GameScene* scene = getScene()) {
        scene->closeWaitOpponentLayer();
    }
}

void GameBoardOnline::botUpdate(float dt) {
    _elapsed += dt;
    if (!_connected || isGameFinished()) {
        return;
    }
    const RapidJsonNode actions = _botScript.node("actions");
    // Once its script is over the bot plays on with what it has built: the waves grow, and in time they break through.
    if (!_botScript.contain("actions") || !actions.isArray() ||
        static_cast<std::size_t>(_botActionIndex) >= actions.size()) {
        return;
    }
    const RapidJsonNode action = actions.node(static_cast<std::size_t>(_botActionIndex));
    if (action.get<float>("time") > _elapsed) {
        return;
    }
    // Whatever else an action comes to, the script goes on: a place that is taken must not hold the bot for ever.
    if (playBotAction(action)) {
        ++_botActionIndex;
    }
}

bool GameBoardOnline::playBotAction(const RapidJsonNode& action) {
    const engine::Vec2 position = strToPoint(action.get<std::string>("pos"));
    switch (actionOf(action.get<std::string>("action"))) {
    case BotAction::buildTower:
        if (GameLayer* layer = getGameLayer()) {
            const std::string placeName = "towerplace" + toStr(action.get<int>("place_index"));
            const std::string tower = action.get<std::string>("tower");
            const IntrusivePtr<TowerPlace> place = layer->getTowerPlace(std::string_view(placeName));
            const Card* card = CardsController::shared().getCard(tower);
            if (place && place->getActive() && card && isKnownUnit(UnitType::Tower, tower) &&
                !canPay(card->getParameter<int>("cost"))) {
                return false;
            }
            if (place && isKnownUnit(UnitType::Tower, tower)) {
                createTower(tower, place.get(), true);
            }
        }
        break;
    case BotAction::upgradeTower: return upgradeBotTower();
    case BotAction::createHero: {
        const std::string hero = action.contain("hero") ? action.get<std::string>("hero") : kBotHero;
        if (isKnownUnit(UnitType::Hero, hero)) {
            createHero(hero, position, 1, {});
        }
        break;
    }
    case BotAction::moveHero:
        for (const IntrusivePtr<Hero>& hero : std::vector(getHeroes())) {
            if (hero->getName() == action.get<std::string>("hero")) {
                GameBoard::moveHero(hero, position);
            }
        }
        break;
    case BotAction::skill:
        if (const std::string name = action.get<std::string>("name"); isKnownUnit(UnitType::Undefined, name)) {
            createActiveSkillUnit(name, position, 999, 1);
        }
        break;
    case BotAction::bonusItem:
        if (const std::string name = action.get<std::string>("name"); isKnownUnit(UnitType::Undefined, name)) {
            createBonusItem(position, name);
        }
        break;
    case BotAction::unknown: break;
    }
    return true;
}

// The oldest of the bot's towers that can still grow, by one step on its first open line, once the bot has its price.
bool GameBoardOnline::upgradeBotTower() {
    for (const IntrusivePtr<Unit>& unit : GameBoard::Units(getUnits())) {
        for (std::size_t line = 0; unit->getType() == UnitType::Tower && line < unit->getCountUpgrades(); ++line) {
            if (!unit->isCanUpgrade(line)) {
                continue;
            }
            const int price = getUpgradePrice(*unit, line);
            if (!canPay(price)) {
                return false;
            }
            unit->upgrade(line);
            unit->setCost(unit->getCost() + static_cast<unsigned>(price));
            pay(price, "");
            return true;
        }
    }
    return true;
}
