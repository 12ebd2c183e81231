#pragma once

#include "zb/ui/BlurredLayer.h"

#include <vector>

class RapidJsonNode;

// The online lobby: signs the player in to the game services and the game server, shows how many players are
// online, the best twenty with the player's own row, and the player's own statistics, refreshed every ten seconds.
// Its duel button opens the search for an opponent once the player can pay the first bet.
class LoginLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(LoginLayer)

    // The row after the leaderboard's: where the player's own statistic goes when the best rows lack it.
    static constexpr int kLeaderboardRows = 20;

    ~LoginLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    MenuCallback get_callback_by_description(const std::string& description) override;

    int getServerPlayerId() const { return serverPlayerId; }

    void startLogin();
    void requestStatistic(int id);
    void refreshStatistic(float);
    void startSearchOpponent();

    void displayStatistic(const RapidJsonNode& reply);
    void displayPlayerStatistic(const RapidJsonNode& row);
    void displayLeaderboards(const RapidJsonNode& rows);
    void addOrUpdateItemToLeaderboard(const RapidJsonNode& row, int index);

private:
    void onLogin(bool ok, int id);
    void onStatistic(bool ok, const RapidJsonNode& reply);
    void onConnectionFailed();
    void displayPlayerName();
    void showFee();
    // Below the board, marked, wherever the player stands on it or beyond it.
    void displayOwnRow(const RapidJsonNode& row);
    // The row below the board stands only while the board's window does not show his row already, as it scrolls.
    void showOwnRowWhereTheBoardHidesIt();
    bool isOwnRowInView();
    void cannotLogin();
    // `goldFee` is the gold that the first bet asks for, or 0 when it asks for another currency.
    void openShop(int goldFee);

    int serverPlayerId = -1;
    // The own row has been asked for since the last board was.
    bool _ownRowAsked = false;
    // The server will not let this installation in; the lobby says why until it closes.
    bool _isRefused = false;
    // The player's own record has been shown once.
    bool _isRecordShown = false;
    // Where the player's own row stands on the board, or -1 while the board lacks it.
    int _ownIndex = -1;
    // The player id of each row the menu shows, by its place.
    std::vector<int> _boardIds;
};
