#pragma once

#include "online/GameBoardState.h"
#include "online/OnlineTypes.h"
#include "zb/Singlton.h"

#include <string>
#include <vector>

class GameBoardOnline;
class RapidJsonNode;

// The meeting point of a live duel's two boards and the game server. The local board leaves its latest snapshot
// here, which the connector's synchronisation sends again and again; the opponent's snapshots come back with the
// replies and wait here, oldest first, until the mirror board takes them one at a time.
class CommandsDispatcher final : public Singlton<CommandsDispatcher> {
public:
    // Each board of a duel calls it as its synchronisation starts. Every call begins a chain of requests of its own,
    // so a duel runs two, for snapshots that reach the other side sooner.
    void startSession(GameBoardOnline* board, GameBoardType type);
    void sendState(const GameBoardState& state);
    // False, leaving the state as it was, when no snapshot waits.
    bool recvState(GameBoardState& state);
    void onRecieve(bool ok, const RapidJsonNode& reply);
    // Replies under way are still handled, but queue nothing and send nothing more.
    void breakSession();

    bool isRunning() const { return _isRunning; }
    std::size_t getQueuedCount() const { return _incomingStates.size(); }

private:
    friend class Singlton<CommandsDispatcher>;
    CommandsDispatcher() = default;

    static constexpr int kSubscriberId = 1;

    std::string _outgoingState;
    std::vector<GameBoardState> _incomingStates; // ascending by id, equal ids in order of arrival
    bool _isRunning = false;
};
