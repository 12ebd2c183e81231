/*
 * These tests play duels between GameBoardOnline boards on headless stages. A local board is the
 * player's own; an opponent board either mirrors the rival's snapshots or plays a bot's script. A
 * test builds its sides with makeSide(), pairs them where one has to end the other's duel, begins
 * with startSync(), and then alternates server replies from answer() with frames from step(). The
 * boards share the ScoreCounter and the CommandsDispatcher, so the order in which levels are
 * loaded, counters set and boards released matters.
 */
#include "OnlineTest.h"

#include "battle/board/HeadlessStage.h"
#include "battle/units/Unit.h"
#include "engine/base/Files.h"
#include "engine/scene/Director.h"
#include "online/CommandsDispatcher.h"
#include "online/GameBoardOnline.h"
#include "playerdata/ScoreCounter.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/core.h>

#include <functional>
#include <map>

using testing::ElementsAre;

namespace {

// Two boards of a duel on the fixture units: a road from (0, 0) to (1000, 0) and two tower places beside it.
class OnlineBoard : public OnlineTest {
protected:
    // The stage is made on a plain pointer to the board, so the two are kept together.
    struct Side {
        IntrusivePtr<GameBoardOnline> board;
        IntrusivePtr<HeadlessStage> stage;
    };

    static constexpr float kFrame = 1.f / 60;
    // The first tower place of the level below; the snapshots write it as "500x40".
    static constexpr engine::Vec2 kPlace{500, 40};

    OnlineBoard() {
        engine::files().addSearchPath(TINWALL_SOURCE_DIR "/tests/fixtures/board", true);
        Config::shared().set("unitsInSubDirs", "no");
        Config::shared().set("creepHPRate", "1");
        Config::shared().set("increment_difficult_rate_levels", "0");
        // The tests count on these numbers: startscore gives the 100 gears and healths the 10
        // lives that a side begins with, and a place_index has two places to choose from.
        write(GameBoard::getPathToLevel(kLevel), R"(<level startscore="100" healths="10" star1="1" star2="8" star3="10">
            <routes><route name="0">
                <main><p x="0"/><p x="250"/><p x="500"/><p x="750"/><p x="1000"/></main>
                <left><p x="0" y="10"/><p x="1000" y="10"/></left>
                <right><p x="0" y="-10"/><p x="1000" y="-10"/></right>
            </route></routes>
            <towerplaces><place x="500" y="40" active="yes"/><place x="250" y="40" active="yes"/></towerplaces>
            <waves defaultdelayonewave="3">
                <wave count="2" defaultname="walker" defaultdelay="1" defaultscore="7"/>
                <wave count="1" defaultname="walker" defaultdelay="1" defaultscore="7"/>
            </waves></level>)");
        // Each test writes the level anew to the same path, so a document cached from an earlier
        // load must not be used in its place.
        xmlLoader::flushDocumentCache();
    }

    // As the battle scene builds them: the bot is known before the level loads.
    static Side makeSide(GameBoardType type, int session = 0, bool isBot = false) {
        Side side{engine::make<GameBoardOnline>(type), nullptr};
        side.stage = engine::make<HeadlessStage>(side.board.get());
        side.board->setSessionID(session);
        if (isBot) {
            // This also queues a request for the "bots" directory. It stands ahead of whatever the
            // board sends later, so a test that answers requests meets it first.
            side.board->loadBot();
        }
        side.board->loadLevel(kLevel);
        return side;
    }

    // The engine's clock moves once a frame, and each board has its frame.
    static void step(std::initializer_list<Side*> sides, float seconds) {
        // Rounding keeps the frame count exact where the division falls a little short: kFrame
        // gives 1 frame, 0.1 s gives 6 and 20 s gives 1200.
        for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) {
            engine::director().step(kFrame);
            for (Side* side : sides) {
                side->board->update(kFrame);
            }
        }
    }

    static int money(kScore kind) { return ScoreCounter::shared().getMoney(kind); }

    // The duel begins against a bot whose script holds it to its opening waves: it neither builds nor spends.
    static void beginWithIdleBot(Side& bot) {
        // The script is handed over directly, so the request that loadBot() queued may stay
        // unanswered. No test that uses this helper runs anywhere near 999 seconds.
        bot.board->recieveLoadBot(R"({"actions":[{"action":"wait","time":999}]})");
        bot.board->startSync(true);
    }

    // Builds a snapshot as the rival's game would send it. The creeps and towers are JSON objects
    // joined by commas, without the brackets, and an empty string makes an empty list. Health 6,
    // gears 70 and score 12 are fixed, and the mirror tests look for them in the opponent's
    // counters.
    static std::string snapshot(std::uint32_t id, const std::string& creeps, int session = 0,
                                const std::string& towers = "") {
        return fmt::format(R"({{"id":{},"sessionid":{},"health":6,"gears":70,"score":12,"creeps":[{}],"towers":[{}]}})",
                           id, session, creeps, towers);
    }
    // The snapshot travels as a string inside the reply, not as a nested object; building the
    // reply from nodes takes care of escaping its quotes.
    static std::string syncReply(const std::string& data) {
        RapidJsonNode reply;
        reply.append_node("result").set("ok");
        reply.append_node("game_data").set(data);
        return reply.toString();
    }

    static inline const LevelDescriptor kLevel{0, GameMode::Multiplayer};
};

} // namespace

TEST_F(OnlineBoard, TheLocalSnapshotTellsWhatStandsOnTheBoardAndEachUseOnce) {
    Side local = makeSide(GameBoardType::local, 2);
    // The gun costs 50 of the 100 gears and its upgrade nothing, which leaves the 50 checked
    // below.
    local.board->createTower("gun", kPlace, true)->upgrade(0);
    local.board->startSync(false);
    step({&local}, 6.5f);
    local.board->online_onBonusItemWasUsed("bomb", {1, 2});
    local.board->online_onBonusItemWasUsed("bomb", {3, 4});
    // The health of a snapshot is unsigned, so lives below zero have to be told as 0 and must not
    // wrap round to a huge number.
    ScoreCounter::shared().setMoney(kScore::Life, -2, false);

    const GameBoardState first = local.board->makeState();
    EXPECT_EQ(first.health, 0u);
    EXPECT_EQ(first.sessionid, 2);
    EXPECT_EQ(first.gears, 50);
    ASSERT_EQ(first.towers.size(), 1u);
    EXPECT_EQ(first.towers[0].name, "gun");
    // A snapshot counts levels from 1 and getCurrentUpgradeLevel() from 0, so a tower upgraded
    // once is told as 2.
    EXPECT_EQ(first.towers[0].level, 2u) << "one step up from where it was built";
    ASSERT_FALSE(first.creeps.empty()) << "the first wave is out 5 s after the fly-over";
    EXPECT_EQ(first.creeps[0].name, "walker");
    EXPECT_EQ(first.bonusitems.size(), 2u);
    // makeState() hands over the recorded uses and forgets them. A call whose result is thrown
    // away would lose them.
    EXPECT_TRUE(local.board->makeState().bonusitems.empty());
}

// A side that gives the duel up tells the lives it gave it up with, for the rival's side to see that they did not run
// out; a side whose lives ran out tells 0.
TEST_F(OnlineBoard, TheLastSnapshotTellsTheLivesThatTheDuelEndedOn) {
    for (const bool isGivenUp : {true, false}) {
        SCOPED_TRACE(isGivenUp ? "given up" : "lives ran out");
        Side local = makeSide(GameBoardType::local);
        Side mirror = makeSide(GameBoardType::opponent);
        GameBoardOnline::pair(*local.board, *mirror.board);
        local.board->startSync(false);
        mirror.board->startSync(false);
        // The duel has to be running for a while before it is ended.
        step({&local, &mirror}, 1);
        ScoreCounter::shared().setMoney(kScore::Life, isGivenUp ? 7 : 0, false);
        if (isGivenUp) {
            ASSERT_TRUE(local.board->concede());
        }
        // One frame is enough for the board to notice that the duel is over.
        step({&local, &mirror}, kFrame);
        ASSERT_TRUE(local.board->isGameFinished());
        EXPECT_EQ(money(kScore::Life), 0) << "the duel is lost all the same";
        const GameBoardState last = local.board->makeState();
        EXPECT_EQ(last.state, static_cast<int>(GameBoardState::Result::lost));
        // The counter already stands at 0 in both cases, so the 7 can only come from what the
        // board kept when the player conceded.
        EXPECT_EQ(last.health, isGivenUp ? 7u : 0u);
        // What still waits was sent for this pass's boards, and the next pass must not answer it.
        _sent.clear();
    }
}

// However long the player waits for his rival after the level has loaded, both sides get the same five seconds
// to build once the duel begins.
TEST_F(OnlineBoard, TheFirstWaveComesFiveSecondsAfterTheDuelBeginsAndNoWaveOnAMirror) {
    const struct { bool withBot; } cases[] = {{false}, {true}};
    for (const auto [withBot] : cases) {
        Side local = makeSide(GameBoardType::local);
        Side opponent = makeSide(GameBoardType::opponent, 0, withBot);
        // Far longer than the five seconds: if the countdown ran from the loading of the level,
        // the waves would already be out.
        step({&local, &opponent}, 12);
        EXPECT_FALSE(local.board->isGameStarted()) << "while waiting, with bot " << withBot;
        EXPECT_FALSE(opponent.board->isGameStarted()) << "while waiting, with bot " << withBot;
        local.board->startSync(withBot);
        if (withBot) {
            beginWithIdleBot(opponent);
        } else {
            opponent.board->startSync(withBot);
        }
        // 4.8 s and then 0.4 s more make 5.2 s, so the two steps stand close on either side of the
        // fifth second.
        step({&local, &opponent}, 4.8f);
        EXPECT_FALSE(local.board->isGameStarted()) << "with bot " << withBot;
        EXPECT_FALSE(opponent.board->isGameStarted()) << "with bot " << withBot;
        step({&local, &opponent}, 0.4f);
        EXPECT_TRUE(local.board->isGameStarted()) << "with bot " << withBot;
        EXPECT_EQ(opponent.board->isGameStarted(), withBot) << "the bot's raiders set out with the player's";
        step({&local, &opponent}, 20);
        EXPECT_EQ(opponent.board->isGameStarted(), withBot);
        if (!withBot) {
            // A mirror sends out no waves of its own, and no snapshot has come, so it has to stay
            // empty.
            EXPECT_TRUE(opponent.board->getUnits().empty());
        }
        // Ends the session before this pass's boards go and the next pass starts its own.
        GameBoardOnline::stopSync();
    }
}

TEST_F(OnlineBoard, TheOpponentsSideTouchesNothingOfThePlayers) {
    Side local = makeSide(GameBoardType::local);
    Side bot = makeSide(GameBoardType::opponent, 0, true);
    EXPECT_EQ(money(kScore::OpponentLife), 10) << "the level's lives are the bot's";
    EXPECT_EQ(money(kScore::OpponentGear), 100);
    // Too little for the gun, which costs 50, so the tower below could not be built if the bot
    // drew on the player's gears.
    ScoreCounter::shared().setMoney(kScore::Gear, 5, false);

    EXPECT_TRUE(bot.board->createTower("gun", kPlace, true)) << "though the player has 5 gears";
    EXPECT_TRUE(bot.board->createActiveSkillUnit("mine", {300, 0}, 1, 1));
    // 100 less 50 for the gun and 20 for the mine.
    EXPECT_EQ(money(kScore::OpponentGear), 30) << "the bot pays from its own gears, as the player does from his";
    beginWithIdleBot(bot);
    step({&bot}, 20);
    // The local board is not stepped at all, so a change in the player's counters could only come
    // from the bot's board.
    EXPECT_EQ(money(kScore::Gear), 5);
    EXPECT_EQ(money(kScore::Life), 10);
    EXPECT_GT(money(kScore::OpponentGear), 30) << "kills pay the bot";

    // Nothing stands beside this board's road, so the walkers get through. Loading the level has
    // set the opponent's lives to 10 again.
    Side bare = makeSide(GameBoardType::opponent, 0, true);
    beginWithIdleBot(bare);
    step({&bare}, 30);
    EXPECT_LT(money(kScore::OpponentLife), 10) << "creeps that pass cost the bot lives";
    EXPECT_EQ(money(kScore::Life), 10);
}

// Against the bot the duel ends on either side's lives, or as the player gives it up with lives left.
TEST_F(OnlineBoard, ADuelWithTheBotRecordsWhatEndedIt) {
    // Each row ends a running duel in its own way, and the local board has to find out the cause
    // by itself in the next frame.
    const struct {
        const char* name;
        std::function<void(GameBoardOnline& local)> end;
        bool isWon;
        DuelEnding ending;
    } cases[] = {
        {"own lives", [](GameBoardOnline&) { ScoreCounter::shared().setMoney(kScore::Life, 0, false); }, false,
         DuelEnding::ownLives},
        {"bot's lives", [](GameBoardOnline&) { ScoreCounter::shared().setMoney(kScore::OpponentLife, 0, false); }, true,
         DuelEnding::rivalLives},
        {"given up", [](GameBoardOnline& local) { ASSERT_TRUE(local.concede()); }, false, DuelEnding::conceded},
    };
    for (const auto& [name, end, isWon, ending] : cases) {
        SCOPED_TRACE(name);
        Side local = makeSide(GameBoardType::local);
        Side bot = makeSide(GameBoardType::opponent, 0, true);
        GameBoardOnline::pair(*local.board, *bot.board);
        beginWithIdleBot(bot);
        local.board->startSync(true);
        step({&local, &bot}, 1);
        end(*local.board);
        step({&local, &bot}, kFrame);
        ASSERT_TRUE(local.board->isGameFinished());
        // Lives are left only after a win. The player who gives up still had lives, but his result
        // shows none.
        EXPECT_EQ(local.board->getFinishParams().livesLeft > 0, isWon);
        EXPECT_EQ(local.board->getFinishParams().duelEnding, ending);
    }
}

TEST_F(OnlineBoard, TheBotPlaysItsScriptInTimeAndNeverStalls) {
    Side bot = makeSide(GameBoardType::opponent, 0, true);
    // The bot's own request is answered with nothing; the script comes through the direct call
    // that follows.
    EXPECT_EQ(answer("").field("dir"), "bots");
    // The level has two places, so index 9 names none, and "dance" is no known action. Neither may
    // keep the first mine from being laid.
    bot.board->recieveLoadBot(R"({"actions":[
        {"action":"build_tower","time":1,"tower":"gun","place_index":9},
        {"action":"dance","time":1},
        {"action":"skill","time":1.2,"pos":"300x0","name":"mine"},
        {"action":"skill","time":1.2,"pos":"300x0","name":"../mine"}]})");
    bot.board->startSync(true);
    const auto mines = [&] {
        return std::ranges::count_if(bot.board->getUnits(), [](const auto& unit) { return unit->getName() == "mine"; });
    };
    // The ticks are half a second apart and take one action each. The mine is due at 1.2 but is
    // third in line, so it comes at 2.0: not yet after 1.9 s, but there after 2.1 s.
    step({&bot}, 1.9f);
    EXPECT_EQ(mines(), 0) << "one action a tick: the tower at 1.0, the unknown one at 1.5";
    step({&bot}, 0.2f);
    EXPECT_EQ(mines(), 1) << "the place that is not there held nothing up";
    // The fourth action has its turn at 2.5, well within these two seconds.
    step({&bot}, 2);
    EXPECT_EQ(mines(), 1) << "an unsafe name is passed over";
}

// "single" costs nothing and its line's steps 30, 50 and 40; "gun" costs 50 and its step nothing; "mine" costs 20.
TEST_F(OnlineBoard, TheBotsScriptWaitsUntilItsGearsPayForTheNextStep) {
    Side bot = makeSide(GameBoardType::opponent, 0, true);
    ASSERT_TRUE(bot.board->createTower("single", kPlace, true));
    bot.board->recieveLoadBot(R"({"actions":[
        {"action":"upgrade_tower","time":1},
        {"action":"skill","time":1,"pos":"300x0","name":"mine"},
        {"action":"skill","time":1,"pos":"300x0","name":"mine"}]})");
    // Enough for a mine at 20 but not for the step at 30. A bot that took whatever it could afford
    // would lay the mine first.
    ScoreCounter::shared().setMoney(kScore::OpponentGear, 20, false);
    bot.board->startSync(true);
    const auto count = [&](const std::string& name) {
        return std::ranges::count_if(bot.board->getUnits(), [&](const auto& unit) { return unit->getName() == name; });
    };
    // The tower was asserted above, so the search finds it, and the reference holds as long as the
    // tower stands on the board.
    const Unit& single =
        **std::ranges::find_if(bot.board->getUnits(), [](const auto& unit) { return unit->getName() == "single"; });
    step({&bot}, 3);
    EXPECT_EQ(single.getCurrentUpgradeLevel(0), 0u) << "the step costs 30";
    EXPECT_EQ(count("mine"), 0) << "what comes after it waits too";

    // 50 pays for the step at 30 and leaves 20, which is just the price of one mine and leaves
    // nothing for the second.
    ScoreCounter::shared().setMoney(kScore::OpponentGear, 50, false);
    // 0.6 s is a little over one tick, so the upgrade is made and the mine after it has not yet
    // been paid for.
    step({&bot}, 0.6f);
    EXPECT_EQ(single.getCurrentUpgradeLevel(0), 1u);
    EXPECT_EQ(money(kScore::OpponentGear), 20);
    step({&bot}, 1);
    EXPECT_EQ(count("mine"), 1);
    EXPECT_EQ(money(kScore::OpponentGear), 0);
    step({&bot}, 1);
    EXPECT_EQ(count("mine"), 1) << "an ability the bot cannot pay for is passed over, and the script ends";
}

// The script is all that the bot plays: once it is over, the bot buys nothing more, however many gears its kills bring
// and however many places stand free, so that the growing waves wear it down in the end. "mine" costs 20, "single"
// nothing and its first step 30.
TEST_F(OnlineBoard, OnceItsScriptIsOverTheBotBuysNothingMore) {
    Side bot = makeSide(GameBoardType::opponent, 0, true);
    bot.board->recieveLoadBot(R"({"actions":[{"action":"skill","time":1,"pos":"300x0","name":"mine"}]})");
    ASSERT_TRUE(bot.board->createTower("single", kPlace, true));
    // Far more than the script spends, so whatever is not bought later is not for want of gears.
    ScoreCounter::shared().setMoney(kScore::OpponentGear, 300, false);
    bot.board->startSync(true);
    step({&bot}, 1.6f);
    ASSERT_EQ(money(kScore::OpponentGear), 280) << "the script's mine";
    step({&bot}, 20);
    const auto towers = std::ranges::count_if(bot.board->getUnits(),
                                              [](const auto& unit) { return unit->getType() == UnitType::Tower; });
    EXPECT_EQ(towers, 1) << "the other place stays free";
    // The step of "single" costs 30 and could be paid for easily, so the unchanged sum shows that
    // it was not taken either.
    EXPECT_EQ(money(kScore::OpponentGear), 280);
}

TEST_F(OnlineBoard, TheMirrorShowsTheOpponentsCreepsAsHisSnapshotsSay) {
    Side mirror = makeSide(GameBoardType::opponent, 1);
    // The player's own counters get known values, which the checks further down must find
    // untouched.
    ScoreCounter::shared().setMoney(kScore::Gear, 100, false);
    ScoreCounter::shared().setMoney(kScore::Life, 10, false);
    mirror.board->startSync(false);
    const auto unitCount = [&] { return mirror.board->getUnits().size(); };

    // Of the three things reported, the walker and the gun can be shown, and "nothing_here" is no
    // known creep: that makes two units. Both the session and the ids matter: the board was made
    // with session 1, and later snapshots refer to creep 7 and tower 3 again.
    answer(syncReply(snapshot(0, R"({"name":"walker","id":7,"health":4,"rate":1},{"name":"nothing_here","id":8})", 1,
                              R"({"name":"gun","pos":"500x40","id":3,"level":1})")));
    step({&mirror}, kFrame);
    ASSERT_EQ(unitCount(), 2u) << "a creep that this game does not have is passed over";
    ASSERT_TRUE(mirror.board->getTower(3)) << "the opponent's tower stands on the mirror";
    EXPECT_EQ(mirror.board->getTower(3)->getCurrentUpgradeLevel(0), 0u);
    EXPECT_EQ(money(kScore::Gear), 100) << "and the player paid nothing for it";
    EXPECT_EQ(mirror.board->getCreep(7)->getCurrentHealth(), 4);
    EXPECT_EQ(money(kScore::OpponentLife), 6);
    EXPECT_EQ(money(kScore::OpponentGear), 70);
    EXPECT_EQ(money(kScore::OpponentPoints), 12);

    // The same tower id with level 2 has to upgrade the tower that stands, which then reads as
    // level 1 when counted from 0.
    answer(syncReply(snapshot(1, R"({"name":"walker","id":7,"health":4,"rate":1})", 1,
                              R"({"name":"gun","pos":"500x40","id":3,"level":2})")));
    step({&mirror}, kFrame);
    EXPECT_EQ(mirror.board->getTower(3)->getCurrentUpgradeLevel(0), 1u) << "and grows as his does";

    answer(syncReply(snapshot(2, R"({"name":"walker","id":7,"health":4,"rate":1})", 0)));
    step({&mirror}, kFrame);
    EXPECT_EQ(money(kScore::OpponentLife), 6) << "another play's snapshot changes nothing";

    // An empty snapshot of the right session: being left out is what tells the mirror that a unit
    // is gone.
    answer(syncReply(snapshot(3, "", 1)));
    step({&mirror}, 1);
    EXPECT_EQ(unitCount(), 0u) << "a creep no longer reported dies, and a tower no longer reported goes";
    EXPECT_EQ(money(kScore::Gear), 100) << "and pays nobody";
    EXPECT_EQ(money(kScore::Life), 10);
}

// The player's own board records what decided the duel, for the result to say no more than that: the lives that a
// loss without them sets to 0 did not run out.
TEST_F(OnlineBoard, TheMirrorEndsTheDuelOnTheOpponentsResultOrHisSilence) {
    // The inner quotes carry a backslash because game_data is a string holding JSON, and the
    // doubled braces are for the formatter. For 3 lives the inner text is
    // {"id":1,"sessionid":0,"health":3}.
    const auto rivalAt = [](int lives) {
        return fmt::format(R"({{"result":"ok","game_data":"{{\"id\":1,\"sessionid\":0,\"health\":{}}}"}})", lives);
    };
    // Both strings need names of their own: the table below keeps their c_str() pointers, so they
    // have to live as long as it does.
    const std::string rivalWithLives = rivalAt(3);
    const std::string rivalWithout = rivalAt(0);
    const struct {
        const char* before; // a snapshot of the rival's that the mirror shows first
        // The outcome is told from the player's side: "win" means that the rival lost.
        const char* reply;
        int status;
        OnlineConnector::ConnectionState connection;
        // An outcome in the reply ends the duel within 0.1 s. The rows without one wait 10.2 s,
        // long enough for the silence itself to end it.
        float seconds;
        // The player's lives after the duel: a loss sets them to 0, and a win leaves the 10 of the
        // level.
        int lives;
        DuelEnding ending;
    } cases[] = {
        {nullptr, R"({"result":"ok","outcome":"lose","game_data":"{\"sessionid\":0}"})", 200,
         OnlineConnector::ConnectionState::connected, 0.1f, 0, DuelEnding::rivalResult},
        {nullptr, R"({"result":"ok","outcome":"win","game_data":"{\"sessionid\":0}"})", 200,
         OnlineConnector::ConnectionState::connected, 0.1f, 10, DuelEnding::rivalResult},
        // The rival gave up, or was cut off: his lives stood at 3 when last seen.
        {rivalWithLives.c_str(), R"({"result":"ok","outcome":"win","game_data":"{\"id\":2,\"sessionid\":0}"})", 200,
         OnlineConnector::ConnectionState::connected, 0.1f, 10, DuelEnding::rivalResult},
        {rivalWithout.c_str(), R"({"result":"ok","outcome":"win","game_data":"{\"id\":2,\"sessionid\":0}"})", 200,
         OnlineConnector::ConnectionState::connected, 0.1f, 10, DuelEnding::rivalLives},
        // The rival's own last snapshot comes with the outcome: it tells the lives that he ended on.
        {rivalWithLives.c_str(),
         R"({"result":"ok","outcome":"win","game_data":"{\"id\":2,\"sessionid\":0,\"health\":0,\"state\":2}"})", 200,
         OnlineConnector::ConnectionState::connected, 0.1f, 10, DuelEnding::rivalLives},
        {rivalWithLives.c_str(),
         R"({"result":"ok","outcome":"win","game_data":"{\"id\":2,\"sessionid\":0,\"health\":3,\"state\":2}"})", 200,
         OnlineConnector::ConnectionState::connected, 0.1f, 10, DuelEnding::rivalResult},
        {nullptr, R"({"result":"ok"})", 200, OnlineConnector::ConnectionState::connected, 10.2f, 10,
         DuelEnding::rivalSilent},
        {nullptr, R"({"result":"ok"})", 200, OnlineConnector::ConnectionState::disconnected, 10.2f, 0,
         DuelEnding::ownConnection},
        // The server is reached, but it refuses the player's own snapshots: it is his side that is cut off.
        {nullptr, R"({"result":"ok"})", 429, OnlineConnector::ConnectionState::connected, 10.2f, 0,
         DuelEnding::ownConnection},
    };
    for (const auto& [before, reply, status, connection, seconds, lives, ending] : cases) {
        SCOPED_TRACE(fmt::format("{} then {}, {} s", before ? before : "nothing", reply, seconds));
        // A duel before ended as the rival's lives ran out: what its counters still say is no word on this one.
        ScoreCounter::shared().setMoney(kScore::OpponentLife, 0, false);
        Side local = makeSide(GameBoardType::local);
        Side mirror = makeSide(GameBoardType::opponent);
        GameBoardOnline::pair(*local.board, *mirror.board);
        local.board->startSync(false);
        mirror.board->startSync(false);
        if (before) {
            answer(before);
            // One frame puts the earlier snapshot on the mirror, so that the rival's last seen
            // lives are known before the outcome comes.
            step({&local, &mirror}, kFrame);
        }
        answer(reply, status);
        // Set after the reply, so that the row's value is the one that stands while the seconds
        // run.
        connector().connectionState = connection;
        step({&local, &mirror}, seconds);
        EXPECT_TRUE(local.board->isGameFinished())
            << "the player's own board ends the duel, so that the result shows his figures";
        EXPECT_EQ(money(kScore::Life), lives);
        EXPECT_EQ(local.board->getFinishParams().duelEnding, ending);
        EXPECT_FALSE(CommandsDispatcher::shared().isRunning());
        EXPECT_FALSE(mirror.board->isGameFinished()) << "the duel ends once, on one board";
        // Requests of this duel must not be answered in the next one.
        _sent.clear();
        // A lost row leaves 0 in the shared counter.
        ScoreCounter::shared().setMoney(kScore::Life, 10, false);
    }
}

// A server that refuses a few requests, as a rate limit does, holds up the snapshots for a moment only: both chains
// of the duel go on, and the duel goes on past the time that ends a silent one.
TEST_F(OnlineBoard, RefusedSnapshotsMidDuelHoldTheDuelUpForAMomentOnly) {
    Side local = makeSide(GameBoardType::local);
    Side mirror = makeSide(GameBoardType::opponent);
    GameBoardOnline::pair(*local.board, *mirror.board);
    local.board->startSync(false);
    mirror.board->startSync(false);
    std::uint32_t id = 0;
    // Each reply sends the next request at once: those are answered in the next round.
    const auto serverAnswers = [&] {
        // The count is taken once, before the first answer. If waiting() were asked on each turn,
        // the loop would not end, since each answer puts a new request in the queue.
        for (std::size_t count = waiting(); count > 0; --count) {
            answer(syncReply(snapshot(++id, "")));
        }
    };
    serverAnswers();
    step({&local, &mirror}, 1);
    ASSERT_EQ(waiting(), 2u) << "two chains";
    // Both chains are refused, so neither can go on in place of the other.
    answer("{}", 429);
    answer("{}", 429);
    // 24 halves make 12 seconds, longer than the 10.2 after which a silent duel is over in the
    // test above.
    for (int half = 0; half < 24; ++half) {
        step({&local, &mirror}, 0.5f);
        serverAnswers();
    }
    EXPECT_GT(id, 20u) << "the snapshots came again";
    EXPECT_FALSE(local.board->isGameFinished());
    EXPECT_TRUE(CommandsDispatcher::shared().isRunning());
    EXPECT_EQ(money(kScore::OpponentLife), 6) << "the opponent's board is still shown";
}

TEST_F(OnlineBoard, AnOldBoardThatGoesLeavesTheNextPlaysSessionRunning) {
    Side old = makeSide(GameBoardType::local, 0);
    old.board->startSync(false);
    GameBoardOnline::stopSync();
    Side next = makeSide(GameBoardType::local, 1);
    next.board->startSync(false);
    // Releases the old board while the session of the new one runs. Its going may end only a
    // session that is its own.
    old = {};
    EXPECT_TRUE(CommandsDispatcher::shared().isRunning());
    // This board does own the running session, so here the dispatcher has to stop.
    next = {};
    EXPECT_FALSE(CommandsDispatcher::shared().isRunning());
}

TEST_F(OnlineBoard, AHostilePeerCannotFillTheMirrorWithUnits) {
    Side mirror = makeSide(GameBoardType::opponent, 0);
    mirror.board->startSync(false);
    std::string creeps;
    for (int id = 0; id < 2000; ++id) {
        // Every creep has an id of its own, so none can be taken for one already shown; the comma
        // goes before all but the first.
        creeps += fmt::format(R"({}{{"name":"walker","id":{},"health":1,"rate":1}})", id ? "," : "", id);
    }
    answer(syncReply(snapshot(0, creeps)));
    step({&mirror}, kFrame);
    // 2000 were reported in a single snapshot, and the mirror stops at 500.
    EXPECT_EQ(mirror.board->getUnits().size(), 500u);
}

TEST_F(OnlineBoard, APeersWildNumbersBreakNothingOnTheMirror) {
    Side mirror = makeSide(GameBoardType::opponent, 0);
    mirror.board->startSync(false);
    // The indices are beyond what a signed 32-bit number holds, and the rest is negative or far
    // out of range.
    const std::string creep = R"({"name":"walker","id":7,"health":-5,"rate":1e30,"rst":-9,"routeindex":4000000000,)"
                              R"("routesegment":4000000000,"routesegmentpersent":-1e30})";
    // Only the first tower stands at a real place; the others have positions that are no numbers
    // or lie far off the board.
    const std::string towers = R"({"name":"gun","pos":"500x40","id":3,"level":4000000000},)"
                               R"({"name":"gun","pos":"nanxinf","id":4,"level":1},)"
                               R"({"name":"gun","pos":"1e30x-1e30","id":5,"level":1})";
    // The same ids come 120 times, one snapshot a frame for two seconds, so that errors which grow
    // with each snapshot have time to show.
    for (std::uint32_t id = 0; id < 120; ++id) {
        answer(syncReply(snapshot(id, creep, 0, towers)));
        step({&mirror}, kFrame);
    }
    step({&mirror}, 5);
    // One creep and three towers are the most that the snapshots name, so repeating them must not
    // add units.
    EXPECT_LE(mirror.board->getUnits().size(), 4u);
    ASSERT_TRUE(mirror.board->getTower(3));
    EXPECT_EQ(mirror.board->getTower(3)->getCurrentUpgradeLevel(0), 1u) << "no higher than the tower goes";
}
