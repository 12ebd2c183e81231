#pragma once

#include "battle/board/FinishLevelParams.h"
#include "battle/board/LevelParams.h"
#include "battle/scene/LevelStatisticLayer.h"
#include "battle/scene/OpponentViewPlacer.h"
#include "online/OnlineTypes.h"
#include "zb/NodeExt.h"
#include "zb/ObServer.h"
#include "zb/ui/SmartScene.h"

#include <string>
#include <vector>

class DeckSelector;
class GameBoard;
class GameLayer;
class ScoreNode;
class WaitOpponentLayer;

// Hosts one battle, from the deck selector to the statistics: it puts board, layer and HUD together, opens the pause
// and the shop, grants the rewards, and starts over on a restart. LoadLevelScene pushes it, and leads back to the world
// map when it is popped.
class GameScene final : public SmartScene, public NodeExt {
public:
    ENGINE_CREATE(GameScene)
    GameScene();
    ~GameScene() override;

    bool init(const LevelDescriptor& level, bool withBot);
    engine::Node* as_node_pointer() override { return this; }
    void clearStack() override;

    const LevelDescriptor& getLevel() const { return _level; }
    GameMode getGameMode() const { return _level.getMode(); }
    bool getSessionWithBot() const { return _isSessionWithBot; }
    // The player's own side. A restart replaces all three.
    GameLayer* getGameLayer() const;
    // The opponent's side in a duel, drawn small over the player's: null in a battle of one side.
    GameLayer* getOpponentLayer() const;
    ScoreNode* getScoreNode() const;
    // Null in a duel, whose boards only their layers hold.
    GameBoard* getLocalGameBoard() const;
    // False when the level has no event list of that name.
    bool runGameBoardsEvent(const std::string& name);

    bool isCanOpenPause() const { return !_pause && !_shop; }
    bool isCanOpenShop() const { return !isDuel() && !_shop; }
    // Ends by calling showAdInterstital().
    void openPause(engine::Ref* sender);
    void openShop2(engine::Ref* sender, bool onMainTab);
    // Shows the special offer's banner and a full-screen advertisement, each if one is due.
    void showAdInterstital(const std::string& place);

    // The tournament clock: started by the first wave, held by the pause, and resumed however the pause is closed.
    void startTournament();
    void resumeGame();

    void onLevelFinished(FinishLevelParams result);
    // The caller pushes it.
    IntrusivePtr<LevelStatisticLayer> openLevelStatistic(LevelStatisticLayer::Result outcome,
                                                         const FinishLevelParams& result);

    // A restart takes every layer off the scene, the asking one too, which must keep itself alive across the call.
    // True only when a duel's restart was agreed on.
    bool tryRestartLevel(engine::Layer* from);
    void restartLevel();
    void closeLevel();
    // A duel left before its end is lost, and ends as a lost duel does: on its result, from which the player goes.
    // False, with nothing done, outside a duel or after its end.
    bool concedeDuel();

protected:
    // Leaving a live duel tells the opponent at once.
    void onExit() override;
    void onLayerPushed(LayerPtr layer) override;
    void onLayerPoped(LayerPtr layer) override;

private:
    // SmartScene's and NodeExt's are both virtual.
    bool init() override { return SmartScene::init(); }

    bool isDuel() const { return getGameMode() == GameMode::Multiplayer; }
    bool isLiveDuel() const { return isDuel() && !_isSessionWithBot; }
    // The path of a battle layout, or of its "online_" twin in a duel.
    std::string getLayoutPath(std::string_view file) const;

    void start();
    void runLevel();
    void createGameLayer();
    void createScoreNode();
    void createInterfaceLocal();
    void loadLevel();
    void runLevelCommon();
    void showPlayerSide(bool show);
    void onOpeningFinished();

    void openDeckSelector();
    // The scene hears of the selector's close through onLayerPoped().
    void onCloseDeckSelector(DeckSelector* /*selector*/) {}
    void onDeckChosen();
    // The battle comes into view: the deck is chosen, the selector skipped, or a duel's opening ends.
    void onBattleInView();
    void setTutorialMacros();
    void runCutScene(const std::string& key);
    void recordTournamentTime();

    // Duels (GameSceneOnline.cpp)
public:
    void displayName(const std::string& name, bool opponent);
    // Shows whether the opponent seems reachable.
    void connectStatus(bool connected);
    // The opponent is ready, or the bot's script has come: the duel starts once the waiting layer has gone.
    void closeWaitOpponentLayer();
    // The player's own connection to the server came or went.
    void onConnectionChanged(bool connected);

    // The agreement after a live duel on playing it again. Each side's choice goes to the server over and over while
    // the statistics are open, and the other's comes back; once both have asked for a restart the duel is played
    // again, under the next session id, so that snapshots of the old play are told apart. Leaving is sent at once.
    void multiplayerReportAction(FinishAction action);
    void multiplayerOnOpponentActionEnable(bool enable);
    void multiplayerOnOpponentAction(bool ok, FinishAction action);
    // Restarts when both sides have asked.
    bool multiplayerTryRestart();

private:
    void runMultiplayer();
    void createGameLayerOnline(GameBoardType type);
    void createInterfaceOpponent();
    // Keeps the opponent's view where it covers nothing of the player's own side.
    void placeOpponentView();
    void openWaitOpponentLayer();
    void onCloseWaitOpponentLayer();
    // Starts the clocks of both sides.
    void beginDuel();
    bool tryRestartDuel(engine::Layer* from);
    void onDuelStatisticOpened();
    // The server has gone: the result offers only the way out.
    void offerNoRematch();
    // Leaving a duel against a computer rival before its end loses it.
    void reportLeftRivalGame();

    LevelDescriptor _level;
    bool _isSessionWithBot = false;
    bool _isClosing = false;
    // The player gave this play of the duel up: its result says so.
    bool _hasConceded = false;
    bool _hasTournamentStarted = false;
    bool _isTournamentClockRunning = false;
    LevelParams::LevelReward _reward; // of the last finished run

    std::vector<IntrusivePtr<GameLayer>> _layers; // the player's side, and in a duel the opponent's
    OpponentViewPlacer::Steady _opponentViewPlace;
    IntrusivePtr<GameBoard> _board;
    IntrusivePtr<ScoreNode> _scoreNode;
    LayerPtr _pause;
    LayerPtr _shop;
    IntrusivePtr<DeckSelector> _deckSelector;
    IntrusivePtr<LevelStatisticLayer> _statistics;
    IntrusivePtr<WaitOpponentLayer> _waitOpponent;
    FinishAction _opponentAction = FinishAction::wait;
    FinishAction _ownAction = FinishAction::wait; // what the server's game-finish reporter sends
    int _sessionCounter = 0;                      // of the duel's plays that both sides agreed on
    Subscription _connection;
    Subscription _opponentActions;
};
