/*
 * Runs one battle from its loading to its end, keeping the game layers, the board, the score node
 * and the windows opened above them. Setting up goes through start(), which sends a duel one way
 * and builds any other level here: board and layer, score node, interface, then the level itself.
 * After that comes the opening, if the level has one, and then the hand is dealt, at once in a
 * duel or else after the deck selector. Windows are kept in members so that the pop handler can
 * tell by comparison which one has closed and what must follow. A restart empties the scene and
 * goes through start() again, so whatever belongs to one battle has to be reset on that path.
 */
#include "battle/scene/GameScene.h"

#include "battle/board/GameBoard.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/ScoreNode.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GamePauseLayer.h"
#include "battle/scene/TowerPlace.h"
#include "cards/CardsStack.h"
#include "cards/screens/DeckSelector.h"
#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "meta/quests/QuestManager.h"
#include "meta/tutorial/TutorialManager.h"
#include "online/OnlineConnector.h"
#include "online/lobby/WaitOpponentLayer.h"
#include "online/tournament/RecordTime.h"
#include "platform/AdsPlugin.h"
#include "platform/Analytics.h"
#include "playerdata/UserData.h"
#include "shop/ShopLayer2.h"
#include "shop/SpecialOfferNotification.h"
#include "zb/Config.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Scroller.h"
#include "zb/xml/XmlLoader.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kOfferBannerFile = "ini/map/special_offer_banner.xml";

constexpr int kBattleShopLayout = 2;
constexpr int kShopMainTab = 2;
constexpr int kShopOtherTab = 3;

// What tutorials may point at, besides the cards of the hand and the tower places.
constexpr std::pair<const char*, const char*> kTutorialTargets[] = {
    {"scorenode/waves", "gi_waves"},       {"scorenode/gears", "gi_gears"}, {"scorenode/health", "gi_health"},
    {"tower_gunman", "card_tower_gunman"}, {"archer", "card_archer"},       {"hero_ironhand", "card_hero_ironhand"},
};

// The names of the places set for the last battle's hand. Macros outlive the battle, and a hint must not point at
// where a card lay in a hand that has since been dealt without it.
std::vector<std::string>& positionMacros() {
    static std::vector<std::string> names;
    return names;
}

// Every macro set is recorded by name, so exactly those are erased here. The list is emptied as
// well, or it would grow with each battle and erase names that are no longer set.
void forgetPositionMacros() {
    for (const std::string& name : positionMacros()) {
        xmlLoader::macros::erase(name);
    }
    positionMacros().clear();
}

// Stores the node's own zero point in world space under two macros: the name "gi_waves" gives
// pos_x_gi_waves and pos_y_gi_waves. A null node sets nothing, so callers may pass on a failed
// lookup or cast unchecked.
void setPositionMacros(const engine::Node* node, const std::string& name) {
    if (node) {
        const engine::Vec2 origin = node->convertToWorldSpace({});
        for (const auto& [axis, value] : {std::pair{"pos_x_", origin.x}, std::pair{"pos_y_", origin.y}}) {
            xmlLoader::macros::set(axis + name, toStr(value));
            positionMacros().push_back(axis + name);
        }
    }
}

int getClientId() {
    return UserData::shared().get<int>("id_client");
}

} // namespace

GameScene::GameScene() {
    setName("gameScene");
}

GameScene::~GameScene() {
    // The server's game-finish reporter reads the own action from here.
    if (isLiveDuel()) {
        multiplayerOnOpponentActionEnable(false);
    }
}

// The level and the bot flag are stored before start(), which already builds the battle from them.
// For a level that is no duel, the board has been loaded by the time this returns.
bool GameScene::init(const LevelDescriptor& level, bool withBot) {
    if (!SmartScene::init(nullptr)) {
        return false;
    }
    _level = level;
    _isSessionWithBot = withBot;
    load("ini/gamescene/scene.xml");
    start();
    return true;
}

// The player's own layer is the first one put into the list. Null after clearStack() until
// createGameLayer() has run again.
GameLayer* GameScene::getGameLayer() const {
    return _layers.empty() ? nullptr : _layers.front().get();
}

// The rival's layer comes second in the list. A level played alone adds one layer only, so this is
// null there.
GameLayer* GameScene::getOpponentLayer() const {
    return _layers.size() < 2 ? nullptr : _layers[1].get();
}

ScoreNode* GameScene::getScoreNode() const {
    return _scoreNode;
}

GameBoard* GameScene::getLocalGameBoard() const {
    return _board;
}

bool GameScene::runGameBoardsEvent(const std::string& name) {
    // A reference of its own keeps the board alive through the event, even if what the event sets
    // off ends in clearStack() and drops the member.
    const IntrusivePtr<GameBoard> board = _board;
    return board && board->runEvent(name);
}

// In a duel "pause.xml" becomes "ini/gamescene/online_pause.xml", otherwise
// "ini/gamescene/pause.xml", so each layout asked for through here needs a file of both names.
std::string GameScene::getLayoutPath(std::string_view file) const {
    return std::string(isDuel() ? "ini/gamescene/online_" : "ini/gamescene/").append(file);
}

void GameScene::start() {
    if (isDuel()) {
        runMultiplayer();
    } else {
        runLevel();
    }
}

// The order matters: the score node is made from the game layer, the interface takes the score
// node as its child, and the opening or the deck selector needs all of them in place.
void GameScene::runLevel() {
    createGameLayer();
    createScoreNode();
    createInterfaceLocal();
    loadLevel();
    runLevelCommon();
}

// The board and its layer refer to each other, so the board is made first, without a layer, and is
// given it afterwards.
void GameScene::createGameLayer() {
    _board = engine::make<GameBoard>();
    const auto layer = GameLayer::create(this, _board.get());
    _board->setLayer(layer);
    _layers.push_back(layer);
    resetMainLayer(layer);
}

void GameScene::createScoreNode() {
    _scoreNode = ScoreNode::create(getGameLayer(), getLayoutPath("scorenode.xml"), getGameMode());
    // Heights count from the bottom, so this is the top left corner of the design area.
    _scoreNode->setPosition(0, engine::director().getDesignSize().height);
    _scoreNode->setVisibleSurvivalScore(getGameMode() == GameMode::Survival);
}

void GameScene::createInterfaceLocal() {
    GameLayer* layer = getGameLayer();
    const auto interface = GameInterface::create(layer, this, false);
    interface->load(getLayoutPath("interface.xml"));
    interface->addChild(_scoreNode);
    layer->addChild(interface);
    layer->setInterface(interface);
}

void GameScene::loadLevel() {
    for (const IntrusivePtr<GameLayer>& layer : _layers) {
        layer->getGameBoard()->loadLevel(_level);
        layer->load(getLayoutPath("gamelayer_actions.xml"));
        layer->runEvent("oncreate");
        layer->getGameBoard()->onLoadFinished();

        // On a restart the layer entered the scene before its level, and so its robot, was there.
        if (layer->isRunning()) {
            layer->onExit();
            layer->onEnter();
        }
    }
}

// Goes on to the battle at once if the level has no opening, or if no animation could be made from
// it. Otherwise the end of the animation calls onOpeningFinished().
void GameScene::runLevelCommon() {
    const LevelFile file(_level);
    bool isPlayingOpening = false;
    if (const pugi::xml_node opening = file.getRoot().child("preRunCutscene")) {
        for (const IntrusivePtr<GameLayer>& layer : _layers) {
            // One that loops ends more than once.
            const auto onEnd = [this, hasEnded = std::make_shared<bool>(false)] {
                // The flag is shared, not held by value, so that all copies of the callback see
                // the same one.
                if (!std::exchange(*hasEnded, true)) {
                    onOpeningFinished();
                }
            };
            if (const auto animation = GameLayer::createAnimationFromXmlNode(opening, onEnd)) {
                layer->getScroller()->addChild(animation);
                // Set only once an animation really exists: otherwise the interface would be
                // hidden with nothing left to show it again.
                isPlayingOpening = true;
            }
        }
    }
    if (isPlayingOpening) {
        showPlayerSide(false);
    } else {
        onOpeningFinished();
    }
}

void GameScene::showPlayerSide(bool show) {
    for (const IntrusivePtr<GameLayer>& layer : _layers) {
        if (GameInterface* interface = layer->getInterface()) {
            interface->setVisible(show);
        }
        if (UnitRobot* robot = layer->getGameBoard()->getRobot()) {
            robot->setVisible(show);
        }
    }
}

void GameScene::onOpeningFinished() {
    showPlayerSide(true);
    if (isDuel()) {
        // A duel is played with the deck as it stands: no selector opens, and the hand is dealt at once.
        getGameLayer()->getInterface()->createDeckMenu();
        _opponentViewPlace.lookAfresh();
        placeOpponentView();
        onBattleInView();
    } else {
        openDeckSelector();
    }
}

void GameScene::openDeckSelector() {
    _deckSelector = DeckSelector::create(this);
    // Only the very first level, while not yet completed, can skip the selector, and the parameter
    // "skip_deck_selector_on_first_launch" counts as "yes" where it is not given.
    const bool isFirstBattle = _level.getPrimaryIndex() == 0 && !UserData::shared().level_getComplete(_level);
    if (!_deckSelector ||
        (isFirstBattle && strTo<bool>(getParamCollection().get("skip_deck_selector_on_first_launch", "yes")))) {
        // Also the way on when the selector could not be created, so that the battle still gets
        // its hand.
        onDeckChosen();
    } else {
        pushLayer(_deckSelector, true, false, false);
    }
}

// Reached straight from openDeckSelector() or when the selector is popped without being cancelled.
// The hand is made first, because the macros are measured from its cards, and the macros are set
// before the tutorial is told, because its hints may use them.
void GameScene::onDeckChosen() {
    getGameLayer()->getInterface()->createDeckMenu();
    _deckSelector = nullptr;
    onBattleInView();
    setTutorialMacros();
    getGameLayer()->nameTowersThatReach();
    // Hints about the hand wait for this: until now there was no hand to point at.
    TutorialManager::shared().dispatch("level_deck_chosen_" + TutorialManager::levelText(_level));
    if (getGameMode() == GameMode::Normal) {
        runCutScene("cutscene_" + _level.toString(LevelDescriptor::OneBased, '_'));
    }
}

void GameScene::onBattleInView() {
    // The robot and the heroes that the level brings stood on the road since it loaded, behind the opening and the
    // deck selector: they are heard arriving now, as one called from the hand is. This runs once a battle.
    GameBoard* board = getGameLayer()->getGameBoard();
    UnitRobot* robot = board->getRobot();
    if (robot) {
        robot->handleUnitSpawn();
    }
    board->forEachUnit([robot](Unit& unit) {
        // The robot has been handled above, so it is left out here in case it counts as a hero
        // too: otherwise it would arrive twice.
        if (unit.getType() == UnitType::Hero && &unit != robot) {
            unit.handleUnitSpawn();
        }
    });
}

void GameScene::setTutorialMacros() {
    forgetPositionMacros();
    GameInterface* interface = getGameLayer()->getInterface();
    for (const auto& [path, name] : kTutorialTargets) {
        setPositionMacros(interface->getChildByPath(path), name);
    }
    for (const auto& child : interface->getChildren()) {
        // Children that are no card stacks turn into null in the cast and are passed over.
        setPositionMacros(dynamic_cast<CardsStack*>(child.get()), child->getName());
    }
    for (const IntrusivePtr<TowerPlace>& place : getGameLayer()->getTowerPlaces()) {
        setPositionMacros(place, place->getName());
    }
}

// The key is looked up among the scene's parameters. A level with no entry, or whose file does not
// exist, simply has no cutscene.
void GameScene::runCutScene(const std::string& key) {
    const std::string file = getParamCollection().get(key);
    if (file.empty() || !engine::files().exists(file)) {
        return;
    }
    // The push happens later, when the scene may already be gone, hence the weak pointer and the
    // file name copied into the callback.
    engine::scheduler().runOnMainThread([weakScene = engine::WeakPtr<GameScene>(this), file] {
        if (const auto scene = weakScene.lock()) {
            scene->pushLayer(xmlLoader::load_node<engine::Layer>(file), true, false, false);
        }
    });
}

void GameScene::onLayerPushed(LayerPtr pushed) {
    for (const IntrusivePtr<GameLayer>& layer : _layers) {
        // A game layer that is itself being pushed keeps its interface enabled.
        if (layer != pushed && layer->getInterface()) {
            layer->getInterface()->setEnabled(false);
        }
    }
}

void GameScene::onLayerPoped(LayerPtr popped) {
    for (const IntrusivePtr<GameLayer>& layer : _layers) {
        if (layer->getInterface()) {
            layer->getInterface()->setEnabled(true);
        }
    }

    if (popped == _deckSelector) {
        // The answer is read before onDeckChosen() lets go of the selector.
        if (_deckSelector->isCanceled()) {
            closeLevel();
        } else {
            onDeckChosen();
        }
    } else if (popped == _pause) {
        _pause = nullptr;
        if (GameLayer* layer = getGameLayer()) {
            layer->setTowerMenuHidden(false);
        }
        // The pause window has usually resumed the game already as it began to close. A second
        // call finds the clock running and changes nothing.
        resumeGame();
    } else if (popped == _shop) {
        _shop = nullptr;
    }
}

void GameScene::openPause(engine::Ref* /*sender*/) {
    // The window is created before anything is stopped, so a pause that is refused or fails to
    // open leaves the battle as it was.
    const auto pause = isCanOpenPause() ? GamePauseLayer::create(this, getLayoutPath("pause.xml")) : nullptr;
    if (!pause) {
        return;
    }
    if (getGameMode() == GameMode::Tournament) {
        // The flag and the score node's updates change together: resumeGame() schedules the
        // updates again only if the flag is down.
        _isTournamentClockRunning = false;
        _scoreNode->unscheduleUpdate();
    }
    AudioEngine::shared().pauseAllEffects();
    _pause = pause;
    // The first flag differs for a duel, which goes on under the window. For the same reason the
    // tower menu is hidden below until the window is popped.
    pushLayer(pause, !isDuel(), false, true);
    if (GameLayer* layer = isDuel() ? getGameLayer() : nullptr) {
        layer->setTowerMenuHidden(true);
    }
    showAdInterstital("pause");
}

void GameScene::openShop2(engine::Ref* /*sender*/, bool onMainTab) {
    if (isCanOpenShop()) {
        _shop = ShopLayer2::create(kBattleShopLayout, onMainTab ? kShopMainTab : kShopOtherTab);
        pushLayer(_shop, true, false, false);
    }
}

// The offer banner and the interstitial are decided separately, so one call may show both, either
// or neither.
void GameScene::showAdInterstital(const std::string& /*place*/) {
    if (engine::files().exists(kOfferBannerFile) && SpecialOfferNotification::needShowBanner()) {
        pushLayer(xmlLoader::load_node<engine::Layer>(kOfferBannerFile), true, false, false);
    }
    if (Config::shared().get<bool>("use_interstitial") && AdsPlugin::shared().isInterstitialAvailabled()) {
        AdsPlugin::shared().showInterstitialBanner();
        analytics::tournament::ads_show(getClientId(), true);
    }
}

void GameScene::startTournament() {
    if (!std::exchange(_hasTournamentStarted, true)) {
        resumeGame();
    }
}

// Does something only for a tournament that has started and whose clock stands still. It may
// therefore be called repeatedly, and closing a window before startTournament() does not set the
// clock going.
void GameScene::resumeGame() {
    if (_hasTournamentStarted && !_isTournamentClockRunning && getGameMode() == GameMode::Tournament) {
        _isTournamentClockRunning = true;
        _scoreNode->scheduleUpdate();
    }
}

// Has to run before openLevelStatistic(), which shows the reward stored here. Endless modes are
// rated by waves and the others by stars: 12 waves finished pass on 12, a level won with 2 stars
// passes on 2.
void GameScene::onLevelFinished(FinishLevelParams result) {
    const GameMode mode = getGameMode();
    _reward = LevelParams::shared().onLevelFinished(_level, isEndless(mode) ? result.wavesFinished : result.stars);

    const bool usesTournaments = Config::shared().get<bool>("use_tournaments");
    if (mode == GameMode::Normal && result.livesLeft > 0) {
        if (usesTournaments) {
            OnlineConnector::shared().changeProfile(
                {{"id", toStr(getClientId())}, {"progress", toStr(UserData::shared().level_getCountPassed())}});
        }
        // The primary index counts from zero: of 20 levels the last has index 19, and winning it
        // plays the final cutscene.
        if (static_cast<int>(_level.getPrimaryIndex()) == LevelParams::shared().getLevelsCount(mode, false) - 1) {
            runCutScene("final_cutscene");
        }
    }
    if (mode == GameMode::Tournament && usesTournaments) {
        recordTournamentTime();
    }
}

void GameScene::recordTournamentTime() {
    _scoreNode->unscheduleUpdate();
    const float time = _scoreNode->getTime();
    analytics::tournament::result_tournament_level(getClientId(), static_cast<int>(time));

    UserData& store = UserData::shared();
    // A longer time is the better one. With 90 seconds stored, a run of 75 leaves the store and
    // the quests alone but is still sent below.
    if (time > store.get<float>("time_tournament")) {
        store.write("time_tournament", time);
        store.save();
        QuestManager::shared().dispatch({{"name", "tournament_other"}, {"count", toStr(time)}});
    }
    // Every run goes to the server, which keeps each round's best: the best kept here is of all rounds, and a new
    // round's runs must count though they fall short of it.
    OnlineConnector::shared().changeProfile({{"id", toStr(getClientId())}, {"record", recordTimeValue(time)}});
}

IntrusivePtr<LevelStatisticLayer> GameScene::openLevelStatistic(LevelStatisticLayer::Result outcome,
                                                                const FinishLevelParams& result) {
    setPushMode(PushLayerMode::AsAsked);
    _statistics = LevelStatisticLayer::create(this, outcome, result);
    if (!_statistics) {
        return nullptr;
    }
    // A lost level shows no reward, while an endless run gets one whatever its stars.
    if (result.stars > 0 || isEndless(getGameMode())) {
        _statistics->setRewards(_reward, false);
    }
    if (isDuel()) {
        onDuelStatisticOpened();
    }
    return _statistics;
}

// Outside a duel the restart happens at once and the result is false. It clears the scene's
// layers, so a calling layer must be kept alive by a reference until this returns.
bool GameScene::tryRestartLevel(engine::Layer* from) {
    if (isDuel()) {
        return tryRestartDuel(from);
    }
    restartLevel();
    return false;
}

// The flags of the old battle are lowered and its layers removed before start(), which appends new
// layers to the list and expects the player's own to come first.
void GameScene::restartLevel() {
    _hasTournamentStarted = false;
    _hasConceded = false;
    _isTournamentClockRunning = false;
    clearStack();
    // The hints held off as too late, or waiting for their moment, were of the battle that is over.
    TutorialManager::shared().startAfresh();
    start();
}

void GameScene::clearStack() {
    SmartScene::clearStack();
    _pause = _shop = nullptr;
    _deckSelector = nullptr;
    _statistics = nullptr;
    _waitOpponent = nullptr;
    // The score node goes before the layer that it reads, and the board with it.
    _scoreNode = nullptr;
    _layers.clear();
    _board = nullptr;
}

void GameScene::closeLevel() {
    // A second call in the same frame would pop the loading scene too.
    if (!std::exchange(_isClosing, true)) {
        engine::director().popScene();
    }
}
