#pragma once

#include "zb/ObServer.h"
#include "zb/Singlton.h"

#include <functional>
#include <map>
#include <string>

// PENDING: the client of the game server. So far it sends nothing, and hears nothing.
class OnlineConnector final : public Singlton<OnlineConnector> {
public:
    enum class ConnectionState { unknown, connected, disconnected };

    struct PlayerInfo {
        std::string nickname;
        int score = 0;
        int id = -1;
    };

    void changeProfile(const std::map<std::string, std::string>& /*fields*/) {}
    void loadingReport(int /*percent*/) {}
    void winReport(bool /*hasWon*/, bool /*withBot*/) {}

    ConnectionState connectionState = ConnectionState::unknown;
    PlayerInfo localPlayer;
    PlayerInfo opponentPlayer;
    ObServer<OnlineConnector, std::function<void(bool ok, bool hasWon)>> gameResultObserver;
};
