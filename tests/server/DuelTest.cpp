#include "ServerFixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <numeric>
#include <optional>
#include <string>
#include <thread>

namespace {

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
    rapidjson::Document finish(int id, const Fields& more) {
        Fields fields{{"id", std::to_string(id)}, {"game_id", _game}};
        fields.insert(fields.end(), more.begin(), more.end());
        return ask("/gamefinish.php", fields);
    }
    // The play goes on a moment, and then Bob's lives run out.
    void annWinsThePlay(int session = 0) {
        syncJson(_ann, snapshot(0, session));
        syncJson(_bob, snapshot(0, session));
        syncJson(_bob, snapshot(1, session, 2, 0));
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

    // Bob waits; Ann's snapshot reaches him while he does. Held to its end, his answer would come some 45 ms after
    // Ann's snapshot; handed over at once, it comes as soon as the loopback carries it, so the bound leaves a busy
    // machine most of the hold.
    using Clock = std::chrono::steady_clock;
    auto waiting = std::async(std::launch::async, [this] {
        HttpReply reply = sync(_bob);
        return std::pair{std::move(reply), Clock::now()};
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const Clock::time_point posted = Clock::now();
    syncJson(_ann, snapshot(0, 0));
    const auto [handed, at] = waiting.get();
    EXPECT_EQ(handedId(parse(handed.body)), 0);
    EXPECT_LT(at - posted, std::chrono::milliseconds(40)) << "it should not have waited out its hold";
}

TEST_F(Duel, AnswersOthersWhileRequestsAreHeld) {
    using Clock = std::chrono::steady_clock;
    struct Answered {
        HttpReply reply;
        Clock::time_point at;
    };
    std::vector<std::future<Answered>> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(std::async(std::launch::async, [this, i] {
            HttpReply reply = sync(i % 2 ? _ann : _bob);
            return Answered{std::move(reply), Clock::now()};
        }));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const HttpReply other = post("/statistic.php", {{"scores_count", "5"}, {"scores_skip", "0"}});
    const Clock::time_point otherAt = Clock::now();
    EXPECT_EQ(other.status, 200);
    // Asked after them, it is answered before any of them has waited out its hold: by order, not by a time that a
    // busy machine could pass.
    for (auto& answered : held) {
        const Answered answer = answered.get();
        EXPECT_EQ(answer.reply.status, 200);
        EXPECT_LT(otherAt, answer.at) << "a held request was answered before the one asked meanwhile";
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

// The loser's game reports his loss at once, and his board's last snapshot, with the lives it ended on, comes after:
// the outcome goes to the winner beside that snapshot, so that his side can tell how the duel was won. A report that
// tells the lives itself is not waited on, and a slow loser's snapshot then comes too late to matter; one that does
// not waits a moment for the snapshot, and a loser who sends none is not waited for long. Lives told with a claim of
// the win tell nothing: a side speaks only for its own end.
TEST_F(Duel, HandsTheLosersLastSnapshotOverBesideTheOutcome) {
    const struct {
        const char* name;
        bool isLastSent;
        bool areLivesReported;
    } cases[] = {
        {"last snapshot sent", true, false}, {"none sent", false, false}, {"lives told with the report", false, true}};
    for (const auto& [name, isLastSent, areLivesReported] : cases) {
        SCOPED_TRACE(name);
        _game = std::to_string(startDuel(_ann, _bob));
        syncJson(_ann, snapshot(0, 0));
        syncJson(_bob, snapshot(0, 0, 0, 3));
        EXPECT_EQ(handedId(syncJson(_ann, snapshot(1, 0))), 0);
        syncJson(_bob, snapshot(1, 0, 0, 1));
        if (areLivesReported) {
            EXPECT_FALSE(finish(_ann, {{"state", "win"}, {"health", "0"}}).HasMember("state"));
            EXPECT_FALSE(syncJson(_bob, snapshot(2, 0, 0, 1)).HasMember("outcome")) << "Ann's claim is hers alone";
            EXPECT_STREQ(finish(_bob, {{"state", "lose"}, {"health", "0"}})["state"].GetString(), "lose");
        } else {
            EXPECT_STREQ(finish(_bob, {{"state", "lose"}})["state"].GetString(), "lose");
            EXPECT_FALSE(syncJson(_ann, snapshot(2, 0)).HasMember("outcome")) << "held for Bob's last snapshot";
            EXPECT_FALSE(syncJson(_bob, snapshot(2, 0, 0, 1)).HasMember("outcome"))
                << "which his game sends only while it asks";
            if (isLastSent) {
                syncJson(_bob, snapshot(3, 0, 2, 0));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1600));
            }
        }
        const rapidjson::Document reply = syncJson(_ann, snapshot(3, 0));
        ASSERT_TRUE(reply.HasMember("outcome"));
        EXPECT_STREQ(reply["outcome"].GetString(), "win");
        const rapidjson::Document last = parse(reply["game_data"].GetString());
        ASSERT_EQ(last.HasMember("health"), isLastSent || areLivesReported);
        if (last.HasMember("health")) {
            EXPECT_EQ(last["health"].GetInt(), 0) << "not the lives of the snapshot before his end";
            EXPECT_GE(last["id"].GetInt(), 1);
        }
        if (isLastSent) {
            EXPECT_EQ(last["id"].GetInt(), 3);
            // Nothing after it is the winner's business.
            syncJson(_bob, snapshot(4, 0, 2, 0));
            EXPECT_EQ(handedId(syncJson(_ann, snapshot(4, 0))), 3);
        }
    }
}

// A winner whose game has not asked for a while has several of the loser's snapshots waiting: the outcome goes beside
// the newest, which tells how the play ended, whether his report or his lives decided it.
TEST_F(Duel, HandsTheNewestOfTheWaitingSnapshotsBesideTheOutcome) {
    for (const bool isReported : {true, false}) {
        SCOPED_TRACE(isReported ? "decided by his report" : "decided by his lives");
        _game = std::to_string(startDuel(_ann, _bob));
        syncJson(_ann, snapshot(0, 0));
        syncJson(_bob, snapshot(0, 0));
        EXPECT_EQ(handedId(syncJson(_ann, snapshot(1, 0))), 0);
        syncJson(_bob, snapshot(1, 0, 0, 12));
        syncJson(_bob, snapshot(2, 0, 0, 5));
        if (isReported) {
            finish(_bob, {{"state", "lose"}});
            syncJson(_bob, snapshot(3, 0, 2, 0));
        } else {
            syncJson(_bob, snapshot(3, 0, 0, 0));
        }
        const rapidjson::Document reply = syncJson(_ann, snapshot(2, 0));
        ASSERT_TRUE(reply.HasMember("outcome"));
        EXPECT_STREQ(reply["outcome"].GetString(), "win");
        const rapidjson::Document last = parse(reply["game_data"].GetString());
        EXPECT_EQ(last["id"].GetInt(), 3);
        EXPECT_EQ(last["health"].GetInt(), 0);
    }
}

// The game keeps two requests going, and their answers may come back in either order: every answer of a decided play
// tells how it ended, the one that comes with no new snapshot too, so that the first to arrive shows the lives at 0.
TEST_F(Duel, TellsTheLosersEndInEveryAnswerOnceDecided) {
    _game = std::to_string(startDuel(_ann, _bob));
    syncJson(_ann, snapshot(0, 0));
    syncJson(_bob, snapshot(0, 0));
    syncJson(_ann, snapshot(1, 0));
    syncJson(_bob, snapshot(1, 0, 0, 12));
    finish(_bob, {{"state", "lose"}});
    syncJson(_bob, snapshot(2, 0, 2, 0));
    for (const int request : {1, 2}) {
        SCOPED_TRACE(request);
        const rapidjson::Document reply = syncJson(_ann, snapshot(2, 0));
        ASSERT_TRUE(reply.HasMember("outcome"));
        EXPECT_STREQ(reply["outcome"].GetString(), "win");
        const rapidjson::Document last = parse(reply["game_data"].GetString());
        EXPECT_EQ(last["id"].GetInt(), 2);
        ASSERT_TRUE(last.HasMember("health"));
        EXPECT_EQ(last["health"].GetInt(), 0);
    }
}

TEST_F(Duel, AnswersAnActionWithTheOpponentsAndRestartsWhenBothAsk) {
    annWinsThePlay();
    finish(_ann, {{"state", "win"}});
    const rapidjson::Document waiting = finish(_ann, {{"action", "wait"}});
    EXPECT_STREQ(waiting["opponent_action"].GetString(), "wait");
    EXPECT_STREQ(waiting["state"].GetString(), "win") << "the play is decided";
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

// Both ask for a rematch, and a request that Bob's game sent after the play before comes in late, slowed on its way:
// while the next play goes on, or once Bob has chosen after it. When that play ends, Ann hears what Bob has chosen
// after it, not the old request, and her own request begins no play that Bob never asked for.
TEST_F(Duel, TakesAChoiceAsOfThePlayThatItWasMadeAfter) {
    const auto choose = [&](int id, const char* action, int play) {
        return finish(id, {{"action", action}, {"sessionid", std::to_string(play)}});
    };
    const auto loaded = [&](int id) {
        ask("/loadingreport.php", {{"id", std::to_string(id)}, {"game_id", _game}, {"loading_percent", "101"}});
    };
    // With no choice, Bob has not yet chosen when Ann asks, and the late request came during the play.
    const struct {
        const char* late;
        const char* chosen;
    } cases[] = {{"restart", nullptr}, {"wait", "restart"}, {"restart", "wait"}};
    annWinsThePlay(0);
    int play = 0;
    for (const auto& [late, chosen] : cases) {
        SCOPED_TRACE(std::string("a late ") + late + (chosen ? " after " + std::string(chosen) : " during the play"));
        choose(_bob, "restart", play);
        choose(_ann, "restart", play);
        loaded(_ann);
        loaded(_bob);
        const auto lateRequest = [&, before = play] {
            EXPECT_STREQ(choose(_bob, late, before)["opponent_action"].GetString(), "restart")
                << "its play was played again";
        };
        if (!chosen) {
            lateRequest();
        }
        annWinsThePlay(++play);
        if (chosen) {
            choose(_bob, chosen, play);
            lateRequest();
        }
        const std::string_view expected = chosen ? chosen : "wait";
        EXPECT_EQ(std::string(choose(_ann, "wait", play)["opponent_action"].GetString()), expected);
        if (expected == "wait") {
            EXPECT_STREQ(choose(_ann, "restart", play)["opponent_action"].GetString(), "wait") << "no play begins";
        }
    }
}

// Bob asks for a rematch, and Ann's game, hearing it, asks too and at once loads the next play: its report that it has
// loaded may overtake its ask on the way. Until the ask has come, Bob's loading is that of the play before, and told to
// Ann it would send her into a play that Bob never joins.
TEST_F(Duel, TellsASideThatLoadsBeforeItsAskHasComeThatNothingOfTheNextPlayIsLoaded) {
    const auto loaded = [&](int id) {
        const rapidjson::Document reply =
            ask("/loadingreport.php", {{"id", std::to_string(id)}, {"game_id", _game}, {"loading_percent", "101"}});
        return reply["opponent_loading_percent"].GetInt();
    };
    loaded(_ann);
    loaded(_bob);
    annWinsThePlay();
    finish(_ann, {{"state", "win"}});
    finish(_bob, {{"action", "restart"}, {"sessionid", "0"}});
    EXPECT_EQ(loaded(_ann), 0) << "ahead of her ask";
    EXPECT_STREQ(finish(_ann, {{"action", "restart"}, {"sessionid", "0"}})["opponent_action"].GetString(), "restart");
    EXPECT_EQ(loaded(_ann), 0) << "Bob loads the next play only now";
    EXPECT_EQ(loaded(_bob), 101);
    EXPECT_EQ(loaded(_ann), 101);
}

TEST_F(Duel, TellsThePlayerLeftBehindThatHisOpponentBrokeOff) {
    EXPECT_STREQ(finish(_ann, {{"action", "break"}})["opponent_action"].GetString(), "wait");
    EXPECT_STREQ(finish(_bob, {{"action", "restart"}})["opponent_action"].GetString(), "break");
}

// A side that sends nothing for a while during a play has gone, and the other wins. One that goes on asking, with the
// same snapshot or before its first, is playing on a slow machine: its game makes snapshots at the pace of its own
// time, which runs behind the clock there, and it was ruled gone from a live game.
TEST_F(Duel, GivesTheWinToTheSideLeftWhenTheOtherFallsSilent) {
    const auto syncIn = [&](const std::string& game, int id, const std::string& data) {
        return ask("/synchronize.php", {{"id", std::to_string(id)}, {"game_id", game}, {"game_data", data}});
    };
    struct Pair {
        const char* rivalDoes;
        // What the rival sends first, and then each time, if anything.
        std::string first;
        std::optional<std::string> again;
        int player = 0;
        int rival = 0;
        std::string game{};
        std::optional<std::string> heard{};
    };
    Pair pairs[] = {{"falls silent after a snapshot", snapshot(0, 0), std::nullopt},
                    {"asks with the same snapshot", snapshot(0, 0), snapshot(0, 0)},
                    {"asks before a first snapshot", "", ""}};
    for (Pair& pair : pairs) {
        pair.player = logIn(std::string("p-") + pair.rivalDoes);
        pair.rival = logIn(std::string("r-") + pair.rivalDoes);
        pair.game = std::to_string(startDuel(pair.player, pair.rival));
        syncIn(pair.game, pair.player, snapshot(0, 0));
        syncIn(pair.game, pair.rival, pair.first);
    }
    // Longer than a side may stay silent in a play.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    for (int id = 1; std::chrono::steady_clock::now() < until; ++id) {
        for (Pair& pair : pairs) {
            if (const rapidjson::Document reply = syncIn(pair.game, pair.player, snapshot(id, 0));
                reply.HasMember("outcome")) {
                pair.heard = reply["outcome"].GetString();
            }
            if (pair.again) {
                syncIn(pair.game, pair.rival, *pair.again);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (const Pair& pair : pairs) {
        EXPECT_EQ(pair.heard, pair.again ? std::nullopt : std::optional<std::string>("win")) << pair.rivalDoes;
    }
}

// A claim that the server cannot yet back, the other side still playing, is decided once that side has fallen silent:
// the answers to the claimant's choices that follow tell the verdict, so that his result can show the score as the
// ladder counted it. They tell none while the play is undecided.
TEST_F(Duel, TellsAVerdictReachedAfterTheClaimInTheAnswersToTheChoicesThatFollow) {
    const int annBefore = score(_ann);
    syncJson(_ann, snapshot(0, 0));
    syncJson(_bob, snapshot(0, 0));
    EXPECT_FALSE(finish(_ann, {{"state", "win"}}).HasMember("state")) << "Bob has only just played";
    EXPECT_FALSE(finish(_ann, {{"action", "wait"}}).HasMember("state"));

    // Longer than a side may stay silent in a play, and than the sweep takes to act on it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(13);
    rapidjson::Document annHears;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        annHears = finish(_ann, {{"action", "wait"}});
    } while (!annHears.HasMember("state") && std::chrono::steady_clock::now() < until);
    ASSERT_TRUE(annHears.HasMember("state"));
    EXPECT_STREQ(annHears["state"].GetString(), "win");
    EXPECT_STREQ(annHears["opponent_action"].GetString(), "wait");
    EXPECT_STREQ(finish(_bob, {{"action", "wait"}})["state"].GetString(), "lose");
    EXPECT_GT(score(_ann), annBefore);

    // Once both ask to play again, the next play is undecided, and its answers say so.
    finish(_ann, {{"action", "restart"}});
    EXPECT_FALSE(finish(_bob, {{"action", "restart"}}).HasMember("state"));
    EXPECT_FALSE(finish(_ann, {{"action", "restart"}}).HasMember("state"));
}

TEST_F(Duel, AnswersBreakForAnOpponentSilentLongAfterTheDuel) {
    annWinsThePlay();
    finish(_ann, {{"state", "win"}});
    finish(_bob, {{"action", "wait"}});
    std::this_thread::sleep_for(std::chrono::seconds(31));
    EXPECT_STREQ(finish(_ann, {{"action", "restart"}})["opponent_action"].GetString(), "break");
    const rapidjson::Document loading =
        ask("/loadingreport.php", {{"id", std::to_string(_ann)}, {"game_id", _game}, {"loading_percent", "30"}});
    EXPECT_EQ(loading["opponent_loading_percent"].GetInt(), 101) << "nobody to wait for";
}

TEST_F(Duel, KeepsOnlyTheLatestPairingsAndGoesOnGivingNewIds) {
    const auto search = [this](int id, const char* state) {
        return ask("/findopponent.php", {{"id", std::to_string(id)}, {"bet", "50"}, {"state", state}});
    };
    // Two players pair and part again and again, each pairing a row of its own.
    int lastGame = std::stoi(_game);
    for (int round = 0; round < 1200; ++round) {
        search(_ann, "wait");
        const int game = search(_bob, "wait")["game_id"].GetInt();
        ASSERT_GT(game, lastGame);
        lastGame = game;
        search(_ann, "break");
        search(_bob, "break");
    }
    EXPECT_LE(countRows("duels"), 1000);
    EXPECT_GT(countRows("duels"), 0);

    restartServer();
    EXPECT_GT(startDuel(_ann, _bob), lastGame) << "no id is given twice";
    expectDatabaseWhole();
}

TEST_F(Duel, LetsNobodyActInAGameThatIsNotHis) {
    const int eve = logIn("e", "Eve");
    EXPECT_STREQ(syncJson(eve, snapshot(0, 0, 1))["result"].GetString(), "error");
    EXPECT_STREQ(finish(eve, {{"state", "win"}})["result"].GetString(), "error");
    EXPECT_STREQ(finish(eve, {{"action", "restart"}})["result"].GetString(), "error");
    EXPECT_FALSE(syncJson(_ann).HasMember("outcome"));
}

TEST_F(Duel, LetsNobodyActForAPlayerWithoutHisKey) {
    const int eve = logIn("e", "Eve");
    const std::string ann = std::to_string(_ann);
    const int annScore = score(_ann);
    // Everyone knows Ann's id: the rankings show it. Eve tries it again and again, with no key, her own, Bob's and
    // a guess, on every path that acts for a player.
    answersDuring([&] {
        for (int round = 0; round < 10; ++round) {
            for (const std::string& key : {std::string(), keyOf(eve), keyOf(_bob), std::string(32, '0')}) {
                const struct {
                    const char* path;
                    Fields fields;
                } requests[] = {
                    {"/login.php", {{"client_id", "a"}, {"nickname", "Eve"}}},
                    {"/findopponent.php", {{"id", ann}, {"bet", "50"}, {"state", "wait"}}},
                    {"/loadingreport.php", {{"id", ann}, {"game_id", _game}, {"loading_percent", "101"}}},
                    {"/synchronize.php", {{"id", ann}, {"game_id", _game}, {"game_data", snapshot(0, 0, 2, 0)}}},
                    {"/gamefinish.php", {{"id", ann}, {"game_id", _game}, {"action", "break"}}},
                    {"/gamefinish.php", {{"id", ann}, {"game_id", _game}, {"state", "lose"}}},
                    {"/gamefinish.php", {{"id", ann}, {"game_id", _game}, {"state", "win"}, {"bot", "yes"}}},
                    {"/file.php", {{"dir", "bots"}, {"id", ann}}},
                };
                for (auto [path, fields] : requests) {
                    fields.emplace_back("key", key);
                    expectRefused(path, fields, "key");
                }
            }
        }
    });

    // Ann's record, her duel and her place in it are as they were.
    expectDatabaseWhole();
    EXPECT_EQ(score(_ann), annScore);
    const rapidjson::Document own = ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", ann}});
    EXPECT_STREQ(own["nickname"].GetString(), "Ann");
    EXPECT_EQ(logIn("a", "Ann"), _ann);
    EXPECT_EQ(handedId(syncJson(_bob)), -1) << "Bob has had no snapshot";
    const rapidjson::Document loading =
        ask("/loadingreport.php", {{"id", std::to_string(_bob)}, {"game_id", _game}, {"loading_percent", "101"}});
    EXPECT_EQ(loading["opponent_loading_percent"].GetInt(), 0);
    EXPECT_STREQ(finish(_bob, {{"action", "wait"}})["opponent_action"].GetString(), "wait") << "Ann has not left";
    EXPECT_FALSE(syncJson(_ann).HasMember("outcome"));
}

TEST_F(Duel, HandsTheOpponentOnlyTheSnapshotsOfTheGameThatHoldsTheKey) {
    std::vector<int> handed;
    std::atomic<int> accepted = 0;
    answersDuring([&] {
        // A second game under Ann's id, as a copy of her client id makes one, writes without pause all along.
        std::atomic<bool> isDone = false;
        std::thread second([&] {
            for (int id = 1000; id < 1400 && !isDone; ++id) {
                const HttpReply reply = post(
                    "/synchronize.php",
                    {{"id", std::to_string(_ann)}, {"game_id", _game}, {"game_data", snapshot(id, 0)}, {"key", ""}});
                accepted += reply.body.find("\"result\":\"ok\"") != std::string::npos;
            }
        });
        for (int id = 0; id < 20; ++id) {
            sync(_ann, snapshot(id, 0));
            handed.push_back(handedId(syncJson(_bob)));
        }
        isDone = true;
        second.join();
    });

    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(handedId(syncJson(_bob)), -1) << "nothing else waits for Bob";
    expectDatabaseWhole();
}

TEST_F(Duel, CountsAGameAgainstARivalOnceAndOnlyWhenTheServerBeganIt) {
    const int annBefore = score(_ann);
    const int bobBefore = score(_bob);
    const auto claim = [this](int id, const char* state) { return finish(id, {{"state", state}, {"bot", "yes"}}); };
    // No rival's game has begun: fifty wins for Ann, and two hundred and fifty losses in Bob's name with her key.
    answersDuring([&] {
        for (int i = 0; i < 50; ++i) {
            EXPECT_STREQ(claim(_ann, "win")["result"].GetString(), "error");
        }
        for (int i = 0; i < 250; ++i) {
            EXPECT_STREQ(finish(_bob, {{"state", "lose"}, {"bot", "yes"}, {"key", keyOf(_ann)}})["result"].GetString(),
                         "error");
        }
    });
    EXPECT_EQ(score(_ann), annBefore);
    EXPECT_EQ(score(_bob), bobBefore);

    // Ann asks for a rival's script, as the game does when it begins a game against one: that game counts once,
    // however often she claims it.
    const HttpReply script = post("/file.php", {{"dir", "bots"}, {"id", std::to_string(_ann)}});
    ASSERT_TRUE(script.body.starts_with("{\"actions\"")) << script.body.substr(0, 80);
    EXPECT_STREQ(claim(_ann, "win")["state"].GetString(), "win");
    answersDuring([&] {
        for (int i = 0; i < 50; ++i) {
            EXPECT_STREQ(claim(_ann, "win")["result"].GetString(), "error");
        }
    });
    EXPECT_STREQ(claim(_bob, "lose")["result"].GetString(), "error") << "Ann's game is not Bob's";
    const int annAfter = score(_ann);
    EXPECT_GT(annAfter, annBefore);
    EXPECT_EQ(score(_bob), bobBefore);
    const rapidjson::Document own =
        ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", std::to_string(_ann)}});
    EXPECT_STREQ(own["game_count"].GetString(), "1");
    EXPECT_STREQ(own["win_count"].GetString(), "1");

    // The script alone, asked for with no player, begins nothing.
    post("/file.php", {{"dir", "bots"}});
    EXPECT_STREQ(claim(_ann, "win")["result"].GetString(), "error");
    EXPECT_EQ(score(_ann), annAfter);

    // Fifty games begun and won one after the other are more than anyone plays: only the first few count.
    answersDuring([&] {
        for (int i = 0; i < 50; ++i) {
            post("/file.php", {{"dir", "bots"}, {"id", std::to_string(_ann)}});
            claim(_ann, "win");
        }
    });
    const rapidjson::Document flooded =
        ask("/statistic.php", {{"scores_count", "0"}, {"scores_skip", "0"}, {"id", std::to_string(_ann)}});
    EXPECT_LE(std::stoi(flooded["win_count"].GetString()), 3);
    EXPECT_GE(std::stoi(flooded["win_count"].GetString()), 2) << "those that the allowance still held count";
    EXPECT_STREQ(flooded["game_count"].GetString(), flooded["win_count"].GetString());
    expectDatabaseWhole();
}

// A player meets the easiest computer rival in his first duels and the middle one in the next few; from then on the
// two stronger ones take turns.
TEST_F(Duel, ComputerRivalsGrowStrongerWithThePlayersDuels) {
    const auto named = [this](const char* name) { return post("/file.php", {{"dir", "bots"}, {"name", name}}).body; };
    const std::string easy = named("bot_easy"), medium = named("bot_medium"), hard = named("bot_hard");
    ASSERT_NE(easy, medium);
    ASSERT_NE(medium, hard);
    const std::string expected[] = {easy, easy, easy, medium, medium, medium, medium, hard, medium};
    for (int play = 0; play < static_cast<int>(std::size(expected)); ++play) {
        const std::string script = post("/file.php", {{"dir", "bots"}, {"id", std::to_string(_bob)}}).body;
        EXPECT_EQ(script, expected[play]) << "after " << play << " duels";
        annWinsThePlay(play);
        finish(_ann, {{"state", "win"}});
        finish(_bob, {{"action", "restart"}});
        finish(_ann, {{"action", "restart"}});
        for (const int id : {_ann, _bob}) {
            ask("/loadingreport.php", {{"id", std::to_string(id)}, {"game_id", _game}, {"loading_percent", "101"}});
        }
    }
}

TEST_F(Duel, RefusesAClaimBeforeThePlayHasBegun) {
    const int annBefore = score(_ann);
    const int bobBefore = score(_bob);
    // Bob, who will lose, claims the win again and again before anything is played, and then once only Ann has sent
    // a snapshot.
    answersDuring([&] {
        for (int i = 0; i < 100; ++i) {
            EXPECT_STREQ(finish(_bob, {{"state", "win"}})["result"].GetString(), "error");
        }
    });
    syncJson(_ann, snapshot(0, 0));
    EXPECT_STREQ(finish(_bob, {{"state", "win"}})["result"].GetString(), "error");
    EXPECT_FALSE(syncJson(_ann, snapshot(1, 0)).HasMember("outcome")) << "Ann is not told that she has lost";

    // The play is still to be decided, and goes to Ann when Bob's lives run out.
    syncJson(_bob, snapshot(0, 0));
    syncJson(_bob, snapshot(1, 0, 2, 0));
    EXPECT_STREQ(finish(_ann, {{"state", "win"}})["state"].GetString(), "win");
    EXPECT_GT(score(_ann), annBefore);
    EXPECT_LT(score(_bob), bobBefore);
    expectDatabaseWhole();
}

TEST_F(Duel, CountsAPlayWhenBothAgreeAndDecidesADisputeFromTheirSnapshots) {
    // Nobody, as yet, or nobody ever: both claim the win.
    enum class Winner { ann, bob, nobody, disputed };
    struct Step {
        bool isBob;
        // A claim ("win" or "lose") or a snapshot.
        const char* claim;
        std::string snapshot;
    };
    const struct {
        const char* what;
        // What happens once both have played a moment and Ann has claimed the win.
        std::vector<Step> steps;
        Winner winner;
    } cases[] = {
        // His game's report, and then his board's last snapshot, which the outcome waits for.
        {"Bob agrees", {{true, "lose", ""}, {true, nullptr, snapshot(2, 0, 2, 0)}}, Winner::ann},
        {"Bob claims the win, and then his lives run out",
         {{true, "win", ""}, {true, nullptr, snapshot(2, 0, 0, 0)}},
         Winner::ann},
        {"Bob says in a snapshot that he has lost", {{true, nullptr, snapshot(2, 0, 2, 3)}}, Winner::ann},
        {"Bob claims the win, and Ann's own lives have run out",
         {{true, "win", ""}, {false, nullptr, snapshot(1, 0, 0, 0)}},
         Winner::bob},
        {"Both claim the win, with lives left on both boards",
         {{true, "win", ""}, {true, nullptr, snapshot(2, 0, 1, 7)}},
         Winner::disputed},
        {"Bob says nothing", {}, Winner::nobody},
    };
    answersDuring([&] {
        int index = 0;
        for (const auto& [what, steps, winner] : cases) {
            SCOPED_TRACE(what);
            ++index;
            const int ann = logIn("ann" + std::to_string(index), "Ann");
            const int bob = logIn("bob" + std::to_string(index), "Bob");
            _game = std::to_string(startDuel(ann, bob));
            const int annBefore = score(ann);
            const int bobBefore = score(bob);
            syncJson(ann, snapshot(0, 0));
            syncJson(bob, snapshot(0, 0));
            syncJson(bob, snapshot(1, 0));
            EXPECT_FALSE(finish(ann, {{"state", "win"}}).HasMember("state"))
                << "a claim of a win alone decides nothing";
            for (const Step& step : steps) {
                const int who = step.isBob ? bob : ann;
                if (step.claim) {
                    finish(who, {{"state", step.claim}});
                } else {
                    syncJson(who, step.snapshot);
                }
            }
            const rapidjson::Document annSees = syncJson(ann);
            const rapidjson::Document annHears = finish(ann, {{"state", "win"}});
            const rapidjson::Document bobHears = finish(bob, {{"state", "win"}});
            const rapidjson::Document annChooses = finish(ann, {{"action", "wait"}});
            // That the ladder takes nothing is told once both claim the win, Bob's last claim included, and not
            // while the play may still be decided.
            const bool isVoid = winner == Winner::disputed;
            const auto isUncounted = [](const rapidjson::Document& heard) {
                return heard.HasMember("counted") && heard["counted"].GetString() == std::string("no");
            };
            EXPECT_EQ(isUncounted(annHears), isVoid);
            EXPECT_EQ(isUncounted(bobHears), isVoid || winner == Winner::nobody);
            EXPECT_EQ(isUncounted(annChooses), isVoid || winner == Winner::nobody);
            if (winner == Winner::nobody || isVoid) {
                EXPECT_FALSE(annSees.HasMember("outcome"));
                EXPECT_FALSE(annHears.HasMember("state"));
                EXPECT_FALSE(bobHears.HasMember("state"));
                EXPECT_FALSE(annChooses.HasMember("state"));
                EXPECT_EQ(score(ann), annBefore);
                EXPECT_EQ(score(bob), bobBefore);
                continue;
            }
            const bool annWins = winner == Winner::ann;
            const char* annVerdict = annWins ? "win" : "lose";
            EXPECT_TRUE(annSees.HasMember("outcome") && annSees["outcome"].GetString() == std::string(annVerdict));
            EXPECT_TRUE(annHears.HasMember("state") && annHears["state"].GetString() == std::string(annVerdict));
            EXPECT_TRUE(bobHears.HasMember("state") &&
                        bobHears["state"].GetString() == std::string(annWins ? "lose" : "win"));
            EXPECT_EQ(score(ann) > annBefore, annWins);
            EXPECT_EQ(score(bob) > bobBefore, !annWins);
            EXPECT_NE(score(ann), annBefore);
            EXPECT_NE(score(bob), bobBefore);
        }
    });
    expectDatabaseWhole();
}

TEST_F(Duel, CountsSilenceOnlyFromSnapshotsAndLeavesADisputeUndecidedWhateverFollows) {
    struct Pair {
        int ann;
        int bob;
        std::string game;
        int annBefore;
        int bobBefore;
    };
    const auto makePair = [&](const std::string& name) {
        Pair pair{logIn("ann-" + name, "Ann"), logIn("bob-" + name, "Bob"), "", 0, 0};
        pair.game = std::to_string(startDuel(pair.ann, pair.bob));
        pair.annBefore = score(pair.ann);
        pair.bobBefore = score(pair.bob);
        return pair;
    };
    const auto syncIn = [&](const Pair& pair, int id, const std::string& data) {
        return ask("/synchronize.php", {{"id", std::to_string(id)}, {"game_id", pair.game}, {"game_data", data}});
    };
    const auto finishIn = [&](const Pair& pair, int id, const Fields& more) {
        Fields fields{{"id", std::to_string(id)}, {"game_id", pair.game}};
        fields.insert(fields.end(), more.begin(), more.end());
        return ask("/gamefinish.php", fields);
    };
    // Longer than a side may stay silent in a play, and than the sweep takes to act on it.
    const auto longerThanSilence = std::chrono::seconds(13);

    // Both played with lives left, both claim the win and both break off: nobody has won.
    const Pair bothLeave = makePair("leave");
    // Bob claims the win after one snapshot and then only asks what Ann will do; Ann plays on and, once his board has
    // been still for long, claims the win too and leaves while he goes on asking.
    const Pair claimedThenStill = makePair("claimed");
    // Bob sends one snapshot and then only asks what Ann will do, claiming nothing: his board has fallen silent.
    const Pair stillWithoutClaim = makePair("still");

    for (const Pair* pair : {&bothLeave, &claimedThenStill, &stillWithoutClaim}) {
        syncIn(*pair, pair->ann, snapshot(0, 0));
        syncIn(*pair, pair->bob, snapshot(0, 0));
    }
    for (const int id : {bothLeave.ann, bothLeave.bob}) {
        EXPECT_FALSE(finishIn(bothLeave, id, {{"state", "win"}}).HasMember("state"));
    }
    for (const int id : {bothLeave.ann, bothLeave.bob}) {
        finishIn(bothLeave, id, {{"action", "break"}});
    }
    EXPECT_FALSE(finishIn(claimedThenStill, claimedThenStill.bob, {{"state", "win"}}).HasMember("state"));

    bool stillLosesToSilence = false;
    const auto until = std::chrono::steady_clock::now() + longerThanSilence;
    int id = 1;
    for (auto nextPoll = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() < until; ++id) {
        const rapidjson::Document claimedSees = syncIn(claimedThenStill, claimedThenStill.ann, snapshot(id, 0));
        EXPECT_FALSE(claimedSees.HasMember("outcome")) << "a board stilled after its claim decides nothing";
        const rapidjson::Document stillSees = syncIn(stillWithoutClaim, stillWithoutClaim.ann, snapshot(id, 0));
        if (stillSees.HasMember("outcome")) {
            EXPECT_STREQ(stillSees["outcome"].GetString(), "win");
            stillLosesToSilence = true;
        }
        if (std::chrono::steady_clock::now() >= nextPoll) {
            nextPoll += std::chrono::seconds(2);
            finishIn(claimedThenStill, claimedThenStill.bob, {{"action", "wait"}});
            finishIn(stillWithoutClaim, stillWithoutClaim.bob, {{"action", "wait"}});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(stillLosesToSilence) << "asking what the other will do is not playing";
    EXPECT_GT(score(stillWithoutClaim.ann), stillWithoutClaim.annBefore);
    EXPECT_LT(score(stillWithoutClaim.bob), stillWithoutClaim.bobBefore);

    EXPECT_FALSE(finishIn(claimedThenStill, claimedThenStill.ann, {{"state", "win"}}).HasMember("state"));
    finishIn(claimedThenStill, claimedThenStill.ann, {{"action", "break"}});
    const auto after = std::chrono::steady_clock::now() + longerThanSilence;
    while (std::chrono::steady_clock::now() < after) {
        EXPECT_FALSE(finishIn(claimedThenStill, claimedThenStill.bob, {{"state", "win"}}).HasMember("state"));
        finishIn(claimedThenStill, claimedThenStill.bob, {{"action", "wait"}});
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    for (const Pair* pair : {&bothLeave, &claimedThenStill}) {
        EXPECT_EQ(score(pair->ann), pair->annBefore);
        EXPECT_EQ(score(pair->bob), pair->bobBefore);
    }
    expectDatabaseWhole();
}
