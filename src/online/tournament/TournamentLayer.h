#pragma once

#include "engine/net/Http.h"
#include "engine/render/Sprite.h"
#include "online/OnlineConnector.h"
#include "zb/ui/BlurredLayer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ScrollMenu;
class TournamentDelegate;
class zbMenuItem;
namespace engine {
class MenuItem;
} // namespace engine

// The tournament: registers the player with the game server, counts down the 48-hour period, starts the tournament's
// battle, and once the period is over asks for the result and pays the place's prize before the next period begins.
// Three tabs list the player's own group, the top players and his social friends, each row with a downloaded avatar.
class TournamentLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(TournamentLayer)

    using PlayerInfo = OnlineConnector::PlayerInfoTournamet;
    using PlayersType = OnlineConnector::PlayersType;
    // A kept list shown again; it is not kept a second time.
    static constexpr int kShownAgain = 3;
    // Longer lists get no avatars.
    static constexpr std::size_t kMostAvatars = 51;
    // A list longer than any the server sends shows its first rows only.
    static constexpr std::size_t kMostRows = 200;

    TournamentLayer();
    ~TournamentLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    MenuCallback get_callback_by_description(const std::string& description) override;

    void setDelegate(TournamentDelegate* opener) { delegate = opener; }

    // The countdown text; or the countdown as hours, minutes and seconds; or a record time in seconds.
    std::string getTimeRemainT(bool withSeconds, bool milliseconds, float seconds = 0) const;

    void finishTournament(const OnlineConnector::GameInfo& info);
    void startGame();
    void openReward();
    void facebookLogin();
    void internetConenction(bool ok);

    // The lists (TournamentLists.cpp).
    void updatePlayersTournament(std::vector<PlayerInfo> rows, int type);
    void openTournamentList();
    void openAllList();
    void openFriendsList();
    void updateFacebookPlayersTournament(std::map<std::string, OnlineConnector::FacebookUser> users);
    void uploadImage(int row, const std::string& url);
    void onRequestImgComplete(const engine::HttpResponse& response, int row, unsigned listNumber);
    unsigned getShownListNumber() const { return _listNumber; }

    const int periodSeconds = 172800;
    engine::MenuItem* groupTabButton = nullptr;
    engine::MenuItem* friendsTabButton = nullptr;
    engine::MenuItem* allTabButton = nullptr;
    engine::MenuItem* loginButton = nullptr;
    zbMenuItem* startButton = nullptr;
    IntrusivePtr<engine::Node> timerLabel;
    IntrusivePtr<engine::Node> placeLabel;
    IntrusivePtr<engine::Node> updateListLabel;
    IntrusivePtr<engine::Node> connectLabel;
    IntrusivePtr<engine::Node> playLabel;
    // Says so in the list's place when a list has nobody in it.
    IntrusivePtr<engine::Node> emptyLabel;
    std::vector<PlayerInfo> groupPlayers;
    std::vector<PlayerInfo> topPlayers;
    std::vector<PlayerInfo> friendsPlayers;
    std::uint64_t endTime = 0;
    std::int64_t secondsLeft = 0;
    bool rewardDue = false;
    bool friendsTabShown = false;
    bool groupTabShown = true;
    bool busy = false;
    ScrollMenu* scrollMenu = nullptr;
    bool counting = false;
    std::vector<IntrusivePtr<engine::Sprite>> rowIcons;
    std::map<std::string, OnlineConnector::FacebookUser> friends;
    TournamentDelegate* delegate = nullptr;

private:
    void findWidgets();
    void unsubscribe();
    void registerPlayer();
    void askForState(int type);
    void showResult(int place);
    // The player's place in his group as the save has it, once the server has told one.
    void showPlace();
    void restartPeriod(std::int64_t seconds);
    void setLabel(engine::Node* label, const std::string& text);
    void markTabs(engine::MenuItem* selected);
    // Opens the group's or the top list: the rows already fetched, or else asks the server for them.
    void openServerList(const std::vector<PlayerInfo>& shown, engine::MenuItem* tab, const std::function<void()>& ask);
    void showListArea(bool shown);
    // The text of the key in place of the list, or nothing for an empty key.
    void showEmptyNote(std::string_view key);
    // The selected tab's list, afresh.
    void fetchShownList();

    // Each shown list has a number, so that an avatar of an earlier list finds no row in a later one.
    unsigned _listNumber = 0;
    // A list was on its way when something covered the screen, which then did not hear it.
    bool _listMissed = false;
};
