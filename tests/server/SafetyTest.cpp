#include "ServerFixture.h"

#include <sys/wait.h>

#include <atomic>
#include <random>
#include <thread>

TEST_F(ServerTest, KeepsPlayersAndRecordsThroughAKill) {
    startServer();
    const int ann = logIn("a", "Ann");
    const int bob = logIn("b", "Bob");
    const std::string game = std::to_string(startDuel(ann, bob));
    ask("/gamefinish.php", {{"id", std::to_string(ann)}, {"game_id", game}, {"state", "win"}});
    const int tournamentId = ask("/login.php", {{"id", ""}})["id"].GetInt();
    ask("/profile.php", {{"id", std::to_string(tournamentId)}, {"record", "77.5"}});

    EXPECT_TRUE(WIFSIGNALED(stopServer(SIGKILL)));
    startServer();
    EXPECT_EQ(logIn("a", "Ann"), ann);
    const rapidjson::Document own =
        ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", std::to_string(ann)}});
    EXPECT_STREQ(own["win_count"].GetString(), "1");
    const rapidjson::Document top = ask("/rating.php", {{"id", std::to_string(tournamentId)}, {"type", "0"}});
    bool found = false;
    for (const auto& row : top["data"].GetArray()) {
        found |= row["id"].GetInt() == tournamentId && std::string_view(row["record"].GetString()) == "77.500";
    }
    EXPECT_TRUE(found);
}

TEST_F(ServerTest, RefusesMalformedRequestsAndChangesNothing) {
    startServer();
    const int ann = logIn("a", "Ann");
    const struct {
        const char* path;
        std::string body;
        long status;
    } cases[] = {
        {"/login.php", "client_id=x&client_id=y", 200},
        {"/login.php", "client_id=%zz", 200},
        {"/login.php", "client_id=a%00b", 200},
        {"/login.php", "client_id=", 200},
        {"/statistic.php", "scores_count=ten&scores_skip=0", 200},
        {"/statistic.php", "scores_count=99999999999999999999&scores_skip=0", 200},
        {"/findopponent.php", "id=1&bet=50&state=maybe", 200},
        {"/findopponent.php", "id=-5&bet=50&state=wait", 200},
        {"/gamefinish.php", "id=1&game_id=1", 200},
        {"/gamefinish.php", "id=1&game_id=1&state=win&action=wait", 200},
        {"/gamefinish.php", "id=1&game_id=1&action=dance", 200},
        {"/rating.php", "id=1&type=7", 200},
        {"/nowhere.php", "id=1", 404},
        {"/../etc/passwd", "", 404},
        {"/avatar/../../server.sqlite", "", 404},
    };
    // A known path answers 200 all the same, as the game drops a repeating request at any other status.
    for (const auto& [path, body, status] : cases) {
        const HttpReply reply = httpPost(_server->address() + path, body);
        EXPECT_EQ(reply.status, status) << path << " " << body.substr(0, 60);
        EXPECT_NE(reply.body.find("\"result\":\"error\""), std::string::npos) << path << " " << body.substr(0, 60);
    }
    EXPECT_EQ(httpPost(_server->address() + "/login.php", std::string(300 * 1024, 'a')).status, 413);
    EXPECT_EQ(httpGet(_server->address() + "/login.php?client_id=a").status, 405);

    // Text that would change a query is only ever a name.
    const int robert = logIn("x'); DROP TABLE players; --", "Robert'); DROP TABLE players; --");
    EXPECT_GT(robert, ann);
    EXPECT_EQ(logIn("a", "Ann"), ann);
    const rapidjson::Document own =
        ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", std::to_string(robert)}});
    EXPECT_STREQ(own["nickname"].GetString(), "Robert'); DROP TABLE pla");
}

TEST_F(ServerTest, AnswersEveryPathRightWhenAskedFromManyConnectionsAtOnce) {
    startServer();
    std::vector<std::thread> players;
    std::atomic<int> failures = 0;
    for (int i = 0; i < 8; ++i) {
        players.emplace_back([&, i] {
            const std::string id = std::to_string(ask("/login.php", {{"id", ""}})["id"].GetInt());
            const std::string graph =
                _server->address() + "/v2.11/me?fields=id,name,picture&access_token=token000" + std::to_string(i);
            for (int k = 0; k < 40; ++k) {
                const HttpReply replies[] = {
                    post("/profile.php", {{"id", id}, {"record", std::to_string(k)}, {"name", "P"}}),
                    post("/info.php", {{"id", id}}), httpGet(graph), post("/game.php", {{"id", id}, {"type", "1"}}),
                    post("/login.php", {{"client_id", "c" + std::to_string(i)}, {"nickname", "N"}})};
                for (const HttpReply& reply : replies) {
                    failures += reply.status != 200 || !parse(reply.body).IsObject() ||
                                reply.body.find("\"error\"") != std::string::npos;
                }
            }
        });
    }
    for (std::thread& player : players) {
        player.join();
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(ServerTest, SurvivesGarbage) {
    startServer();
    std::mt19937 chance(7);
    const char* paths[] = {"/login.php",         "/statistic.php",  "/findopponent.php", "/synchronize.php",
                           "/loadingreport.php", "/gamefinish.php", "/file.php",         "/profile.php",
                           "/info.php",          "/rating.php",     "/game.php"};
    const char* words[] = {"id",  "game_id", "state",    "action",      "game_data", "client_id",  "nickname",
                           "bet", "type",    "record",   "arr_id",      "=",         "&",          "%",
                           "%FF", "-1",      "0",        "1",           "101",       "9999999999", "{",
                           "}",   "\"",      "[",        "wait",        "ready",     "break",      "restart",
                           "win", "bots",    "\xC3\x28", "\xF0\x9F\x98"};
    for (int i = 0; i < 600; ++i) {
        std::string body;
        const int length = static_cast<int>(chance() % 24);
        for (int k = 0; k < length; ++k) {
            body += chance() % 5 == 0 ? std::string(1, static_cast<char>(chance() % 256))
                                      : words[chance() % std::size(words)];
        }
        const HttpReply reply = httpPost(_server->address() + paths[chance() % std::size(paths)], body);
        ASSERT_NE(reply.status, 0) << "the server stopped answering after: " << body;
        ASSERT_NE(reply.status, 500) << body;
        if (reply.status == 200 && !reply.body.starts_with("{\"actions\"")) {
            ASSERT_TRUE(parse(reply.body).IsObject()) << reply.body;
        }
    }
    EXPECT_GT(logIn("still-here"), 0);
    EXPECT_EQ(stopServer(SIGTERM), 0) << "a clean exit";
}
