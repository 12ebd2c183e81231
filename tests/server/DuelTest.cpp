#include "ServerFixture.h"

#include <algorithm>
#include <future>
#include <thread>

namespace {

std::string snapshot(int id, int session, int state = 0) {
    return "{\"id\":" + std::to_string(id) + ",\"sessionid\":" + std::to_string(session) +
           ",\"health\":20,\"state\":" + std::to_string(state) +
           ",\"score\":0,\"gears\":100,\"creeps\":[],\"towers\":[],\"heroes\":[],\"bonusitems\":[],\"activeskills\":[]"
           "}";
}

// The id of the snapshot in a reply's game_data, or -1 when it has none.
int handedId(const rapidjson::Document& reply) {
    if (!reply.HasMember("game_data")) {
        return -1;
    }
    return parse(reply["game_data"].GetString())["id"].GetInt();
}

} // namespace

class Duel : public ServerTest {
protected:
    Duel() {
        startServer();
        _ann = logIn("a", "Ann");
        _bob = logIn("b", "Bob");
        _game = std::to_string(startDuel(_ann, _bob));
    }

    HttpReply sync(int id, const std::string& data = "") {
        return post("/synchronize.php", {{"id", std::to_string(id)}, {"game_id", _game}, {"game_data", data}});
    }
    rapidjson::Document syncJson(int id, const std::string& data = "") {
        const HttpReply reply = sync(id, data);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return parse(reply.body);
    }
    rapidjson::Document finish(int id, std::initializer_list<std::pair<std::string, std::string>> more) {
        std::string body = form({{"id", std::to_string(id)}, {"game_id", _game}}) + "&" + form(more);
        const HttpReply reply = httpPost(_server->address() + "/gamefinish.php", body);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return parse(reply.body);
    }
    int score(int id) {
        const rapidjson::Document own =
            ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", std::to_string(id)}});
        return std::stoi(own["score"].GetString());
    }

    int _ann = 0;
    int _bob = 0;
    std::string _game;
};

TEST_F(Duel, HoldsAnEmptyAnswerBrieflyAndHandsASnapshotOverAtOnce) {
    const HttpReply empty = sync(_ann);
    EXPECT_FALSE(parse(empty.body).HasMember("game_data"));
    EXPECT_GE(empty.milliseconds, 40);
    EXPECT_LT(empty.milliseconds, 500);

    // Bob waits; Ann's snapshot reaches him while he does.
    auto waiting = std::async(std::launch::async, [this] { return sync(_bob); });
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    syncJson(_ann, snapshot(0, 0));
    const HttpReply handed = waiting.get();
    EXPECT_EQ(handedId(parse(handed.body)), 0);
    EXPECT_LT(handed.milliseconds, 45) << "it should not have waited out its hold";
}

TEST_F(Duel, AnswersOthersWhileRequestsAreHeld) {
    std::vector<std::future<HttpReply>> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(std::async(std::launch::async, [this, i] { return sync(i % 2 ? _ann : _bob); }));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const HttpReply other = post("/statistic.php", {{"scores_count", "5"}, {"scores_skip", "0"}});
    EXPECT_EQ(other.status, 200);
    EXPECT_LT(other.milliseconds, 40);
    for (auto& reply : held) {
        EXPECT_EQ(reply.get().status, 200);
    }
}

TEST_F(Duel, HandsEachSnapshotOverOnceAndInOrder) {
    // Sent twice each, as the game's two chains do, and one out of order, one of another play, one not an object.
    for (int id : {0, 0, 1, 1, 3, 2, 4, 4}) {
        syncJson(_ann, snapshot(id, 0));
    }
    syncJson(_ann, snapshot(9, 1));
    for (const char* refused : {"[1,2]", "{\"id\":\"x\"}"}) {
        EXPECT_STREQ(syncJson(_ann, refused)["result"].GetString(), "error") << refused;
    }

    std::vector<int> handed;
    for (int i = 0; i < 6; ++i) {
        handed.push_back(handedId(syncJson(_bob)));
    }
    EXPECT_EQ(handed, (std::vector<int>{0, 1, 3, 4, -1, -1}));
}

TEST_F(Duel, KeepsOnlyTheNewestSnapshotsForASideThatDoesNotAsk) {
    for (int id = 0; id < 70; ++id) {
        syncJson(_ann, snapshot(id, 0));
    }
    std::vector<int> handed;
    for (int id = -1; id != 69;) {
        id = handedId(syncJson(_bob));
        ASSERT_GE(id, 0) << "after " << handed.size();
        handed.push_back(id);
    }
    ASSERT_EQ(handed.size(), 64u);
    EXPECT_EQ(handed.front(), 6);
    EXPECT_TRUE(std::ranges::is_sorted(handed));
}

TEST_F(Duel, GivesEveryReplyTheOutcomeOnceAPlayIsDecided) {
    const int annBefore = score(_ann);
    const int bobBefore = score(_bob);
    syncJson(_ann, snapshot(0, 0));
    syncJson(_bob, snapshot(0, 0, 2)); // Bob says that he has lost.
    for (int i = 0; i < 3; ++i) {
        for (const auto& [id, outcome] : {std::pair(_ann, "win"), std::pair(_bob, "lose")}) {
            const rapidjson::Document reply = syncJson(id, snapshot(1 + i, 0));
            ASSERT_TRUE(reply.HasMember("outcome"));
            EXPECT_STREQ(reply["outcome"].GetString(), outcome);
            EXPECT_EQ(parse(reply["game_data"].GetString())["sessionid"].GetInt(), 0);
        }
    }
    // The result stands against a later claim, and counts once.
    EXPECT_STREQ(finish(_bob, {{"state", "win"}})["state"].GetString(), "lose");
    EXPECT_STREQ(finish(_ann, {{"state", "win"}})["state"].GetString(), "win");
    EXPECT_GT(score(_ann), annBefore);
    EXPECT_LT(score(_bob), bobBefore);
    const int annAfter = score(_ann);
    finish(_ann, {{"state", "win"}});
    EXPECT_EQ(score(_ann), annAfter);
}

TEST_F(Duel, AnswersAnActionWithTheOpponentsAndRestartsWhenBothAsk) {
    finish(_ann, {{"state", "win"}});
    const rapidjson::Document waiting = finish(_ann, {{"action", "wait"}});
    EXPECT_STREQ(waiting["opponent_action"].GetString(), "wait");
    EXPECT_FALSE(waiting.HasMember("state"));
    EXPECT_STREQ(finish(_bob, {{"action", "restart"}})["opponent_action"].GetString(), "wait");
    EXPECT_STREQ(finish(_ann, {{"action", "restart"}})["opponent_action"].GetString(), "restart");

    // A late report of the play that was decides nothing of the next.
    EXPECT_STREQ(finish(_bob, {{"state", "win"}})["state"].GetString(), "lose");

    // Until both have loaded the next play, both keep hearing "restart".
    const auto report = [&](int id) {
        ask("/loadingreport.php", {{"id", std::to_string(id)}, {"game_id", _game}, {"loading_percent", "101"}});
    };
    report(_ann);
    EXPECT_STREQ(finish(_bob, {{"action", "restart"}})["opponent_action"].GetString(), "restart");
    report(_bob);
    EXPECT_STREQ(finish(_ann, {{"action", "wait"}})["opponent_action"].GetString(), "wait");

    // The new play is undecided, and takes only its own snapshots.
    syncJson(_ann, snapshot(0, 0, 1));
    syncJson(_ann, snapshot(0, 1));
    const rapidjson::Document reply = syncJson(_bob);
    EXPECT_FALSE(reply.HasMember("outcome"));
    EXPECT_EQ(parse(reply["game_data"].GetString())["sessionid"].GetInt(), 1);
}

TEST_F(Duel, TellsThePlayerLeftBehindThatHisOpponentBrokeOff) {
    EXPECT_STREQ(finish(_ann, {{"action", "break"}})["opponent_action"].GetString(), "wait");
    EXPECT_STREQ(finish(_bob, {{"action", "restart"}})["opponent_action"].GetString(), "break");
}

TEST_F(Duel, GivesTheWinToTheSideLeftWhenTheOtherFallsSilent) {
    syncJson(_ann, snapshot(0, 0));
    syncJson(_bob, snapshot(0, 0));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    rapidjson::Document reply;
    do {
        reply = syncJson(_ann);
    } while (!reply.HasMember("outcome") && std::chrono::steady_clock::now() < until);
    ASSERT_TRUE(reply.HasMember("outcome"));
    EXPECT_STREQ(reply["outcome"].GetString(), "win");
}

TEST_F(Duel, AnswersBreakForAnOpponentSilentLongAfterTheDuel) {
    finish(_ann, {{"state", "win"}});
    finish(_bob, {{"action", "wait"}});
    std::this_thread::sleep_for(std::chrono::seconds(31));
    EXPECT_STREQ(finish(_ann, {{"action", "restart"}})["opponent_action"].GetString(), "break");
    const rapidjson::Document loading =
        ask("/loadingreport.php", {{"id", std::to_string(_ann)}, {"game_id", _game}, {"loading_percent", "30"}});
    EXPECT_EQ(loading["opponent_loading_percent"].GetInt(), 101) << "nobody to wait for";
}

TEST_F(Duel, LetsNobodyActInAGameThatIsNotHis) {
    const int eve = logIn("e", "Eve");
    EXPECT_STREQ(syncJson(eve, snapshot(0, 0, 1))["result"].GetString(), "error");
    EXPECT_STREQ(finish(eve, {{"state", "win"}})["result"].GetString(), "error");
    EXPECT_STREQ(finish(eve, {{"action", "restart"}})["result"].GetString(), "error");
    EXPECT_FALSE(syncJson(_ann).HasMember("outcome"));
}
