#pragma once

#include "online/OnlineTypes.h"
#include "zb/nodes/LayerExt.h"

// The search for an opponent. It polls the game server with the state it wants to announce, says "ready" once an
// opponent is matched and starts the duel when both are; when nobody usable has turned up within
// "online_runbot_duration" seconds it starts a duel against a bot instead. Closing it before then breaks off.
class FindOpponentLayer final : public LayerExt {
public:
    ENGINE_CREATE(FindOpponentLayer)

    FindOpponentLayer();
    ~FindOpponentLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Sends at once when delay is at most a hundredth of a second; otherwise replaces the pending delayed request.
    void find_send(SearchOpponentState state, float delay);
    void find_recv(bool ok, float seconds, SearchOpponentState state);
    void runBot();
    void startSession(bool bot);

    bool isDuelStarted() const { return duelStarted; }
    SearchOpponentState getLastSentState() const { return lastSentState; }

private:
    bool duelStarted = false;
    SearchOpponentState lastSentState = SearchOpponentState::wait;
    SearchOpponentState lastReceivedState = SearchOpponentState::leave;
};
