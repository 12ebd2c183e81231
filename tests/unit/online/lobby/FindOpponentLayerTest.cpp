/*
 * Plays the opponent search against a pretend server, with time moved on by hand through pass().
 * Replies go in through answer(), or straight into find_recv() where a test has to choose how long
 * the request took. The outcome is read from the state field of the requests in _sent and from
 * isDuelStarted().
 */
#include "LobbyTest.h"

#include "online/lobby/FindOpponentLayer.h"
#include "zb/Config.h"

namespace {

class Search : public LobbyTest {
protected:
    void open() {
        _search = FindOpponentLayer::create();
        _scene->pushLayer(_search, true, false, false);
        pass(1.f / 60);
    }

    static std::string unmatched() { return R"({"result":"ok","game_id":0})"; }
    // The state is the opponent's own: "wait" is a match he has not confirmed yet, "ready" is one
    // that starts the duel. Doubled braces are fmt's escape for literal ones.
    static std::string matched(const char* state) {
        return fmt::format(R"({{"result":"ok","game_id":42,"opponent":{{"id":"18","nickname":"Rival",)"
                           R"("score":"1000"}},"opponent_state":"{}"}})",
                           state);
    }
    // The duel's own level and layouts are not what these tests are about.
    void forgetTheDuelsLoading() { takeReports(); }

    IntrusivePtr<FindOpponentLayer> _search;
};

} // namespace

TEST_F(Search, NobodyWithinTheBotIntervalStartsABotDuel) {
    open();
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(answer(unmatched()).field("state"), "wait");
    pass(0.3f);
    EXPECT_FALSE(_search->isDuelStarted());
    // The searches keep going, one a second, until the bot timer runs.
    pass(1);
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("state"), "wait");
    // This makes about 7.3 seconds since opening, enough for the bot timer although the last
    // request is still unanswered.
    pass(6);
    EXPECT_TRUE(_search->isDuelStarted());
    EXPECT_EQ(_sent.back().field("state"), "break") << "the server hears that the player stopped searching";
    forgetTheDuelsLoading();
}

TEST_F(Search, AFailedReplyIsAskedAgainOneSecondAfterTheRequestLeft) {
    // The time a reply took counts towards the second. After 0.3 s there are 0.7 s left, so
    // nothing has gone at 0.6 and a request has at 0.8; after 1.2 s none is left and it goes at
    // once. The request from open() stays unanswered, hence counts of 1 and 2.
    const struct {
        float took;
        float before;
        bool sentBefore;
    } cases[] = {{0.3f, 0.6f, false}, {1.2f, 0.f, true}};
    for (const auto& [took, before, sentBefore] : cases) {
        open();
        _search->find_recv(false, took, SearchOpponentState::leave);
        pass(before);
        EXPECT_EQ(waiting(), sentBefore ? 2u : 1u) << "took " << took;
        pass(0.2f);
        EXPECT_EQ(waiting(), 2u) << "took " << took;
        _search->removeFromParent();
        _sent.clear();
    }
}

TEST_F(Search, AMatchedOpponentIsAnsweredReadyAndAReadyOneStartsTheDuel) {
    open();
    answer(matched("wait"));
    EXPECT_EQ(waiting(), 0u);
    pass(1.1f);
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("state"), "ready");
    pass(8);
    EXPECT_FALSE(_search->isDuelStarted()) << "a matched opponent stops the bot timer";
    answer(matched("ready"));
    EXPECT_EQ(next().field("state"), "ready");
    EXPECT_TRUE(_search->isDuelStarted());
    EXPECT_FALSE(_search->getParent());
    forgetTheDuelsLoading();
}

TEST_F(Search, AnOpponentWhoBreaksOffLeavesTheSearchGoing) {
    open();
    answer(matched("wait"));
    pass(1.1f);
    _search->find_recv(true, 0.1f, SearchOpponentState::leave);
    pass(1);
    // The ready request was never answered and may still wait here, so only the newest request
    // tells the state.
    ASSERT_GE(waiting(), 1u);
    EXPECT_EQ(_sent.back().field("state"), "wait");
}

TEST_F(Search, ClosingSendsBreakOnceAndNothingAfterTheDuelStarted) {
    open();
    answer(unmatched());
    _search->removeFromParent();
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("state"), "break");
    _sent.clear();
    pass(10);
    EXPECT_EQ(waiting(), 0u) << "nothing runs after the screen left";

    Config::shared().set("online_runbot_duration", "0");
    open();
    pass(0.1f);
    EXPECT_TRUE(_search->isDuelStarted()) << "a zero interval starts the bot on the first frame";
    // Drops whatever was sent up to the start of the duel, so that the count below sees later
    // requests only.
    _sent.clear();
    pass(1);
    EXPECT_EQ(waiting(), 0u);
    forgetTheDuelsLoading();
}
