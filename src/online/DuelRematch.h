#pragma once

#include "online/OnlineTypes.h"
#include "zb/ObServer.h"

#include <functional>
#include <string>

// The agreement after a live duel on playing it again. Each side's choice goes to the server over and over while the
// statistics are open, and the other's comes back; once both have asked for a restart the duel is played again,
// under the next session id, so that snapshots of the old play are told apart. Leaving is sent at once.
//
// The battle scene owns it and shows what it is told through the hooks.
class DuelRematch final {
public:
    struct Hooks {
        // "showtryagain_opponent" or "multiplayer_opponent_break", for the statistics.
        std::function<void(const std::string& event)> showEvent;
        // Both agreed. The session counter has already moved on, once for each agreed restart.
        std::function<void()> restart;
    };

    explicit DuelRematch(Hooks hooks) : _hooks(std::move(hooks)) {}
    DuelRematch(const DuelRematch&) = delete;
    DuelRematch& operator=(const DuelRematch&) = delete;
    ~DuelRematch() { enableExchange(false); }

    // A new play: both sides undecided.
    void reset();
    void reportAction(FinishAction action);
    void enableExchange(bool enable);
    void onOpponentAction(bool ok, FinishAction action);
    // The player asks to play again; asking twice is asking once. True when the duel restarts now.
    bool askRestart();
    // Restarts when both sides have asked.
    bool tryRestart();

    FinishAction getOwnAction() const { return _own; }
    FinishAction getOpponentAction() const { return _opponent; }
    int getSessionCounter() const { return _sessionCounter; }

private:
    Hooks _hooks;
    FinishAction _own = FinishAction::wait;
    FinishAction _opponent = FinishAction::wait;
    int _sessionCounter = 0;
    Subscription _opponentActions;
};
