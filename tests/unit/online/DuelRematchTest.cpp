/*
 * Drives the exchange of choices after a duel. While the exchange is on, requests carry the
 * player's own action and replies bring the opponent's; once both are restart, the restart
 * callback runs and the session counter goes up by one. The callbacks only record, so the tests
 * read their effects from _shown and _restarts.
 */
#include "OnlineTest.h"

#include "online/DuelRematch.h"

using testing::ElementsAre;

namespace {

class Rematch : public OnlineTest {
protected:
    Rematch() {
        connector().localPlayer.id = 4;
        connector().gameId = 9;
    }

    // The callbacks write to members declared further down, which are constructed later and
    // destroyed earlier, so they must run only while the whole fixture exists.
    DuelRematch _rematch{{.showEvent = [this](const std::string& event) { _shown.push_back(event); },
                          .restart = [this] { ++_restarts; }}};
    std::vector<std::string> _shown;
    int _restarts = 0;

    // Answers the exchange's request, and lets the pause before the next one pass.
    Sent reply(const std::string& body) {
        Sent sent = answer(body);
        pass(0.5f);
        return sent;
    }

    static std::string opponentWants(const char* action) {
        return fmt::format(R"({{"result":"ok","opponent_action":"{}"}})", action);
    }
};

} // namespace

TEST_F(Rematch, BothAskingRestartsOnceUnderTheNextSession) {
    _rematch.enableExchange(true);
    EXPECT_EQ(reply(opponentWants("restart")).field("action"), "wait");
    EXPECT_THAT(_shown, ElementsAre("showtryagain_opponent"));
    EXPECT_EQ(_restarts, 0);

    // True means that the restart happened within this call, because the opponent's wish was
    // already known; otherwise the result is false and a later reply completes the agreement.
    EXPECT_TRUE(_rematch.askRestart());
    EXPECT_EQ(_restarts, 1);
    EXPECT_EQ(_rematch.getSessionCounter(), 1);
    // This answers a request sent before the ask. The opponent's repeated restart must not start a
    // second play.
    reply(opponentWants("restart"));
    ASSERT_EQ(waiting(), 1u) << "the exchange stopped with the restart";
    EXPECT_EQ(next().field("action"), "restart") << "the server begins the next play only once it has heard both";
    EXPECT_EQ(_restarts, 1);
}

TEST_F(Rematch, AskingTwiceIsAskingOnceAndTheChoiceGoesOutWithTheNextRequest) {
    _rematch.enableExchange(true);
    EXPECT_FALSE(_rematch.askRestart());
    EXPECT_FALSE(_rematch.askRestart());
    EXPECT_EQ(reply(opponentWants("wait")).field("action"), "wait") << "the first request left before the ask";
    EXPECT_EQ(next().field("action"), "restart");
    reply(opponentWants("restart"));
    EXPECT_EQ(_restarts, 1);
    EXPECT_EQ(_rematch.getSessionCounter(), 1) << "one agreed restart, one session more";
}

TEST_F(Rematch, AnOpponentWhoLeavesUndoesTheAskAndLeavingIsSentAtOnce) {
    _rematch.enableExchange(true);
    _rematch.askRestart();
    reply(opponentWants("break"));
    EXPECT_THAT(_shown, ElementsAre("multiplayer_opponent_break"));
    EXPECT_EQ(_rematch.getOwnAction(), FinishAction::wait);
    reply(opponentWants("restart"));
    EXPECT_EQ(_restarts, 0) << "a restart needs a new ask after he left";
    // The break in this reply is ignored because its result is not ok, so the restart from the
    // reply before still stands.
    reply(R"({"result":"error","opponent_action":"break"})");
    EXPECT_EQ(_rematch.getOpponentAction(), FinishAction::restart) << "a refused reply is not heard";

    _rematch.enableExchange(false);
    _rematch.reportAction(FinishAction::leave);
    _sent.pop_front(); // the reporter's last request
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("action"), "break");
}
