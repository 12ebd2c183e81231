#include "HostileBodies.h"
#include "OnlineTest.h"

#include "online/CommandsDispatcher.h"

namespace {

class HostileReplies : public OnlineTest {
protected:
    void sendEveryRequest() {
        connector().login();
        connector().statistic(10, 0, -1);
        connector().statisticLocal();
        connector().statistic(0, 0, 42);
        connector().searchOpponent(SearchOpponentState::wait);
        connector().loadingReport(50);
        connector().winReport(true, false);
        connector().gameFinish(FinishAction::wait);
        connector().requestFile("bots", "");
        connector().loginTournament("1");
        connector().updateTournament(1);
        connector().topTournament(1);
        connector().friendsTournament(1, "a");
        connector().tournamentFinish(1, 1);
        connector().requestProfileFB();
        connector().requestFriendsFB();
    }
};

} // namespace

TEST_F(HostileReplies, NoReplyOfAnyShapeCrashesAParser) {
    CommandsDispatcher::shared().startSession(nullptr, GameBoardType::opponent);
    for (const std::string& body : hostileReplyBodies()) {
        sendEveryRequest();
        // Replies lead to new requests (the synchronisation, a login after a period); a few rounds answer them too.
        for (int round = 0; round < 3 && waiting() > 0; ++round) {
            for (std::size_t count = waiting(); count > 0; --count) {
                answer(body);
            }
        }
        pass(0.1f);
        for (GameBoardState state; CommandsDispatcher::shared().recvState(state);) {
            for (const auto& creep : state.creeps) {
                EXPECT_TRUE(GameBoardState::isUnitName(creep.name));
            }
        }
    }
    EXPECT_EQ(connector().localPlayer.nickname.find('#'), std::string::npos);
    CommandsDispatcher::shared().breakSession();
}
