/*
 * Feeds every body from hostileReplyBodies() to the lobby and then to the tournament, as the
 * answer to whatever they ask. Getting through the loops without a crash is most of the test;
 * beyond that, the row counts must stay within their limits and the tournament must not stay busy.
 */
#include "../HostileBodies.h"
#include "LobbyTest.h"

#include "online/lobby/LoginLayer.h"
#include "online/tournament/TournamentLayer.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/ui/ScrollMenu.h"

namespace {

class HostileScreens : public LobbyTest {
protected:
    // Answers what the screen asks, and what it asks next (also after a social login), with the same body.
    void answerRounds(const std::string& body) {
        for (int round = 0; round < 4; ++round) {
            // The count is taken before answering, so requests sent in response wait for the next
            // round. With four rounds, a screen that asks again after each reply cannot keep the
            // loop running for ever.
            for (std::size_t count = waiting(); count > 0; --count) {
                answer(body);
            }
            pass(0.1f);
        }
    }
};

} // namespace

TEST_F(HostileScreens, NoReplyOfAnyShapeBreaksTheLobbyOrTheTournament) {
    const auto lobby = LoginLayer::create();
    _scene->pushLayer(lobby, true, false, false);
    pass(0.1f);
    for (const std::string& body : hostileReplyBodies()) {
        answerRounds(body);
        // Passes the lobby's ten-second refresh, so the same body also meets a board that is
        // already filled.
        pass(10.1f);
        answerRounds(body);
    }
    // The extra one is the player's own row, which can follow the board.
    EXPECT_LE(getNodeByPath<ScrollMenu>(lobby.get(), "window/board/list")->getItemsCount(),
              LoginLayer::kLeaderboardRows + 1);
    lobby->removeFromParent();
    pass(0.1f);
    // Requests left by the lobby would otherwise be answered in the tournament's rounds.
    _sent.clear();

    UserData::shared().write("is_register_tournament", "yes");
    UserData::shared().write("profile_id", "fb1");
    const auto tournament = TournamentLayer::create();
    _scene->pushLayer(tournament, true, false, false);
    pass(0.1f);
    for (const std::string& body : hostileReplyBodies()) {
        answerRounds(body);
        // Each tab asks again, and is free to once its reply is in, whatever it was.
        for (const auto openTab :
             {&TournamentLayer::openAllList, &TournamentLayer::openFriendsList, &TournamentLayer::openTournamentList}) {
            (tournament.get()->*openTab)();
            answerRounds(body);
            EXPECT_FALSE(tournament->busy);
        }
        // Players taken from one body must not carry over into the next.
        tournament->groupPlayers.clear();
        tournament->topPlayers.clear();
        tournament->friendsPlayers.clear();
    }
    EXPECT_LE(tournament->scrollMenu->getItemsCount(), static_cast<int>(TournamentLayer::kMostRows));
}
