#include "online/CommandsDispatcher.h"

#include "online/OnlineConnector.h"

#include <algorithm>

void CommandsDispatcher::startSession(GameBoardOnline* /*board*/, GameBoardType /*type*/) {
    _outgoingState.clear();
    _incomingStates.clear();
    GameBoardState::resetCounter();
    _isRunning = true;
    OnlineConnector& connector = OnlineConnector::shared();
    connector.gameStateReporter.start(&_outgoingState);
    connector.gameStateObserver.add(kSubscriberId,
                                    [this](bool ok, const RapidJsonNode& reply) { onRecieve(ok, reply); });
}

void CommandsDispatcher::sendState(const GameBoardState& state) {
    state.write(_outgoingState);
}

bool CommandsDispatcher::recvState(GameBoardState& state) {
    if (_incomingStates.empty()) {
        return false;
    }
    state = std::move(_incomingStates.front());
    _incomingStates.erase(_incomingStates.begin());
    return true;
}

void CommandsDispatcher::onRecieve(bool /*ok*/, const RapidJsonNode& reply) {
    // The list may still tell of a reply after the session broke, while its notification runs.
    if (!_isRunning) {
        return;
    }
    const std::string data = reply.get<std::string>("game_data");
    const std::string outcome = reply.get<std::string>("outcome");
    if (data.empty() && outcome.empty()) {
        return;
    }
    GameBoardState state;
    state.parse(data);
    if (!outcome.empty()) {
        state.state =
            static_cast<std::int32_t>(outcome == "win" ? GameBoardState::Result::won : GameBoardState::Result::lost);
    }
    // The queue is kept sorted, so the newcomer goes after every snapshot whose id is not greater.
    const auto place = std::ranges::upper_bound(_incomingStates, state.id, {}, &GameBoardState::id);
    _incomingStates.insert(place, std::move(state));
}

void CommandsDispatcher::breakSession() {
    _isRunning = false;
    OnlineConnector& connector = OnlineConnector::shared();
    connector.gameStateReporter.stop();
    connector.gameStateObserver.remove(kSubscriberId);
}
