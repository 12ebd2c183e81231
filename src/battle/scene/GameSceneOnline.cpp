// GameScene: the two sides of a duel, and the agreement to play again.

#include "battle/hud/GameInterface.h"
#include "battle/hud/ScoreNode.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GamePauseLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/OpponentViewPlacer.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Instants.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/TutorialManager.h"
#include "online/GameBoardOnline.h"
#include "online/OnlineConnector.h"
#include "online/lobby/WaitOpponentLayer.h"
#include "playerdata/ScoreCounter.h"
#include "zb/ui/Scroller.h"

namespace {

constexpr const char* kLocalLayerLayout = "ini/gamescene/online_gamelayer_local.xml";
constexpr const char* kOpponentLayerLayout = "ini/gamescene/online_gamelayer_opponent.xml";
constexpr const char* kPlaceViewKey = "GameScene_placeOpponentView";
constexpr const char* kBeginDuelKey = "GameScene_beginDuel";
// How often the opponent's view looks whether the player's field has moved under it.
constexpr float kPlaceViewInterval = 0.2f;

GameBoardOnline* onlineBoardOf(const GameLayer& layer) {
    return dynamic_cast<GameBoardOnline*>(layer.getGameBoard());
}

// The opponent's field is drawn small, and whole, in a corner. Its map keeps its own size, not the one that covers a
// screen of this shape, so that on a wide screen it does not spill out of its frame over the score bar; and what
// walks in from past the map's edge shows only inside the frame. The dark ground that lies beyond a field on a
// screen of another shape lies only under the map here, for the layer is as large as the screen and, on a wide one,
// its ground would reach past the frame and over its rim.
void fitOpponentView(GameLayer& layer) {
    Scroller* scroller = layer.getScroller();
    scroller->setClipping(true);
    const engine::Size content = scroller->getContentSize();
    const engine::Size map = layer.getMapSize();
    scroller->setVisibled({map.width * layer.getScaleX(), map.height * layer.getScaleY()});
    scroller->setContentSize(content);
    scroller->setScrollScale(1);
    scroller->update(0);
    if (engine::Node* beyond = layer.getChildByName("beyond")) {
        beyond->setPosition(scroller->getPosition());
        beyond->setContentSize({content.width * scroller->getScaleX(), content.height * scroller->getScaleY()});
    }
}

} // namespace

void GameScene::runMultiplayer() {
    createGameLayerOnline(GameBoardType::local);
    createGameLayerOnline(GameBoardType::opponent);
    // One play of the duel ends once, whichever side sees its end first.
    GameBoardOnline::pair(*onlineBoardOf(*_layers[0]), *onlineBoardOf(*_layers[1]));

    createScoreNode();
    createInterfaceLocal();
    createInterfaceOpponent();
    loadLevel();
    _layers[0]->load(kLocalLayerLayout);
    _layers[1]->load(kOpponentLayerLayout);
    // Framed before the view of the rival's field is placed by it, so that neither moves once the duel shows.
    _layers[0]->frameField();
    // Nor does the hint that comes to stand beside the view in a first duel against the computer, nor its end.
    _opponentViewPlace.keepRoomFor(_isSessionWithBot
                                       ? TutorialManager::shared().findBubbleBesideDueOn(GameLayer::kBotDuelStartEvent)
                                       : std::nullopt);
    OpponentViewPlacer::place(*_layers[1], *_layers[0], _opponentViewPlace);
    fitOpponentView(*_layers[1]);
    _layers[1]->schedule(kPlaceViewKey, kPlaceViewInterval, [this](float) { placeOpponentView(); });
    runLevelCommon();

    displayName(OnlineConnector::shared().localPlayer.nickname, false);
    openWaitOpponentLayer();
    _ownAction = _opponentAction = FinishAction::wait;
    OnlineConnector::shared().gamePlay = _sessionCounter;
    // The battle goes on under whatever opens over it: the opponent does not wait.
    setPushMode(PushLayerMode::NeverExclusive);
    _connection = OnlineConnector::shared().connectionObserver.subscribe(
        [this](bool connected) { onConnectionChanged(connected); });
}

void GameScene::placeOpponentView() {
    if (OpponentViewPlacer::place(*_layers[1], *_layers[0], _opponentViewPlace)) {
        fitOpponentView(*_layers[1]);
    }
}

void GameScene::createGameLayerOnline(GameBoardType type) {
    const auto board = engine::make<GameBoardOnline>(type);
    const auto layer = GameLayer::create(this, board.get());
    board->setLayer(layer);
    board->setSessionID(_sessionCounter);
    if (type == GameBoardType::opponent && _isSessionWithBot) {
        // Before the level loads, so that its gears and lives go to the bot's own kinds.
        board->loadBot();
    }
    if (type == GameBoardType::local) {
        resetMainLayer(layer);
    } else {
        pushLayer(layer, false, false, false);
    }
    _layers.push_back(layer);
}

void GameScene::createInterfaceOpponent() {
    GameLayer* layer = _layers[1];
    const auto interface = GameInterface::create(layer, this, true);
    layer->addChild(interface);
    layer->setInterface(interface);
}

void GameScene::openWaitOpponentLayer() {
    _waitOpponent = WaitOpponentLayer::create();
    if (!_waitOpponent) {
        return;
    }
    _waitOpponent->setOnClosed([this] { onCloseWaitOpponentLayer(); });
    if (_isSessionWithBot) {
        _waitOpponent->activateBot();
    }
    pushLayer(_waitOpponent, true, false, false);
}

void GameScene::onCloseWaitOpponentLayer() {
    _waitOpponent = nullptr;
    // A live rival's side runs on his own machine from the moment both were found, and cannot wait.
    if (!_isSessionWithBot || _layers.empty()) {
        beginDuel();
        return;
    }
    // Against the computer both sides run here, and so can wait together while the player reads a hint on what he
    // meets: neither raiders nor the computer's script start before he has closed it. The player's layer tells the
    // hints that the duel has started once it runs again, so its actions ask next, after that.
    _layers.front()->runAction(engine::make<engine::CallFunc>([this] {
        if (!TutorialManager::shared().isPageOpenOrDue()) {
            beginDuel();
            return;
        }
        schedule(kBeginDuelKey, 0, [this](float) {
            if (!TutorialManager::shared().isPageOpenOrDue()) {
                unschedule(kBeginDuelKey);
                beginDuel();
            }
        });
    }));
}

void GameScene::beginDuel() {
    for (const IntrusivePtr<GameLayer>& layer : std::vector(_layers)) {
        if (GameBoardOnline* board = onlineBoardOf(*layer)) {
            board->startSync(_isSessionWithBot);
        }
    }
}

void GameScene::closeWaitOpponentLayer() {
    if (const IntrusivePtr<WaitOpponentLayer> layer = _waitOpponent) {
        layer->playGame();
    }
}

void GameScene::onConnectionChanged(bool connected) {
    runEvent(connected ? "on_connected" : "on_disconnected");
    for (const IntrusivePtr<GameLayer>& layer : std::vector(_layers)) {
        GameBoard* board = layer->getGameBoard();
        if (GameInterface* interface = layer->getInterface()) {
            // A side whose battle is over keeps its hand shut under the result.
            interface->setEnabled(connected && !board->isGameFinished());
        }
        board->onConnectionChanged(connected);
    }
    if (!connected) {
        offerNoRematch();
    }
}

void GameScene::offerNoRematch() {
    // Its exchange ended with the failed request, and a server that comes back knows nothing of the duel.
    if (_statistics && isLiveDuel()) {
        multiplayerOnOpponentActionEnable(false);
        _statistics->runEvent("multiplayer_disconnected");
    }
}

bool GameScene::tryRestartDuel(engine::Layer* from) {
    if (_isSessionWithBot) {
        return false;
    }
    if (ScoreCounter::shared().getMoney(kScore::Gold) < OnlineConnector::shared().bet) {
        if (_statistics) {
            _statistics->onNotEnought(kScore::Gold);
        } else if (auto* pause = dynamic_cast<GamePauseLayer*>(_pause.get())) {
            pause->onNotEnought(kScore::Gold);
        }
        return false;
    }
    if (_statistics && from == _statistics.get()) {
        _statistics->runEvent("showtryagain_local");
    }
    // Asking twice is asking once.
    if (_ownAction == FinishAction::restart) {
        return false;
    }
    multiplayerReportAction(FinishAction::restart);
    return multiplayerTryRestart();
}

void GameScene::multiplayerReportAction(FinishAction action) {
    _ownAction = action;
    if (action == FinishAction::leave) {
        OnlineConnector::shared().gameFinish(action);
    }
}

void GameScene::multiplayerOnOpponentActionEnable(bool enable) {
    OnlineConnector& connector = OnlineConnector::shared();
    if (!enable) {
        _opponentActions.reset();
        connector.gameFinishReporter.stop();
        return;
    }
    _opponentActions = connector.opponentActionObserver.subscribe(
        [this](bool ok, FinishAction action) { multiplayerOnOpponentAction(ok, action); });
    if (!connector.gameFinishReporter.isRunning()) {
        connector.gameFinishReporter.start(&_ownAction);
    }
}

void GameScene::multiplayerOnOpponentAction(bool ok, FinishAction action) {
    if (!ok) {
        return;
    }
    const auto show = [this](const char* event) {
        if (_statistics) {
            _statistics->runEvent(event);
        }
    };
    if (action == FinishAction::restart && _opponentAction != FinishAction::restart) {
        show("showtryagain_opponent");
    } else if (action == FinishAction::leave) {
        if (_opponentAction != FinishAction::leave) {
            show("multiplayer_opponent_break");
        }
        // A restart asked for before he left needs asking again.
        _ownAction = FinishAction::wait;
    }
    _opponentAction = action;
    multiplayerTryRestart();
}

bool GameScene::multiplayerTryRestart() {
    if (_ownAction != FinishAction::restart || _opponentAction != FinishAction::restart) {
        return false;
    }
    // The server begins the next play only once it has heard both ask. When the opponent asked first, the
    // player's own ask would otherwise never leave: the exchange stops here.
    OnlineConnector::shared().gameFinish(FinishAction::restart);
    multiplayerOnOpponentActionEnable(false);
    // As the server counts plays: one more for each restart that both agreed on.
    ++_sessionCounter;
    restartLevel();
    return true;
}

void GameScene::onDuelStatisticOpened() {
    // The duel is over: the opponent's small field would only crowd the result.
    if (_layers.size() > 1) {
        _layers[1]->setVisible(false);
    }
    if (GameLayer* layer = getGameLayer(); layer && layer->getInterface()) {
        layer->getInterface()->withdrawConnectStatus();
    }
    if (_hasConceded && _statistics) {
        _statistics->runEvent("duel_conceded");
    }
    if (isLiveDuel() && OnlineConnector::shared().connectionState == OnlineConnector::ConnectionState::disconnected) {
        offerNoRematch();
        // Not yet seen, the window can still do without the button, as against a computer rival; once seen, its
        // buttons stay where they are.
        if (_statistics) {
            _statistics->runEvent("rematch_none");
        }
    } else if (isLiveDuel()) {
        multiplayerReportAction(FinishAction::wait);
        multiplayerOnOpponentActionEnable(true);
    } else if (_statistics) {
        // Said before the first frame: a rematch offered and then taken back would move the way out under the
        // player's cursor.
        _statistics->runEvent("multiplayer_bot");
    }
}

void GameScene::onExit() {
    if (isLiveDuel()) {
        multiplayerOnOpponentActionEnable(false);
        multiplayerReportAction(FinishAction::leave);
    } else if (isDuel()) {
        reportLeftRivalGame();
    }
    SmartScene::onExit();
}

bool GameScene::concedeDuel() {
    auto* board = isDuel() && !_layers.empty() ? dynamic_cast<GameBoardOnline*>(_layers[0]->getGameBoard()) : nullptr;
    if (!board || !board->concede()) {
        return false;
    }
    _hasConceded = true;
    return true;
}

void GameScene::reportLeftRivalGame() {
    // A live rival takes the win of a side that goes silent; a computer rival has no side to do so, and the game
    // against it would otherwise be forgotten, not lost, as the question before leaving says it is.
    OnlineConnector& server = OnlineConnector::shared();
    GameBoard* board = _layers.empty() ? nullptr : _layers[0]->getGameBoard();
    if (!board || board->isGameFinished() || server.connectionState == OnlineConnector::ConnectionState::disconnected) {
        return;
    }
    server.winReport(false, true);
}

void GameScene::displayName(const std::string& name, bool opponent) {
    if (_scoreNode) {
        _scoreNode->displayName(name, opponent);
    }
}

void GameScene::connectStatus(bool connected) {
    if (GameLayer* layer = getGameLayer(); layer && layer->getInterface()) {
        layer->getInterface()->connectStatus(connected);
    }
}
