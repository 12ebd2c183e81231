// GameScene: the two sides of a duel, and the agreement to play again.

#include "battle/hud/GameInterface.h"
#include "battle/hud/ScoreNode.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GamePauseLayer.h"
#include "battle/scene/GameScene.h"
#include "engine/actions/Composites.h"
#include "online/DuelRematch.h"
#include "online/OnlineConnector.h"
#include "playerdata/ScoreCounter.h"

#include <cstdlib>

// PENDING: duels. runMultiplayer() builds no boards, layers or HUDs of a duel yet and opens no waiting layer, for
// want of the duel's level, its layouts and the waiting screen. Until then no duel starts and nothing below runs.

void GameScene::runMultiplayer() {
    if (!_isSessionWithBot && !_rematch) {
        _rematch = std::make_unique<DuelRematch>(DuelRematch::Hooks{
            .showEvent =
                [this](const std::string& event) {
                    if (_statistics) {
                        _statistics->runEvent(event);
                    }
                },
            .restart = [this] { restartLevel(); },
        });
    }
    if (_rematch) {
        _rematch->reset();
    }
}

bool GameScene::tryRestartDuel(engine::Layer* from) {
    if (_isSessionWithBot || !_rematch) {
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
    return _rematch->askRestart();
}

void GameScene::onDuelStatisticOpened() {
    if (_rematch) {
        _rematch->reportAction(FinishAction::wait);
        _rematch->enableExchange(true);
    } else if (_statistics) {
        // A bot thinks a moment before it declines.
        const float delay = 1 + static_cast<float>(std::rand()) / 2147483648.f;
        _statistics->runAction(
            engine::callAfter(delay, [statistics = _statistics.get()] { statistics->runEvent("multiplayer_bot"); }));
    }
}

void GameScene::onExit() {
    if (isDuel() && _rematch) {
        _rematch->enableExchange(false);
        _rematch->reportAction(FinishAction::leave);
    }
    SmartScene::onExit();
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

void GameScene::closeWaitOpponentLayer() {}
