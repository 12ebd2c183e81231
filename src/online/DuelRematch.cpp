#include "online/DuelRematch.h"

#include "online/OnlineConnector.h"

void DuelRematch::reset() {
    _own = _opponent = FinishAction::wait;
}

void DuelRematch::reportAction(FinishAction action) {
    _own = action;
    if (action == FinishAction::leave) {
        OnlineConnector::shared().gameFinish(action);
    }
}

void DuelRematch::enableExchange(bool enable) {
    OnlineConnector& connector = OnlineConnector::shared();
    if (!enable) {
        _opponentActions.reset();
        connector.gameFinishReporter.stop();
        return;
    }
    _opponentActions = connector.opponentActionObserver.subscribe(
        [this](bool ok, FinishAction action) { onOpponentAction(ok, action); });
    if (!connector.gameFinishReporter.isRunning()) {
        connector.gameFinishReporter.start(&_own);
    }
}

void DuelRematch::onOpponentAction(bool ok, FinishAction action) {
    if (!ok) {
        return;
    }
    if (action == FinishAction::restart && _opponent != FinishAction::restart) {
        _hooks.showEvent("showtryagain_opponent");
    } else if (action == FinishAction::leave) {
        if (_opponent != FinishAction::leave) {
            _hooks.showEvent("multiplayer_opponent_break");
        }
        // A restart asked for before he left needs asking again.
        _own = FinishAction::wait;
    }
    _opponent = action;
    tryRestart();
}

bool DuelRematch::askRestart() {
    if (_own == FinishAction::restart) {
        return false;
    }
    reportAction(FinishAction::restart);
    return tryRestart();
}

bool DuelRematch::tryRestart() {
    if (_own != FinishAction::restart || _opponent != FinishAction::restart) {
        return false;
    }
    // The server begins the next play only once it has heard both ask. When the opponent asked first, the
    // player's own ask would otherwise never leave: the exchange stops here.
    OnlineConnector::shared().gameFinish(FinishAction::restart);
    enableExchange(false);
    reset();
    // As the server counts plays: one more for each restart that both agreed on.
    ++_sessionCounter;
    _hooks.restart();
    return true;
}
