#include "devtools/AutoPlayer.h"

#include "battle/board/GameBoard.h"
#include "battle/board/LevelParams.h"
#include "battle/board/WaveGenerator.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/TowerPrices.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/LevelStatisticLayer.h"
#include "battle/scene/LevelSummaryLayer.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/CardsController.h"
#include "cards/screens/DeckSelector.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/widgets/MenuItem.h"
#include "engine/widgets/Widget.h"
#include "map/MapLayer.h"
#include "playerdata/FuelManager.h"
#include "playerdata/ScoreCounter.h"
#include "zb/NodeUtils.h"
#include "zb/xml/Documents.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <set>

namespace {

constexpr std::string_view kTimerKey = "AutoPlayer::update";
constexpr float kStepSeconds = 0.1f;
constexpr float kScoutSeconds = 2;
constexpr float kFuelWaitSeconds = 5;
constexpr float kNormalTimeScale = 3;
constexpr float kFastTimeScale = 10;
constexpr int kCheatLives = 10000;
constexpr float kCheatRobotStrength = 999999;
// With cheats, creeps still alive this long after the last wave are taken off the board.
constexpr float kCheatBattleSeconds = 600;
// One creep in four is a target for an ability.
constexpr int kAbilityTargetMask = 3;
constexpr float kAllCreepsDelay = 1;
constexpr int kAllCreepsScore = 1;
constexpr float kAllCreepsHealthRate = 10;

// The first node of the running scene, breadth first, that is a T and passes the test.
template <class T>
T* findInRunningScene(const std::function<bool(T&)>& accept = {}) {
    engine::Node* root = engine::director().getRunningScene();
    if (!root) {
        return nullptr;
    }
    std::deque<engine::Node*> queue{root};
    while (!queue.empty()) {
        engine::Node* node = queue.front();
        queue.pop_front();
        if (auto* wanted = dynamic_cast<T*>(node); wanted && (!accept || accept(*wanted))) {
            return wanted;
        }
        for (const auto& child : node->getChildren()) {
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

// The items must not be empty.
template <class Items>
auto pickFrom(Items& items) {
    return std::next(items.begin(), engine::plainRandom() % std::ssize(items));
}

int getGears() {
    return ScoreCounter::shared().getMoney(kScore::Gear);
}

// Cut-scenes and the story before the first battle wait for taps; their skip button ends them.
void skipCutscene() {
    const auto isSkip = [](engine::Node& node) { return node.getName() == "skip" && node.isVisibleInTree(); };
    if (auto* item = findInRunningScene<engine::MenuItem>(isSkip); item && item->isEnabled()) {
        const IntrusivePtr<engine::MenuItem> keepAlive(item);
        item->activate();
    } else if (auto* button = findInRunningScene<engine::ui::Widget>(isSkip);
               button && button->isEnabled() && button->getClickCallback()) {
        const IntrusivePtr<engine::ui::Widget> keepAlive(button);
        button->getClickCallback()(button);
    }
}

// The hand is out, and nothing covers the battle: its opening is over and its deck is chosen.
bool isPlayable(const GameLayer& layer) {
    const GameInterface* hud = layer.getInterface();
    return hud && hud->isVisible() && hud->getEnabled();
}

void callWave(GameLayer& layer) {
    if (auto* icon = getNodeByPath<WaveIcon>(&layer, "interface/waveicon")) {
        icon->on_click(nullptr);
    }
}

void pickRandomCards(Card::Type type, std::size_t count, std::vector<std::string>& names) {
    CardsController::CardList candidates = CardsController::shared().getCollection(type);
    while (!candidates.empty() && names.size() < count) {
        const auto entry = pickFrom(candidates);
        names.push_back(entry->first);
        candidates.erase(entry);
    }
}

std::string getKindOfPart(const std::string& name) {
    return name.substr(0, name.find('_'));
}

} // namespace

void AutoPlayer::start(std::uint64_t levelIndex, Mode mode, State state) {
    _waveBuilt = false;
    _levelIndex = levelIndex;
    _mode = mode;
    _state = state;
    _delay = 0;
    engine::scheduler().schedule(this, kTimerKey, kStepSeconds, [this](float dt) { update(dt); });
}

void AutoPlayer::stop() {
    engine::scheduler().unscheduleAll(this);
}

void AutoPlayer::update(float dt) {
    if (_delay > 0) {
        _delay -= dt;
        if (_delay > 0) {
            return;
        }
    }
    engine::scheduler().setTimeScale(getTimeScale());
    skipCutscene();
    handleState(dt);
}

float AutoPlayer::getTimeScale() const {
    return _mode == Mode::normal ? kNormalTimeScale : kFastTimeScale;
}

void AutoPlayer::handleState(float dt) {
    switch (_state) {
    case State::startLevel: startLevel(); break;
    case State::openScout: openScout(); break;
    case State::chooseDeck: chooseDeck(); break;
    case State::playBattle: playBattle(dt); break;
    case State::closeStatistics: closeStatistics(); break;
    case State::idle: finish(); break;
    default: stop(); break;
    }
}

void AutoPlayer::startLevel() {
    MapLayer* map = findInRunningScene<MapLayer>();
    if (!map) {
        return;
    }
    // Between levels nothing is loading, and the last level's pictures that nothing holds any more can go. Sheets
    // stay: the image manager holds them.
    engine::textures().removeUnused();
    if (_levelIndex >= static_cast<std::uint64_t>(LevelParams::shared().getLevelsCount(GameMode::Normal, false))) {
        _state = State::idle;
        return;
    }
    // Without fuel the map would offer to buy some; the run waits for the tank to fill instead.
    if (!FuelManager::shared().canStartLevel()) {
        _delay = kFuelWaitSeconds;
        return;
    }
    map->runLevel(LevelDescriptor(static_cast<unsigned long>(_levelIndex), GameMode::Normal));
    _state = State::openScout;
}

void AutoPlayer::openScout() {
    if (DeckSelector* selector = findInRunningScene<DeckSelector>()) {
        selector->openLevelScout();
        _delay = kScoutSeconds;
        _state = State::chooseDeck;
    } else if (GameLayer* layer = findInRunningScene<GameLayer>(); layer && isPlayable(*layer)) {
        // A battle that skipped the deck selector, as the first one may.
        _battleTime = 0;
        _state = State::playBattle;
    }
}

void AutoPlayer::chooseDeck() {
    if (LevelSummaryLayer* scout = findInRunningScene<LevelSummaryLayer>()) {
        scout->removeFromParent();
        return;
    }
    DeckSelector* selector = findInRunningScene<DeckSelector>();
    if (!selector) {
        return;
    }
    CardsController::shared().setDeck(chooseDeckNames(useCheats()), Card::kBattleTypes);
    _battleTime = 0;
    _state = State::playBattle;
    const IntrusivePtr<DeckSelector> keepAlive(selector);
    if (const MenuCallback start = selector->get_callback_by_description("start")) {
        start(nullptr);
    }
}

std::vector<std::string> AutoPlayer::chooseDeckNames(bool cheats) {
    CardsController& cards = CardsController::shared();
    std::vector<std::string> names;
    if (cheats) {
        for (const auto& [name, card] : cards.getCards(Card::Type::Hero)) {
            names.push_back(name);
        }
        return names;
    }
    const auto size = static_cast<std::size_t>(cards.getMaxDeckSize());
    pickRandomCards(Card::Type::Tower, size, names);
    pickRandomCards(Card::Type::Ability, size, names);
    return names;
}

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
    const bool hasCreeps = std::ranges::any_of(
        board.getUnits(), [](const IntrusivePtr<Unit>& unit) { return unit->getType() == UnitType::Creep; });
    if (useCheats() || !hasCreeps) {
        callWave(*layer);
    }
    if (!buildTower(*layer) && !castAbility(*layer)) {
        upgradeTower(board);
    }
    const WaveGenerator& waves = board.getWaveGenerator();
    if (useCheats() && waves.getWaveIndex() == waves.getWavesCount() && _battleTime > kCheatBattleSeconds) {
        for (const IntrusivePtr<Unit>& unit : GameBoard::Units(board.getUnits())) {
            if (unit->getType() == UnitType::Creep) {
                unit->setCurrentHealth(0);
            }
        }
    }
}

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

void AutoPlayer::doubleBattleMoney() {
    ScoreCounter& score = ScoreCounter::shared();
    const std::int64_t gears = score.getMoney(kScore::Gear);
    const std::int64_t room = std::numeric_limits<int>::max() - gears;
    score.addMoney(kScore::Gear, static_cast<int>(std::clamp<std::int64_t>(gears, 0, room)), false, "autoplayer");
}

bool AutoPlayer::buildTower(GameLayer& layer) {
    CardsController& cards = CardsController::shared();
    CardsController::CardList towers =
        useCheats() ? cards.getCards(Card::Type::Tower) : cards.getDeck(Card::Type::Tower);
    std::erase_if(towers, [](const auto& entry) { return entry.second.getIsFake(); });
    const auto& places = layer.getTowerPlaces();
    GameInterface* hud = layer.getInterface();
    if (towers.empty() || places.empty() || !hud) {
        return false;
    }
    const Card& card = pickFrom(towers)->second;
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

void AutoPlayer::closeStatistics() {
    LevelStatisticLayer* statistics = findInRunningScene<LevelStatisticLayer>();
    if (!statistics) {
        return;
    }
    if (useCheats() || statistics->getOutcome() == LevelStatisticLayer::Result::Victory) {
        ++_levelIndex;
    }
    {
        const IntrusivePtr<LevelStatisticLayer> keepAlive(statistics);
        if (const MenuCallback close = statistics->get_callback_by_description("close")) {
            close(nullptr);
        }
    }
    mergeDuplicateCards();
    fitHangarDeck();
    _state = _mode == Mode::allCreeps ? State::idle : State::startLevel;
}

void AutoPlayer::mergeDuplicateCards() {
    CardsController& cards = CardsController::shared();
    const auto findDuplicate = [&cards]() -> std::pair<std::string, int> {
        for (const auto& [name, card] : cards.getCards(Card::kCollectibleTypes)) {
            for (const auto& [level, count] : card.getCollected()) {
                if (count > 1) {
                    return {name, level};
                }
            }
        }
        return {};
    };
    for (auto [name, level] = findDuplicate(); !name.empty(); std::tie(name, level) = findDuplicate()) {
        cards.setCardToUpgrade(name, level, 0);
        cards.setCardToUpgradeTimeToNow();
        cards.applyCardUpgrade();
    }
}

void AutoPlayer::fitHangarDeck() {
    CardsController& cards = CardsController::shared();
    CardsController::CardList parts = cards.getCollection(Card::Type::Hangar);
    std::vector<std::string> kept;
    for (auto entry = parts.rbegin(); entry != parts.rend(); ++entry) {
        const std::string kind = getKindOfPart(entry->first);
        if (std::ranges::none_of(kept, [&kind](const std::string& name) { return name.starts_with(kind); })) {
            kept.push_back(entry->first);
        }
    }
    for (auto& [name, card] : parts) {
        card.setInDeck(std::ranges::find(kept, name) != kept.end());
    }
    cards.processAchievementsOnChangeDeck();
    cards.saveCards();
}

void AutoPlayer::finish() {
    engine::scheduler().setTimeScale(1);
    stop();
}

void AutoPlayer::createWaveWithAllCreeps() {
    GameLayer* layer = findInRunningScene<GameLayer>();
    if (!layer) {
        return;
    }
    GameBoard& board = *layer->getGameBoard();
    board.getWaveGenerator().clear();

    std::set<std::string> names;
    WaveGenerator scratch(&board);
    const int count = LevelParams::shared().getLevelsCount(GameMode::Normal, false);
    for (int i = 0; i < count; ++i) {
        const LevelDescriptor level(static_cast<unsigned long>(i), GameMode::Normal);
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
    for (const std::string& name : names) {
        wave.creeps.push_back({name, kAllCreepsDelay, kAllCreepsScore, RouteSubType::Main, 0, kAllCreepsHealthRate});
        if (loader) {
            loader->loadInGameResources(name);
        }
    }
    board.getWaveGenerator().addWave(std::move(wave));
}
