#include "ServerFixture.h"

#include <sys/wait.h>

#include <atomic>
#include <random>
#include <thread>

TEST_F(ServerTest, KeepsPlayersAndRecordsThroughAKill) {
    startServer();
    const History history = makeHistory();
    EXPECT_TRUE(WIFSIGNALED(stopServer(SIGKILL)));
    startServer();
    expectHistory(history);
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

TEST_F(ServerTest, RefusesSnapshotsNestedDeeperThanAnyBoardAndStaysUp) {
    startServer();
    const History history = makeHistory();
    const std::string carl = std::to_string(logIn("c", "Carl"));
    const std::string game = std::to_string(startDuel(std::stoi(carl), logIn("d", "Dora")));
    // Brackets need no escape in a form: the body stays within the size allowed.
    const auto sync = [&](const std::string& data) {
        return httpPost(_server->address() + "/synchronize.php",
                        "id=" + carl + "&game_id=" + game + "&game_data=" + data);
    };
    const std::string deep = std::string(800, '[') + std::string(800, ']');
    const std::string refused[] = {
        std::string(160'000, '['),
        "{\"id\":1,\"creeps\":" + deep + "}",
        "{\"id\":1,\"towers\":[[[[[[[[{}]]]]]]]]}",
    };
    expectPromptAnswersDuring([&] {
        for (int round = 0; round < 3; ++round) {
            for (const std::string& text : refused) {
                const HttpReply reply = sync(text);
                EXPECT_EQ(reply.status, 200) << text.substr(0, 40);
                EXPECT_NE(reply.body.find("\"result\":\"error\""), std::string::npos) << text.substr(0, 40);
            }
        }
    });
    const std::string board =
        R"({"id":1,"sessionid":0,"health":20,"state":0,"score":5,"gears":100,"creeps":[{"name":"creep_raider","id":4,)"
        R"("health":41.5,"rate":1,"rst":0,"routeindex":0,"routesegment":2,"routesegmentpersent":0.5}],"towers":[{"id":3,)"
        R"("name":"tower_gunman","pos":"415x455","level":1}],"heroes":[{"id":7,"name":"hero_knight","pos":"10x20",)"
        R"("state":2,"health":90,"level":1,"skills":"3,5"}],"bonusitems":[],"activeskills":[]})";
    EXPECT_NE(sync(board).body.find("\"result\":\"ok\""), std::string::npos);
    expectHistoryThroughARestart(history);
}
