// GameScene: the two sides of a duel, and the agreement to play again.

#include "battle/hud/GameInterface.h"
#include "battle/hud/ScoreNode.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"

// PENDING: duels. The scene builds no boards of a duel yet, and has no waiting layer to close.

void GameScene::runMultiplayer() {}

bool GameScene::tryRestartDuel(engine::Layer* /*from*/) {
    return false;
}

void GameScene::onDuelStatisticOpened() {}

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

void GameScene::closeWaitOpponentLayer() {}
