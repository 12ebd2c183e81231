/*
 * Runs the shared dispatcher against scripted replies. A started session keeps a request under way
 * on its chain; a reply may queue a snapshot for recvState, and the snapshot given to sendState
 * goes out with the next request. The dispatcher outlives a test, so each one ends with
 * breakSession.
 */
#include "OnlineTest.h"

#include "online/CommandsDispatcher.h"

using testing::ElementsAre;

namespace {

class MatchSession : public OnlineTest {
protected:
    static CommandsDispatcher& session() { return CommandsDispatcher::shared(); }

    // The snapshot goes in as JSON text inside a JSON string, the way game_data travels. Session 3
    // marks values that really came from the snapshot, since a reply without a readable one gives
    // 0.
    static std::string reply(unsigned id, int state = 0, const char* outcome = nullptr) {
        GameBoardState snapshot;
        snapshot.id = id;
        snapshot.state = state;
        snapshot.sessionid = 3;
        std::string data;
        snapshot.write(data);
        RapidJsonNode node;
        node.append_node("result").set("ok");
        node.append_node("game_data").set(data);
        if (outcome) {
            node.append_node("outcome").set(outcome);
        }
        return node.toString();
    }

    static std::vector<unsigned> drain() {
        std::vector<unsigned> ids;
        for (GameBoardState state; session().recvState(state);) {
            ids.push_back(state.id);
        }
        return ids;
    }
};

} // namespace

TEST_F(MatchSession, SnapshotsComeOutInIdOrderDuplicatesIncluded) {
    session().startSession(nullptr, GameBoardType::local);
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("game_data"), "") << "nothing is written yet";
    // Each answer triggers the request that the next answer serves. Arrival as 5, 3, 4, 3 leaves
    // as 3, 3, 4, 5: sorted by id, with the repeated 3 kept.
    for (const unsigned id : {5u, 3u, 4u, 3u}) {
        answer(reply(id));
    }
    EXPECT_THAT(drain(), ElementsAre(3u, 3u, 4u, 5u));

    GameBoardState untouched;
    untouched.score = 77;
    EXPECT_FALSE(session().recvState(untouched));
    EXPECT_EQ(untouched.score, 77);
    session().breakSession();
}

TEST_F(MatchSession, TheOutcomeOverridesTheSnapshotsResult) {
    session().startSession(nullptr, GameBoardType::local);
    // A win gives state 1, and both lose and draw give 2, even over a snapshot whose state is 1.
    // Without an outcome the snapshot's own state stands. Unreadable game_data still queues an
    // entry, with zeros.
    const struct {
        std::string reply;
        int state;
        int sessionid;
    } cases[] = {
        {R"({"result":"ok","outcome":"win"})", 1, 0},
        {R"({"result":"ok","outcome":"lose"})", 2, 0},
        {reply(1, 1, "draw"), 2, 3},
        {reply(2, 1), 1, 3},
        {R"({"result":"ok","game_data":"{broken"})", 0, 0},
    };
    for (const auto& [text, state, sessionid] : cases) {
        answer(text);
        GameBoardState got;
        ASSERT_TRUE(session().recvState(got)) << text;
        EXPECT_EQ(got.state, state) << text;
        EXPECT_EQ(got.sessionid, sessionid) << text;
    }
    answer(R"({"result":"ok"})");
    EXPECT_EQ(session().getQueuedCount(), 0u) << "an empty reply queues nothing";
    session().breakSession();
}

TEST_F(MatchSession, TheNewestSnapshotLeavesWithEachRequestOfBothChains) {
    session().startSession(nullptr, GameBoardType::local);
    session().startSession(nullptr, GameBoardType::opponent);
    EXPECT_EQ(waiting(), 2u) << "a duel runs two chains";

    GameBoardState first;
    first.incID();
    first.score = 1;
    session().sendState(first);
    GameBoardState second;
    second.incID();
    session().sendState(second);
    // These two requests were built before sendState, so they are answered first to let the ones
    // that carry a snapshot go out.
    answer("{}");
    answer("{}");
    ASSERT_EQ(waiting(), 2u);
    for (int chain = 0; chain < 2; ++chain) {
        GameBoardState sent;
        sent.parse(answer("{}").field("game_data"));
        EXPECT_EQ(sent.id, 1u) << "only the newest leaves";
    }
    session().breakSession();
}

TEST_F(MatchSession, ABrokenSessionQueuesNothingAndANewOneStartsAfresh) {
    session().startSession(nullptr, GameBoardType::local);
    GameBoardState mine;
    mine.incID();
    // The second call gives id 1 and moves the shared counter on, so that the 0 expected below
    // proves a reset.
    mine.incID();
    session().sendState(mine);
    answer(reply(1));
    session().breakSession();
    answer(reply(2));
    EXPECT_EQ(waiting(), 0u);
    // Pushed straight to the observer, past the request chain: a broken session must ignore this
    // way in as well. Snapshot 1, queued before the break, can still be read.
    connector().gameStateObserver.pushevent(true, RapidJsonNode(reply(3)));
    EXPECT_THAT(drain(), ElementsAre(1u));

    session().startSession(nullptr, GameBoardType::local);
    EXPECT_EQ(next().field("game_data"), "");
    EXPECT_EQ(session().getQueuedCount(), 0u);
    GameBoardState next;
    EXPECT_EQ(next.incID(), 0u);
    session().breakSession();
}
