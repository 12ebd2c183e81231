/*
 * Plays whole duels, logins and a tournament against a real server process, over real HTTP and in
 * real time. The fixture starts the server and waits until it is ready; a test then sends a
 * request through the connector, lets waitFor step the director until an observer has stored the
 * reply, and checks what was stored. The second player has no client: ask posts his forms to the
 * same server and returns the parsed reply. Both sides depend on the address in Config, which ask
 * reads anew for each request because a restarted server may publish another one.
 */
#include "desktop/LocalServer.h"
#include "engine/net/Http.h"
#include "engine/scene/Director.h"
#include "online/CommandsDispatcher.h"
#include "online/OnlineConnector.h"
#include "online/PostString.h"
#include "platform/PlayServises.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"
#include "zb/Config.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <thread>

using testing::Contains;
using testing::StartsWith;

namespace {

// The client against the real game server, which the desktop starts on a free loopback port. The player is the
// connector's; his opponent speaks to the server through plain requests.
class ServerOnLoopback : public GameTest {
protected:
    ServerOnLoopback() {
        // Keeps a proxy named in the environment from taking the loopback requests. The last
        // argument replaces a value that is already set.
        setenv("no_proxy", "*", 1);
        // Cleared first, so that an address left from before cannot be taken for this server's.
        // The check after the construction then shows that the constructor alone has published
        // none, and that waitUntilReady has to come before the first request.
        Config::shared().set("multiplayerServerURL", "");
        // As the game starts it: beside its own start, and waited for after.
        _server = std::make_unique<LocalServer>(0, LocalServer::Readiness::Later);
        EXPECT_EQ(Config::shared().get("multiplayerServerURL"), "");
        _server->waitUntilReady();
    }
    // The body runs before the member _server is destroyed, so the session and the HTTP client are
    // closed while the server object still exists.
    ~ServerOnLoopback() override {
        CommandsDispatcher::shared().breakSession();
        engine::http().close();
    }

    static OnlineConnector& connector() { return OnlineConnector::shared(); }

    // Lets frames pass, in real time, until the condition holds; false after ten seconds.
    static bool waitFor(const std::function<bool()>& isDone) {
        // The steady clock is not moved by changes of the system time, so the limit is ten seconds
        // of real waiting.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the deadline, so one that already holds returns true
        // without a frame. It is called again after each frame and may itself send requests, as
        // bobSyncs does.
        while (!isDone()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Stepping the director is what moves the game on; sleeping alone would leave the test
            // waiting for a frame that never runs.
            engine::director().step();
        }
        return true;
    }

    // The opponent's request, answered as parsed JSON.
    static RapidJsonNode ask(const std::string& path, const PostString& body) {
        // Empty until the callback has run, so a reply with an empty body still counts as an
        // answer.
        std::optional<std::string> reply;
        engine::http().send({.method = engine::HttpRequest::Method::Post,
                             .url = Config::shared().get("multiplayerServerURL") + path,
                             .body = body},
                            [&](const engine::HttpResponse& response) { reply = response.body; });
        // An expectation and not an assertion, because a fatal assertion can only stand in a
        // function that returns nothing. After a timeout the test is marked as failed and goes on
        // with an empty text in place of the reply.
        EXPECT_TRUE(waitFor([&] { return reply.has_value(); })) << path;
        return RapidJsonNode(reply.value_or(""));
    }

    std::unique_ptr<LocalServer> _server;
};

} // namespace

// The steps build on each other. The logins give each side an identity, the search gives the game
// id that Bob's later requests carry, and the result is asked for only after both snapshots have
// crossed. Moving a step breaks those after it.
TEST_F(ServerOnLoopback, TwoPlayersMeetTradeSnapshotsAndAgreeOnTheWinner) {
    ASSERT_TRUE(_server->isRunning());
    PlayServises::setUserId("loopback-ann");
    PlayServises::setUserDisplayName("Ann");
    ASSERT_TRUE(connector().checkUserInfo());

    // Nothing is stored until the observer runs, so the wait tests that a reply came and the
    // assertion after it tests what the reply said. The other optionals in these tests work the
    // same way.
    std::optional<bool> loggedIn;
    connector().loginObserver.add(1, [&](bool ok, int) { loggedIn = ok; });
    connector().login();
    ASSERT_TRUE(waitFor([&] { return loggedIn.has_value(); }));
    ASSERT_TRUE(*loggedIn);
    EXPECT_EQ(connector().connectionState, OnlineConnector::ConnectionState::connected);

    std::optional<std::size_t> rows;
    connector().statisticObserver.add(1, [&](bool ok, const RapidJsonNode& reply) {
        EXPECT_TRUE(ok);
        rows = reply.node("scores").size();
    });
    connector().statistic(30, 0, -1);
    ASSERT_TRUE(waitFor([&] { return rows.has_value(); }));
    EXPECT_EQ(*rows, 1u) << "the ranking holds the one player there is, and no made-up rival";

    // Bob's id and key come from his own login, and each of his later requests carries both.
    const RapidJsonNode bobsLogin =
        ask("/login.php", PostString().set("client_id", "loopback-bob").set("nickname", "Bob"));
    const int bob = bobsLogin.get<int>("id");
    const std::string bobsKey = bobsLogin.get<std::string>("key");
    ASSERT_GT(bob, 0);
    const auto bobSearches = [&](const char* state) {
        return ask("/findopponent.php",
                   PostString().set("id", bob).set("bet", 50).set("state", state).set("key", bobsKey));
    };

    // Written only for a good reply, so a failed search leaves the wait running instead of ending
    // it with a meaningless state.
    std::optional<SearchOpponentState> annSees;
    connector().searchOpponentObserver.add(1, [&](bool ok, float, SearchOpponentState state) {
        if (ok) {
            annSees = state;
        }
    });
    // Bob searches first. Ann asks once and her first good reply ends the wait, so Bob must
    // already be there for that reply to name him.
    bobSearches("wait");
    connector().searchOpponent(SearchOpponentState::wait);
    ASSERT_TRUE(waitFor([&] { return annSees.has_value(); }));
    EXPECT_EQ(connector().opponentPlayer.nickname, "Bob");
    // Taken from Ann's side and compared with the id that Bob is told, which shows that both were
    // put into the same game.
    const int game = connector().gameId;
    EXPECT_EQ(bobSearches("ready").get<int>("game_id"), game);
    // Without the reset the next wait would end at once on the state left by the first search.
    annSees.reset();
    connector().searchOpponent(SearchOpponentState::ready);
    ASSERT_TRUE(waitFor([&] { return annSees.has_value(); }));
    EXPECT_EQ(*annSees, SearchOpponentState::ready);

    // Bob's report goes in before Ann's. She reports once, and the reply to that one report has to
    // carry his 101.
    ask("/loadingreport.php",
        PostString().set("id", bob).set("game_id", game).set("loading_percent", 101).set("key", bobsKey));
    std::optional<int> bobLoaded;
    connector().loadingReportObserver.add(1, [&](bool, int percent) { bobLoaded = percent; });
    connector().loadingReport(101);
    ASSERT_TRUE(waitFor([&] { return bobLoaded.has_value(); }));
    EXPECT_EQ(*bobLoaded, 101);

    // Both chains of the duel run, and each side's snapshot reaches the other.
    CommandsDispatcher& session = CommandsDispatcher::shared();
    session.startSession(nullptr, GameBoardType::local);
    session.startSession(nullptr, GameBoardType::opponent);
    // Ann's snapshot holds a creep and no tower, Bob's a tower and no creep. A snapshot handed
    // back to its own sender would therefore fail the checks on either side.
    GameBoardState annState;
    annState.sessionid = 0;
    annState.health = 20;
    annState.creeps.push_back({.name = "creep_raider", .id = 5, .health = 12, .rate = 1});
    annState.incID();
    session.sendState(annState);

    GameBoardState bobState;
    bobState.sessionid = 0;
    bobState.health = 20;
    bobState.towers.push_back({.name = "tower_gunman", .pos = {500, 300}, .id = 9, .level = 1});
    std::string bobText;
    bobState.write(bobText);
    // Each snapshot is handed over once, so every one of Bob's replies counts.
    GameBoardState bobReceived;
    const auto bobSyncs = [&] {
        const RapidJsonNode reply =
            ask("/synchronize.php",
                PostString().set("id", bob).set("game_id", game).set("game_data", bobText).set("key", bobsKey));
        // The comma drops the result of parse and leaves the test on the creeps. A reply without
        // game_data is not parsed at all, and a snapshot without creeps does not replace one that
        // was kept earlier.
        if (GameBoardState state;
            reply.contain("game_data") && (state.parse(reply.get<std::string>("game_data")), !state.creeps.empty())) {
            bobReceived = state;
        }
        // Looks at what was kept and not at this reply alone, so once Ann's creep has arrived the
        // answer stays true.
        return !bobReceived.creeps.empty();
    };
    // Delivers Bob's tower before Ann waits for it. If this reply already brings Ann's creep, it
    // is kept in bobReceived and the later wait still succeeds.
    bobSyncs();
    GameBoardState received;
    ASSERT_TRUE(waitFor([&] { return session.recvState(received); }));
    ASSERT_EQ(received.towers.size(), 1u);
    EXPECT_EQ(received.towers[0].name, "tower_gunman");
    EXPECT_EQ(received.towers[0].pos.x, 500);

    // Each round sends a request of its own and waits for its reply inside ask, so one waitFor
    // runs within another and both step the director.
    ASSERT_TRUE(waitFor(bobSyncs));
    EXPECT_EQ(bobReceived.creeps[0].name, "creep_raider");
    EXPECT_EQ(bobReceived.creeps[0].health, 12);

    // Bob's lives run out, and he says so at once; his board's last snapshot comes after, and Ann's claim agrees.
    EXPECT_EQ(ask("/gamefinish.php",
                  PostString().set("id", bob).set("game_id", game).set("state", "lose").set("key", bobsKey))
                  .get<std::string>("state"),
              "lose");
    bobState.health = 0;
    bobState.state = static_cast<std::int32_t>(GameBoardState::Result::lost);
    bobState.incID();
    bobState.write(bobText);
    ask("/synchronize.php",
        PostString().set("id", bob).set("game_id", game).set("game_data", bobText).set("key", bobsKey));
    std::optional<bool> annWon;
    connector().gameResultObserver.add(1, [&](bool ok, bool hasWon) {
        EXPECT_TRUE(ok);
        annWon = hasWon;
    });
    connector().winReport(true, false);
    ASSERT_TRUE(waitFor([&] { return annWon.has_value(); }));
    EXPECT_TRUE(*annWon);
    GameBoardState outcome;
    // A snapshot whose state is still 0 is taken and passed over; the next one overwrites outcome,
    // until one arrives that carries the verdict.
    ASSERT_TRUE(waitFor([&] { return session.recvState(outcome) && outcome.state != 0; }));
    EXPECT_EQ(outcome.state, 1) << "the synchronisation tells the verdict too";
    EXPECT_TRUE(outcome.isHealthTold) << "beside Bob's last snapshot, which says how he lost";
    EXPECT_EQ(outcome.health, 0u);
    session.breakSession();

    // After the duel each side learns what the other wants.
    std::vector<FinishAction> bobWants;
    connector().opponentActionObserver.add(1, [&](bool ok, FinishAction action) {
        if (ok) {
            bobWants.push_back(action);
        }
    });
    // The reporter is given the address of this variable, so the variable has to outlive the
    // reporting; stop is called before the scope ends.
    FinishAction annWants = FinishAction::wait;
    connector().gameFinishReporter.start(&annWants);
    ask("/gamefinish.php", PostString().set("id", bob).set("game_id", game).set("action", "break").set("key", bobsKey));
    // Only the latest entry counts, since replies from before Bob's decision may have been noted
    // first. His "break" reaches Ann as FinishAction::leave.
    ASSERT_TRUE(waitFor([&] { return !bobWants.empty() && bobWants.back() == FinishAction::leave; }));
    connector().gameFinishReporter.stop();
}

TEST_F(ServerOnLoopback, AServerThatEndsIsReapedAndStartedAgainOnItsOwnFile) {
    PlayServises::setUserId("loopback-ann");
    PlayServises::setUserDisplayName("Ann");
    ASSERT_TRUE(connector().checkUserInfo());
    std::optional<int> loggedInAs;
    // A refused login is stored as -1, so the check for an id above 0 fails for it as well as for
    // a missing one.
    connector().loginObserver.add(1, [&](bool ok, int id) { loggedInAs = ok ? id : -1; });
    connector().login();
    ASSERT_TRUE(waitFor([&] { return loggedInAs.has_value(); }));
    const int playerId = loggedInAs.value_or(-1);
    ASSERT_GT(playerId, 0);

    const std::string address = Config::shared().get("multiplayerServerURL");
    const int pid = _server->getPid();
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    // Neither an empty address nor the old one ends the wait, so the test goes on only when a new
    // server has published its own. The frames that pass here also give the game its chance to
    // notice the loss.
    ASSERT_TRUE(waitFor([&] {
        const std::string now = Config::shared().get("multiplayerServerURL");
        return !now.empty() && now != address;
    }));
    // A zombie could still be signalled.
    EXPECT_EQ(kill(pid, 0), -1);
    // Has to be read straight after the call that failed, before another one can change it. The
    // value matters because kill also returns -1 for a process that exists but may not be
    // signalled.
    EXPECT_EQ(errno, ESRCH);
    // The social address is built from the server's, so it has to move along when the server comes
    // back at a new one.
    EXPECT_EQ(Config::shared().get("socialGraphURL"), Config::shared().get("multiplayerServerURL") + "/v2.11/");

    loggedInAs.reset();
    connector().login();
    ASSERT_TRUE(waitFor([&] { return loggedInAs.has_value(); }));
    // The same id from a new process shows that the player outlived the killed one.
    EXPECT_EQ(loggedInAs, playerId);
    // The observer holds a reference to loggedInAs, a local variable, so it is removed before that
    // goes out of scope.
    connector().loginObserver.remove(1);
}

TEST_F(ServerOnLoopback, AnotherInstallationWithTheSameClientIdIsToldThatThePlayerIsNotIts) {
    ASSERT_TRUE(_server->isRunning());
    PlayServises::setUserId("loopback-cat");
    PlayServises::setUserDisplayName("Cat");
    ASSERT_TRUE(connector().checkUserInfo());
    const auto logIn = [] {
        std::optional<bool> loggedIn;
        connector().loginObserver.add(1, [&](bool ok, int) { loggedIn = ok; });
        connector().login();
        // A login that gets no reply returns false as well. This expectation keeps such a timeout
        // from passing for the refusal that is tested further down.
        EXPECT_TRUE(waitFor([&] { return loggedIn.has_value(); }));
        return loggedIn.value_or(false);
    };
    ASSERT_TRUE(logIn());
    const int cat = connector().localPlayer.id;
    // The game starts again and logs in with the key from its installation's file.
    ASSERT_TRUE(logIn());
    EXPECT_EQ(connector().localPlayer.id, cat);

    // A copy of the client id elsewhere has no key.
    connector().setKeyStore({});
    EXPECT_FALSE(logIn());
    EXPECT_EQ(connector().loginRefusal, "key");
    // Sent without the connector and without a key field. The refusal shows that the server checks
    // the key itself, whatever the client does.
    const RapidJsonNode search =
        ask("/findopponent.php", PostString().set("id", cat).set("bet", 50).set("state", "wait"));
    EXPECT_EQ(search.get<std::string>("refused"), "key");
}

TEST_F(ServerOnLoopback, ATournamentRegistersAndListsItsGroupWithPicturesAndTheSocialProfile) {
    ASSERT_TRUE(_server->isRunning());
    // One entry for each list told: the registration brings the first, the update the second. The
    // waits count the entries to know which reply has come.
    std::vector<std::pair<OnlineConnector::PlayersType, std::vector<OnlineConnector::PlayerInfoTournamet>>> lists;
    connector().tournamentPlayersObserver.add(
        1, [&](std::vector<OnlineConnector::PlayerInfoTournamet> rows, OnlineConnector::PlayersType type) {
            lists.emplace_back(type, std::move(rows));
        });
    connector().loginTournament("");
    ASSERT_TRUE(waitFor([&] { return !lists.empty(); }));
    const int id = UserData::shared().get<int>("id_client", 0);
    ASSERT_GT(id, 0);

    connector().updateTournament(id);
    ASSERT_TRUE(waitFor([&] { return lists.size() == 2; }));
    EXPECT_EQ(UserData::shared().get_string("is_register_tournament"), "yes");
    const auto& group = lists[1].second;
    ASSERT_GT(group.size(), 1u) << "computer rivals fill the group";
    EXPECT_THAT(group.back().img_path, StartsWith("http"));
    EXPECT_GE(UserData::shared().get<int>("place", 0), 1);

    std::optional<OnlineConnector::GameInfo> period;
    connector().tournamentFinishObserver.add(1, [&](const OnlineConnector::GameInfo& info) { period = info; });
    connector().tournamentFinish(id, 0);
    ASSERT_TRUE(waitFor([&] { return period.has_value(); }));
    EXPECT_EQ(period->code, 1);
    EXPECT_GT(period->lost, 0);

    std::optional<std::size_t> friends;
    // The profile is stored before the friends are requested, so waiting for the friends covers
    // both replies and the profile can be read right after.
    connector().facebookUsersObserver.add(1, [&](auto users) { friends = users.size(); });
    connector().requestProfileFB();
    ASSERT_TRUE(waitFor([&] { return friends.has_value(); }));
    EXPECT_NE(UserData::shared().get_string("profile_id"), "");
    EXPECT_THAT(UserData::shared().get_string("profile_url_image"), StartsWith("http"));
}
