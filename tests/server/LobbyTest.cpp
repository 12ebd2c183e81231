#include "ServerFixture.h"

#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class Lobby : public ServerTest {
protected:
    Lobby() { startServer(); }

    rapidjson::Document search(int id, const char* state, const char* bet = "50") {
        return ask("/findopponent.php", {{"id", std::to_string(id)}, {"bet", bet}, {"state", state}});
    }
};

TEST_F(Lobby, KnowsAClientByItsIdAndKeepsItsNicknameClean) {
    const int first = logIn("client-a", "Ann");
    EXPECT_GT(first, 0);
    EXPECT_EQ(logIn("client-a", "#Ann\x01 the second"), first);
    EXPECT_NE(logIn("client-b", "Bob"), first);

    const rapidjson::Document own =
        ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", std::to_string(first)}});
    EXPECT_STREQ(own["result"].GetString(), "ok");
    EXPECT_STREQ(own["nickname"].GetString(), "Ann the second");
    EXPECT_FALSE(own.HasMember("scores"));
    for (const char* key : {"id", "score", "rank", "win_count", "game_count"}) {
        EXPECT_TRUE(own[key].IsString()) << key;
    }
    EXPECT_EQ(std::string(own["id"].GetString()), std::to_string(first));
}

namespace {

// The board as the lobby asks for it: rank, nickname and score of each row.
std::vector<std::string> boardOf(const rapidjson::Document& reply) {
    std::vector<std::string> rows;
    for (const auto& row : reply["scores"].GetArray()) {
        for (const char* key : {"id", "nickname", "score", "rank", "win_count", "game_count"}) {
            EXPECT_TRUE(row[key].IsString()) << key;
        }
        rows.push_back(std::string(row["rank"].GetString()) + " " + row["nickname"].GetString() + " " +
                       row["score"].GetString());
    }
    return rows;
}

} // namespace

// A newcomer finds on the board the players of this server and nobody else: no computer rival has a place there,
// in the counts or in a player's rank.
TEST_F(Lobby, RanksOnlyThePlayersBestFirst) {
    const History history = makeHistory();
    const int cid = logIn("c", "Cid");
    const rapidjson::Document board = ask("/statistic.php", {{"scores_count", "20"}, {"scores_skip", "0"}});
    EXPECT_EQ(boardOf(board), (std::vector<std::string>{"1 Ann 1020", "2 Cid 1000", "3 Bob 990"}));
    EXPECT_EQ(board["player_count"].GetInt(), 3);
    EXPECT_EQ(board["online_count"].GetInt(), 3);

    const rapidjson::Document page = ask("/statistic.php", {{"scores_count", "5"}, {"scores_skip", "2"}});
    EXPECT_EQ(boardOf(page), (std::vector<std::string>{"3 Bob 990"}));
    const struct {
        int id;
        const char* rank;
    } own[] = {{history.ann, "1"}, {cid, "2"}, {history.bob, "3"}};
    for (const auto& [id, rank] : own) {
        const rapidjson::Document reply =
            ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", std::to_string(id)}});
        EXPECT_STREQ(reply["rank"].GetString(), rank) << id;
    }
}

// The file of an older server, which ranked a computer rival above its one player.
TEST_F(ServerTest, LeavesTheRivalsOfAnOlderServerOffTheBoard) {
    ASSERT_NO_FATAL_FAILURE(writeOlderServerFile());
    startServer();

    const rapidjson::Document board = ask("/statistic.php", {{"scores_count", "20"}, {"scores_skip", "0"}});
    EXPECT_EQ(boardOf(board), (std::vector<std::string>{"1 Olga 1234"}));
    EXPECT_EQ(board["player_count"].GetInt(), 1);
    const rapidjson::Document olga =
        ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", "500"}});
    EXPECT_STREQ(olga["rank"].GetString(), "1");
    EXPECT_STREQ(
        ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", "1"}})["result"].GetString(),
        "error");
}

TEST_F(Lobby, PairsTwoSearchersAndRepeatsTheirGame) {
    const int ann = logIn("a");
    const int bob = logIn("b");
    const int cid = logIn("c");

    const rapidjson::Document alone = search(ann, "wait");
    EXPECT_STREQ(alone["result"].GetString(), "ok");
    EXPECT_FALSE(alone.HasMember("opponent"));
    EXPECT_FALSE(alone.HasMember("opponent_state"));
    EXPECT_FALSE(search(cid, "wait", "100").HasMember("opponent")) << "another bet is another queue";

    const rapidjson::Document matched = search(bob, "wait");
    const int game = matched["game_id"].GetInt();
    EXPECT_GT(game, 0);
    EXPECT_STREQ(matched["opponent"]["id"].GetString(), std::to_string(ann).c_str());
    EXPECT_TRUE(matched["opponent"]["score"].IsString());
    EXPECT_STREQ(matched["opponent_state"].GetString(), "wait");

    EXPECT_EQ(search(ann, "wait")["game_id"].GetInt(), game);
    EXPECT_STREQ(search(ann, "ready")["opponent_state"].GetString(), "wait");
    const rapidjson::Document ready = search(bob, "ready");
    EXPECT_EQ(ready["game_id"].GetInt(), game);
    EXPECT_STREQ(ready["opponent_state"].GetString(), "ready");
    EXPECT_EQ(search(ann, "ready")["game_id"].GetInt(), game);
}

TEST_F(Lobby, AnswersAPlayerWhosePartnerLeftAsUnmatched) {
    const int ann = logIn("a");
    const int bob = logIn("b");
    search(ann, "wait");
    ASSERT_TRUE(search(bob, "wait").HasMember("opponent"));
    EXPECT_FALSE(search(ann, "break").HasMember("opponent"));
    const rapidjson::Document left = search(bob, "ready");
    EXPECT_FALSE(left.HasMember("opponent"));
    EXPECT_FALSE(left.HasMember("opponent_state"));
    EXPECT_EQ(left["game_id"].GetInt(), 0);
}

TEST_F(Lobby, ForgetsASearchAndAPairingWhoseSideStoppedAsking) {
    const int ann = logIn("a");
    const int bob = logIn("b");
    const int cid = logIn("c");
    search(ann, "wait");
    std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    EXPECT_FALSE(search(bob, "wait").HasMember("opponent")) << "Ann's search has expired";

    ASSERT_TRUE(search(cid, "wait").HasMember("opponent"));
    std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    EXPECT_FALSE(search(cid, "ready").HasMember("opponent")) << "Bob has not asked since they were paired";
}

TEST_F(Lobby, TellsEachSideTheOthersLoadingAndAllWhenHeIsGone) {
    const int ann = logIn("a");
    const int bob = logIn("b");
    const std::string game = std::to_string(startDuel(ann, bob));
    const auto report = [&](int id, const char* percent) {
        return ask("/loadingreport.php", {{"id", std::to_string(id)}, {"game_id", game}, {"loading_percent", percent}});
    };
    EXPECT_EQ(report(ann, "40")["opponent_loading_percent"].GetInt(), 0);
    EXPECT_EQ(report(bob, "101")["opponent_loading_percent"].GetInt(), 40);
    EXPECT_EQ(report(ann, "101")["opponent_loading_percent"].GetInt(), 101);
    EXPECT_STREQ(report(logIn("c"), "50")["result"].GetString(), "error") << "not his game";

    ask("/gamefinish.php", {{"id", std::to_string(bob)}, {"game_id", game}, {"action", "break"}});
    EXPECT_EQ(report(ann, "20")["opponent_loading_percent"].GetInt(), 101);
}

TEST_F(Lobby, ServesBotScriptsOfThreeStrengths) {
    std::set<std::string> scripts;
    for (int i = 0; i < 3; ++i) {
        const HttpReply reply = post("/file.php", {{"dir", "bots"}});
        ASSERT_EQ(reply.status, 200);
        const rapidjson::Document script = parse(reply.body);
        ASSERT_TRUE(script["actions"].IsArray());
        double previous = 0;
        for (const auto& action : script["actions"].GetArray()) {
            EXPECT_TRUE(action["action"].IsString());
            EXPECT_GE(action["time"].GetDouble(), previous);
            previous = action["time"].GetDouble();
        }
        scripts.insert(reply.body);
    }
    EXPECT_EQ(scripts.size(), 3u);
    // The easiest rival, met in a player's first duels, builds four towers and makes one upgrade; the others do more.
    const struct {
        const char* name;
        unsigned fewest;
    } strengths[] = {{"bot_easy", 5}, {"bot_medium", 6}, {"bot_hard", 6}};
    for (const auto& [name, fewest] : strengths) {
        const HttpReply reply = post("/file.php", {{"dir", "bots"}, {"name", name}});
        ASSERT_EQ(reply.status, 200) << name;
        const rapidjson::Document script = parse(reply.body);
        ASSERT_TRUE(script["actions"].IsArray()) << name;
        EXPECT_GE(script["actions"].Size(), fewest) << name;
    }
    for (const char* name : {"../../etc/passwd", "bot_none", "/etc/passwd"}) {
        EXPECT_STREQ(ask("/file.php", {{"dir", "bots"}, {"name", name}})["result"].GetString(), "error") << name;
    }
    EXPECT_STREQ(ask("/file.php", {{"dir", "../data"}})["result"].GetString(), "error");
}
