// The play-tester's battle: it prepares the board, calls the waves, builds, casts and upgrades.

#include "devtools/AutoPlayer.h"

#include "devtools/AutoPlayerScene.h"

#include "battle/board/GameBoard.h"
#include "battle/board/LevelParams.h"
#include "battle/board/WaveGenerator.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/TowerPrices.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/CardsController.h"
#include "engine/base/Log.h"
#include "playerdata/ScoreCounter.h"
#include "zb/NodeUtils.h"
#include "zb/xml/Documents.h"

#include <algorithm>
#include <limits>
#include <set>

using autoplayer::findInRunningScene;
using autoplayer::isPlayable;
using autoplayer::pickFrom;

namespace {

constexpr int kCheatLives = 10000;
constexpr float kCheatRobotStrength = 999999;
// With cheats, creeps still alive this long after the last wave are taken off the board.
constexpr float kCheatBattleSeconds = 600;
// One creep in four is a target for an ability.
constexpr int kAbilityTargetMask = 3;
constexpr float kAllCreepsDelay = 1;
constexpr int kAllCreepsScore = 1;
constexpr float kAllCreepsHealthRate = 10;

int getGears() {
    return ScoreCounter::shared().getMoney(kScore::Gear);
}

// Stands in for a tap on the wave icon. When the tree holds no such icon nothing happens, and a
// later tick of playBattle() can try again.
void callWave(GameLayer& layer) {
    if (auto* icon = getNodeByPath<WaveIcon>(&layer, "interface/waveicon")) {
        icon->on_click(nullptr);
    }
}

} // namespace

// One tick of the battle. The checks run from the outside in (no layer, forced end, finished, not
// playable, not started) and the first that applies ends the tick, so the code after them can
// count on a running battle whose hand is out.
void AutoPlayer::playBattle(float dt) {
    if (_mode == Mode::allCreeps && !_waveBuilt) {
        _waveBuilt = true;
        createWaveWithAllCreeps();
    }
    _battleTime += dt;
    GameLayer* layer = findInRunningScene<GameLayer>();
    if (!layer) {
        return;
    }
    GameBoard& board = *layer->getGameBoard();
    if (_mode == Mode::openAllLevels) {
        board.finishGame();
        _state = State::closeStatistics;
        return;
    }
    // Tested before isPlayable(), so the end of a battle is noticed even while the hand is hidden.
    // Otherwise the run would stay in playBattle and not go on to the statistics.
    if (board.checkGameFinished()) {
        _state = State::closeStatistics;
        return;
    }
    if (!isPlayable(*layer)) {
        // The deck selector is still on its way out, or a cut-scene holds the battle.
        return;
    }
    if (!board.isGameStarted()) {
        prepareBattle(*layer);
        return;
    }
    // Without cheats a wave is called when no creep is left on the board. With cheats one is
    // called on each tick that gets this far, so waves may overlap.
    const bool hasCreeps = std::ranges::any_of(
        board.getUnits(), [](const IntrusivePtr<Unit>& unit) { return unit->getType() == UnitType::Creep; });
    if (useCheats() || !hasCreeps) {
        callWave(*layer);
    }
    // At most one of the three succeeds in a tick: a built tower skips the ability, and an upgrade
    // is tried when neither of the others came off.
    if (!buildTower(*layer) && !castAbility(*layer)) {
        upgradeTower(board);
    }
    const WaveGenerator& waves = board.getWaveGenerator();
    if (useCheats() && waves.getWaveIndex() == waves.getWavesCount() && _battleTime > kCheatBattleSeconds) {
        // Walks a copy of the unit list, whose pointers also keep the units alive, so a creep that
        // leaves the board on losing its health cannot upset the loop.
        for (const IntrusivePtr<Unit>& unit : GameBoard::Units(board.getUnits())) {
            if (unit->getType() == UnitType::Creep) {
                unit->setCurrentHealth(0);
            }
        }
    }
}

// Runs on each playable tick until the board reports that the game has started, and so the battle
// clock counts from the last of these calls. The wave is called last, after the money and the
// robot are set.
void AutoPlayer::prepareBattle(GameLayer& layer) {
    _battleTime = 0;
    if (useCheats()) {
        doubleBattleMoney();
        ScoreCounter::shared().setMoney(kScore::Life, kCheatLives, false);
        if (UnitRobot* robot = layer.getGameBoard()->getRobot()) {
            robot->setDefaultHealth(kCheatRobotStrength);
            robot->setCurrentHealth(kCheatRobotStrength);
            robot->setHealth(kCheatRobotStrength);
            robot->setCurrentArmor(kCheatRobotStrength);
        }
    }
    callWave(layer);
}

// The sum is worked out in 64 bits so that it cannot overflow. With 300 gears it adds 300; with
// 2,000,000,000 there is room for 147,483,647, so that is what it adds. A negative balance adds 0.
void AutoPlayer::doubleBattleMoney() {
    ScoreCounter& score = ScoreCounter::shared();
    const std::int64_t gears = score.getMoney(kScore::Gear);
    const std::int64_t room = std::numeric_limits<int>::max() - gears;
    score.addMoney(kScore::Gear, static_cast<int>(std::clamp<std::int64_t>(gears, 0, room)), false, "autoplayer");
}

// Makes one random try: one card, one place. If the place is inactive or the card too dear it
// gives up without trying another pair, and playBattle() turns to an ability in the same tick.
bool AutoPlayer::buildTower(GameLayer& layer) {
    CardsController& cards = CardsController::shared();
    CardsController::CardList towers =
        useCheats() ? cards.getCards(Card::Type::Tower) : cards.getDeck(Card::Type::Tower);
    // The list is a local copy, so dropping the fake cards from it leaves the player's collection
    // as it was.
    std::erase_if(towers, [](const auto& entry) { return entry.second.getIsFake(); });
    const auto& places = layer.getTowerPlaces();
    GameInterface* hud = layer.getInterface();
    if (towers.empty() || places.empty() || !hud) {
        return false;
    }
    const Card& card = pickFrom(towers)->second;
    // Copies the pointer rather than referring into the layer's list, so the place stays alive
    // even if building changes that list.
    const IntrusivePtr<TowerPlace> place = *pickFrom(places);
    if (!place->getActive() || (card.getParameter<int>("cost") > getGears() && !useCheats())) {
        return false;
    }
    hud->finishCreateUnit(&card, place->getPosition(), false);
    return true;
}

bool AutoPlayer::castAbility(GameLayer& layer) {
    CardsController& cards = CardsController::shared();
    CardsController::CardList abilities =
        useCheats() ? cards.getCards(Card::Type::Ability) : cards.getDeck(Card::Type::Ability);
    GameInterface* hud = layer.getInterface();
    if (abilities.empty() || !hud) {
        return false;
    }
    const Card& card = pickFrom(abilities)->second;
    // The draw is made anew for each creep met, and the search ends at the first that passes. With
    // few creeps it often finds none, and then the tick goes to an upgrade instead.
    const Unit* creep = findInRunningScene<Unit>([](Unit& unit) {
        return unit.getType() == UnitType::Creep && (engine::plainRandom() & kAbilityTargetMask) == 0;
    });
    if (!creep) {
        return false;
    }
    hud->finishCreateUnit(&card, creep->getPosition(), false);
    return true;
}

bool AutoPlayer::upgradeTower(GameBoard& board) {
    for (const IntrusivePtr<Unit>& unit : GameBoard::Units(board.getUnits())) {
        if (unit->getType() == UnitType::Tower && (tryUpgradeTower(*unit, 0) || tryUpgradeTower(*unit, 1))) {
            return true;
        }
    }
    return false;
}

bool AutoPlayer::tryUpgradeTower(Unit& tower, std::size_t line) {
    // The range check comes first, so no price is asked for a line the tower lacks. Cheats pass
    // the largest int as the budget; the payment below is still capped: a price of 500 with 300
    // gears takes 300.
    if (line >= tower.getCountUpgrades() || !CardsController::shared().getCard(tower.getCardName()) ||
        !canBuyUpgrade(tower, line, useCheats() ? std::numeric_limits<int>::max() : getGears())) {
        return false;
    }
    // With cheats a short purse pays what it has: gears never go below nothing.
    ScoreCounter::shared().subMoney(kScore::Gear, std::min(getUpgradePrice(tower, line), std::max(getGears(), 0)),
                                    false, "auto_test");
    tower.upgrade(line);
    return true;
}

// Gathers the creep names of the normal campaign in a set, which removes duplicates and sorts
// them, then builds a single wave from it. Without a battle on screen it changes nothing.
void AutoPlayer::createWaveWithAllCreeps() {
    GameLayer* layer = findInRunningScene<GameLayer>();
    if (!layer) {
        return;
    }
    GameBoard& board = *layer->getGameBoard();
    board.getWaveGenerator().clear();

    std::set<std::string> names;
    // A separate generator reads the level files, so the waves of other levels do not get into the
    // running battle's own.
    WaveGenerator scratch(&board);
    const int count = LevelParams::shared().getLevelsCount(GameMode::Normal, false);
    for (int i = 0; i < count; ++i) {
        const LevelDescriptor level(static_cast<unsigned long>(i), GameMode::Normal);
        // The document must outlive root, which is a mere handle into it. A level without a root
        // node is logged and skipped, and the others still count.
        const xmlLoader::Document document = xmlLoader::loadDoc(GameBoard::getPathToLevel(level));
        const pugi::xml_node root = document->first_child();
        if (!root) {
            engine::logLine("cannot parce file");
            continue;
        }
        scratch.load(root.child("waves"), level, false);
        for (const auto& [name, creeps] : scratch.getCreepsRemained()) {
            names.insert(name);
        }
        scratch.clear();
    }

    WaveInfo wave;
    wave.routeType = UnitLayer::Earth;
    LoadLevelScene* loader = LoadLevelScene::getInstance();
    // The creeps enter the wave in the set's alphabetical order, with the same delay, score and
    // health rate for all.
    for (const std::string& name : names) {
        wave.creeps.push_back(
            {name, kAllCreepsDelay, kAllCreepsScore, RouteSubType::Main, 0, kAllCreepsHealthRate, {}});
        if (loader) {
            loader->loadInGameResources(name);
        }
    }
    board.getWaveGenerator().addWave(std::move(wave));
}
