// GameScene: the two sides of a duel, and the agreement to play again.

#include "battle/scene/GameScene.h"

// PENDING: duels.

void GameScene::runMultiplayer() {}

bool GameScene::tryRestartDuel(engine::Layer* /*from*/) {
    return false;
}

void GameScene::onDuelStatisticOpened() {}
