#include "ServerFixture.h"

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

class TournamentTest : public ServerTest {
protected:
    int registerPlayer() { return ask("/login.php", {{"id", ""}})["id"].GetInt(); }
};

TEST_F(TournamentTest, RegistersOnceAndLogsInAgainToTheSameGroup) {
    startServer();
    const rapidjson::Document first = ask("/login.php", {{"id", ""}});
    const int id = first["id"].GetInt();
    EXPECT_TRUE(first["name"].IsString());
    const rapidjson::Document again = ask("/login.php", {{"id", std::to_string(id)}});
    EXPECT_EQ(again["id"].GetInt(), id);
    EXPECT_EQ(again["data"].Size(), first["data"].Size());
    EXPECT_GE(first["data"].Size(), 10u) << "filled with computer rivals";

    const rapidjson::Document group = ask("/info.php", {{"id", std::to_string(id)}});
    for (const auto& row : group["data"].GetArray()) {
        EXPECT_TRUE(row["id"].IsInt());
        EXPECT_TRUE(row["place"].IsInt());
        EXPECT_TRUE(row["record"].IsString());
        EXPECT_TRUE(row["progress"].IsString());
        EXPECT_TRUE(std::string_view(row["img_path"].GetString()).starts_with("http://"));
        EXPECT_EQ(httpGet(row["img_path"].GetString()).status, 200) << row["img_path"].GetString();
    }
    EXPECT_STREQ(ask("/login.php", {{"id", "not-a-number"}})["result"].GetString(), "error");
    EXPECT_NE(ask("/login.php", {{"id", "99999"}})["id"].GetInt(), 99999) << "an unknown id is registered anew";
}

TEST_F(TournamentTest, SortsByRecordLongestFirstAndShowsAtMostFiftyOneOnTop) {
    startServer();
    std::vector<int> players;
    for (int i = 0; i < 60; ++i) {
        players.push_back(registerPlayer());
        ask("/profile.php", {{"id", std::to_string(players.back())}, {"record", std::to_string(500 + i)}});
    }
    const int slow = registerPlayer();
    ask("/profile.php", {{"id", std::to_string(slow)}, {"record", "1.5"}});
    ask("/profile.php", {{"id", std::to_string(slow)}, {"record", "0.5"}}); // a worse run keeps the best

    const rapidjson::Document top = ask("/rating.php", {{"id", std::to_string(slow)}, {"type", "0"}});
    const auto& rows = top["data"];
    ASSERT_EQ(rows.Size(), 51u);
    EXPECT_STREQ(rows[0]["record"].GetString(), "559.000");
    for (rapidjson::SizeType i = 1; i < 50; ++i) {
        EXPECT_GE(std::stod(rows[i - 1]["record"].GetString()), std::stod(rows[i]["record"].GetString()));
        EXPECT_EQ(rows[i]["place"].GetInt(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(rows[50]["id"].GetInt(), slow);
    EXPECT_STREQ(rows[50]["record"].GetString(), "1.500");
    EXPECT_GT(rows[50]["place"].GetInt(), 60);

    const rapidjson::Document group = ask("/info.php", {{"id", std::to_string(players[0])}});
    double previous = 1e9;
    for (const auto& row : group["data"].GetArray()) {
        EXPECT_LE(std::stod(row["record"].GetString()), previous);
        previous = std::stod(row["record"].GetString());
    }
}

// The rivals of a group race against its players in each round, but the best of all rounds are runs that players
// made: no rival's fixed best stands above them there, and a player who has not run yet, the asker too, has no row
// of 0 as if he had.
TEST_F(TournamentTest, ShowsOnlyThePlayersRunsOnTop) {
    startServer();
    const int ann = registerPlayer();
    const int bob = registerPlayer();
    const int cid = registerPlayer();
    ask("/profile.php", {{"id", std::to_string(ann)}, {"record", "95.25"}});
    ask("/profile.php", {{"id", std::to_string(bob)}, {"record", "120.5"}});
    ASSERT_GT(ask("/info.php", {{"id", std::to_string(cid)}})["data"].Size(), 3u) << "rivals share the group";

    const auto listed = [&](int asker) {
        const rapidjson::Document top = ask("/rating.php", {{"id", std::to_string(asker)}, {"type", "0"}});
        std::vector<std::string> rows;
        for (const auto& row : top["data"].GetArray()) {
            rows.push_back(std::to_string(row["place"].GetInt()) + " " + std::to_string(row["id"].GetInt()) + " " +
                           row["record"].GetString());
        }
        return rows;
    };
    const auto line = [](int place, int id, const char* record) {
        return std::to_string(place) + " " + std::to_string(id) + " " + record;
    };
    EXPECT_EQ(listed(cid), (std::vector<std::string>{line(1, bob, "120.500"), line(2, ann, "95.250")}));
    ask("/profile.php", {{"id", std::to_string(cid)}, {"record", "101"}});
    EXPECT_EQ(listed(cid),
              (std::vector<std::string>{line(1, bob, "120.500"), line(2, cid, "101.000"), line(3, ann, "95.250")}));

    // Past the first fifty, the asker's own row follows them only once he has a time.
    for (int i = 0; i < 50; ++i) {
        ask("/profile.php", {{"id", std::to_string(registerPlayer())}, {"record", std::to_string(200 + i)}});
    }
    const int dan = registerPlayer();
    EXPECT_EQ(listed(dan).size(), 50u);
    ask("/profile.php", {{"id", std::to_string(dan)}, {"record", "7"}});
    EXPECT_EQ(listed(dan).back(), line(54, dan, "7.000"));
}

TEST_F(TournamentTest, ListsFriendsBySocialId) {
    startServer();
    const int ann = registerPlayer();
    const int bob = registerPlayer();
    ask("/profile.php", {{"id", std::to_string(bob)},
                         {"facebook_id", "u7"},
                         {"name", "Bob"},
                         {"img_path", "http://example.org/b.png?a=1&b=2"}});
    const rapidjson::Document friends =
        ask("/rating.php", {{"id", std::to_string(ann)}, {"type", "1"}, {"arr_id", "rival-0,u7,nobody"}});
    ASSERT_EQ(friends["data"].Size(), 3u);
    bool sawBob = false;
    for (const auto& row : friends["data"].GetArray()) {
        if (row["id"].GetInt() == bob) {
            sawBob = true;
            EXPECT_STREQ(row["img_path"].GetString(), "http://example.org/b.png?a=1&b=2");
        }
    }
    EXPECT_TRUE(sawBob);
    const rapidjson::Document refused[] = {
        ask("/rating.php", {{"id", std::to_string(ann)}, {"type", "1"}, {"arr_id", "a'b,c"}}),
        ask("/profile.php", {{"id", std::to_string(bob)}, {"img_path", "file:///etc/passwd"}})};
    for (const rapidjson::Document& reply : refused) {
        EXPECT_STREQ(reply["result"].GetString(), "error");
    }
    EXPECT_STREQ(
        ask("/rating.php", {{"id", std::to_string(bob)}, {"type", "1"}, {"arr_id", "u7"}})["data"][0]["img_path"]
            .GetString(),
        "http://example.org/b.png?a=1&b=2")
        << "a refused profile changes nothing";
}

TEST_F(TournamentTest, ShowsAtMostFiftyOneFriendsWithTheAskerAmongThem) {
    startServer();
    const int own = registerPlayer();
    std::string socialIds;
    for (int i = 0; i < 55; ++i) {
        const std::string id = std::to_string(registerPlayer());
        ask("/profile.php", {{"id", id}, {"facebook_id", "f" + id}, {"record", std::to_string(10 + i)}});
        socialIds += (socialIds.empty() ? "f" : ",f") + id;
    }
    const rapidjson::Document friends =
        ask("/rating.php", {{"id", std::to_string(own)}, {"type", "1"}, {"arr_id", socialIds}});
    const auto& rows = friends["data"];
    ASSERT_EQ(rows.Size(), 51u);
    EXPECT_STREQ(rows[0]["record"].GetString(), "64.000");
    EXPECT_EQ(rows[50]["id"].GetInt(), own) << "the asker, last, with his real place";
    EXPECT_EQ(rows[50]["place"].GetInt(), 56);
}

TEST_F(TournamentTest, ShowsTheSameRivalRecordsAtEveryLookOfARound) {
    startServer({"--period", "60"});
    const std::string id = std::to_string(registerPlayer());
    const auto rivalRecords = [&] {
        std::map<int, std::string> records;
        const rapidjson::Document group = ask("/info.php", {{"id", id}});
        for (const auto& row : group["data"].GetArray()) {
            if (std::string_view(row["facebook_id"].GetString()).starts_with("rival-")) {
                records[row["id"].GetInt()] = row["record"].GetString();
            }
        }
        return records;
    };
    const std::map<int, std::string> first = rivalRecords();
    ASSERT_FALSE(first.empty());
    for (const auto& [rival, record] : first) {
        // From the start of the round, as long as a game of a few waves lasts at the least.
        EXPECT_GE(std::stod(record), 60) << "rival " << rival;
    }
    // A fortieth of the round later.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(rivalRecords(), first);
}

TEST_F(TournamentTest, ReportsTheEndOfAPeriodOnceAndKeepsTheRecords) {
    startServer({"--period", "2"});
    const int id = registerPlayer();
    ask("/profile.php", {{"id", std::to_string(id)}, {"record", "9999"}});
    const rapidjson::Document running = ask("/game.php", {{"id", std::to_string(id)}, {"type", "1"}});
    EXPECT_EQ(running["code"].GetInt(), 1);
    EXPECT_GT(running["lost"].GetDouble(), 0);
    EXPECT_LE(running["lost"].GetDouble(), 2);

    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    const rapidjson::Document ended = ask("/game.php", {{"id", std::to_string(id)}});
    EXPECT_EQ(ended["code"].GetInt(), 0);
    EXPECT_EQ(ended["place"].GetInt(), 1);
    EXPECT_EQ(ended["id"].GetInt(), id);
    EXPECT_EQ(ask("/game.php", {{"id", std::to_string(id)}, {"type", "1"}})["code"].GetInt(), 1);

    const rapidjson::Document top = ask("/rating.php", {{"id", std::to_string(id)}, {"type", "0"}});
    EXPECT_EQ(top["data"][0]["id"].GetInt(), id) << "the record outlives its period";
}

using SocialGraph = ServerTest;

TEST_F(SocialGraph, KnowsATokenAsOnePersonAndRefusesABadOne) {
    startServer();
    const std::string me = _server->address() + "/v2.11/me?fields=id,name,picture&access_token=";
    const rapidjson::Document ann = parse(httpGet(me + "0123456789abcdef").body);
    EXPECT_TRUE(ann["id"].IsString());
    EXPECT_TRUE(std::string_view(ann["picture"]["data"]["url"].GetString()).starts_with("http://"));
    EXPECT_STREQ(parse(httpGet(me + "0123456789abcdef").body)["id"].GetString(), ann["id"].GetString());
    parse(httpGet(me + "fedcba9876543210").body);

    const rapidjson::Document friends =
        parse(httpGet(_server->address() +
                      "/v2.11/me?fields=friends%7Bid,name,picture%7Burl%7D%7D&access_token=0123456789abcdef")
                  .body);
    const auto& list = friends["friends"]["data"];
    ASSERT_GE(list.Size(), 2u);
    for (const auto& person : list.GetArray()) {
        EXPECT_STRNE(person["id"].GetString(), ann["id"].GetString());
    }
    for (const char* token : {"", "short", "has%20space0000", "x%27%3B--0000"}) {
        const rapidjson::Document error = parse(httpGet(me + token).body);
        EXPECT_EQ(error["error"]["code"].GetInt(), 190) << token;
    }
}

TEST_F(TournamentTest, LetsNobodyActForAnotherPlayerWithoutHisKey) {
    startServer();
    const int ann = registerPlayer();
    ask("/profile.php", {{"id", std::to_string(ann)}, {"record", "120"}, {"name", "Ann"}});
    const int eve = registerPlayer();
    const std::string id = std::to_string(ann);
    // Everyone knows Ann's id: the lists show it. Eve tries it again and again, with no key, her own and a guess, on
    // every path that acts for a tournament player.
    answersDuring([&] {
        for (int round = 0; round < 10; ++round) {
            for (const std::string& key : {std::string(), tournamentKeyOf(eve), std::string(32, '0')}) {
                const struct {
                    const char* path;
                    Fields fields;
                } requests[] = {
                    {"/login.php", {{"id", id}}},
                    {"/info.php", {{"id", id}}},
                    {"/game.php", {{"id", id}, {"type", "1"}}},
                    {"/profile.php",
                     {{"id", id}, {"record", "9999"}, {"name", "Eve"}, {"img_path", "http://eve.example/x"}}},
                };
                for (auto [path, fields] : requests) {
                    fields.emplace_back("key", key);
                    expectRefused(path, fields, "key");
                }
            }
        }
    });

    // Ann's row is as it was, once, in the file and after a restart.
    const auto expectAnnAsShe = [&] {
        const rapidjson::Document top = ask("/rating.php", {{"id", id}, {"type", "0"}});
        int seen = 0;
        for (const auto& row : top["data"].GetArray()) {
            if (row["id"].GetInt() == ann) {
                ++seen;
                EXPECT_STREQ(row["record"].GetString(), "120.000");
                EXPECT_STREQ(row["name"].GetString(), "Ann");
                EXPECT_STRNE(row["img_path"].GetString(), "http://eve.example/x");
            }
        }
        EXPECT_EQ(seen, 1);
    };
    expectDatabaseWhole();
    expectAnnAsShe();
    restartServer();
    expectAnnAsShe();
    EXPECT_EQ(ask("/login.php", {{"id", id}})["id"].GetInt(), ann) << "with her own key";
}
