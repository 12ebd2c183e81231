/*
 * Plays whole battles without a screen and checks how they are won, lost, scored, paid and
 * recorded. A test loads a level from pieces of XML, may build a gun, and drives time with run,
 * runUntil or runToEnd; the outcome is read from the finish parameters, the field's log, UserData,
 * the leaderboard and the save. Gold and quest progress outlive a single load, so tests that play
 * several battles note the value before and compare the difference. Clearing the board reports the
 * score and then resets it, so a score needed later must be read first.
 */
#include "BoardTest.h"

#include "battle/board/LevelParams.h"
#include "meta/quests/QuestManager.h"
#include "platform/Leaderboard.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"

#include <fmt/format.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Battle = BoardTest;

// The level that the records, stars and rewards below are looked up under.
const LevelDescriptor kLevel(0, GameMode::Normal);

// In a normal battle three walkers come in two waves, worth 7 gears apiece. The hard section is
// used only in hard mode, where a single splitter comes at twice its rate.
const std::string kWaves = R"(
    <waves defaultdelayonewave="3">
        <wave count="2" defaultname="walker" defaultdelay="1" defaultscore="7"/>
        <wave count="1" defaultname="walker" defaultdelay="1" defaultscore="7"/>
    </waves>
    <waves_hard rate="2"><wave count="1" defaultname="splitter" defaultdelay="0"/></waves_hard>)";

TEST_F(Battle, IsWonWithStarsAndRewardsAtAnySpeed) {
    // The second step is ten times as long as a 60th of a second, so the result must not hang on
    // the frame rate. It is also the replay of the level.
    for (const float dt : {kFrame, 0.17f}) {
        const int gold = money(kScore::Gold);
        load(kRoad + kWaves);
        _board->createTower("gun", kPlace, true);
        runToEnd(dt);
        run(1);

        const FinishLevelParams& result = _board->getFinishParams();
        EXPECT_EQ(result.stars, 3);
        EXPECT_EQ(result.livesLeft, 10);
        EXPECT_EQ(result.wavesFinished, 2);
        EXPECT_EQ(result.creepsKilled, 3);
        // A walker's 10 health is divided by 2 for a killer of level 1 and then tripled: 15 points
        // a kill, 45 in all.
        EXPECT_EQ(result.score, 3 * (10 / 2 * 3));
        // The gun costs 50 of the 100 gears at the start, and three kills bring 7 each, which
        // leaves 71.
        EXPECT_EQ(money(kScore::Gear), 100 - 50 + 3 * 7);
        EXPECT_EQ(money(kScore::Gold), gold + 111) << "on the replay too";
        // The first wave is announced with no wait, the second with the 3 seconds that the section
        // sets, and the end comes only once.
        EXPECT_THAT(_field->log, ElementsAre("wave 0 in 0", "wave 1 in 3", "finish"));
    }
    EXPECT_EQ(UserData::shared().level_getStars(kLevel), 3);
    EXPECT_EQ(UserData::shared().level_getCountReplay(kLevel), 2);
}

// The last creeps are still falling when the battle ends. Their score belongs to the run: the victory screen shows
// it, and the level's record is that same score times the lives kept, also once their fall has ended and the board
// has been cleared.
TEST_F(Battle, TheScoreShownAtTheEndIsTheOneRecorded) {
    load(kRoad + kWaves);
    _board->createTower("gun", kPlace, true);
    runToEnd();
    ASSERT_TRUE(_field->shownResult);
    // Copied before the board is cleared, as clearing sets the score back to 0.
    const int shown = _field->shownResult->score;
    run(1);
    _board->clear();

    EXPECT_EQ(shown, 3 * (10 / 2 * 3));
    EXPECT_EQ(_board->getFinishParams().score, 0) << "cleared";
    // 45 points times the 10 lives kept makes a record of 450.
    EXPECT_EQ(Leaderboard::shared().getScoreLevel(0), shown * 10);
}

// A duel is played on a map of its own, which shares the first level's index: its result is no level's best, and
// neither the first level's record nor the total on the map moves for it.
TEST_F(Battle, ADuelWonPutsNothingOnTheLevelsRecords) {
    const struct {
        GameMode mode;
        bool isRecorded;
    } cases[] = {{GameMode::Multiplayer, false}, {GameMode::Normal, true}};
    // The duel goes first: its records must still be at 0, which could no longer be told once the
    // normal battle had set them.
    for (const auto& [mode, isRecorded] : cases) {
        load(kRoad + kWaves, mode);
        _board->createTower("gun", kPlace, true);
        runUntil([this] { return _board->getFinishParams().score > 0; });
        // Read here because clear resets it. One kill is worth 15, so with all 10 lives kept the
        // normal battle records 150.
        const int score = _board->getFinishParams().score;
        _board->finishGame();
        _board->clear();

        const int record = isRecorded ? score * 10 : 0;
        EXPECT_EQ(Leaderboard::shared().getScoreLevel(0), record) << "mode " << static_cast<int>(mode);
        EXPECT_EQ(Leaderboard::shared().getScoreGlobal(), record) << "mode " << static_cast<int>(mode);
    }
}

// Leaving a battle clears the board, which reports to the leaderboard: the score so far counts no lives, which the
// player kept only if he had held to the end.
TEST_F(Battle, ABattleLeftBeforeItsEndSetsNoRecord) {
    load(kRoad + kWaves);
    _board->createTower("gun", kPlace, true);
    runUntil([this] { return _board->getFinishParams().score > 0; });
    ASSERT_FALSE(_board->isGameFinished());
    _board->clear();

    EXPECT_EQ(Leaderboard::shared().getScoreLevel(0), 0);
}

TEST_F(Battle, EscapedCreepsCostLivesAndStarsAndPayNothing) {
    const int gold = money(kScore::Gold);
    load(kRoad + kWaves);
    runToEnd();

    // Each of the three walkers that get through costs one life, and 7 of 10 are worth a single
    // star, whose reward is 1 gold. The level still counts as completed.
    EXPECT_EQ(money(kScore::Life), 7);
    EXPECT_EQ(money(kScore::Gear), 100);
    EXPECT_EQ(_board->getFinishParams().stars, 1);
    EXPECT_EQ(money(kScore::Gold), gold + 1);
    EXPECT_TRUE(UserData::shared().level_getComplete(kLevel));
}

// A creep's full health holds its rate already, and the score takes the rate once more; a killer of level n divides
// it by n + 1, in whole numbers, before it is tripled.
TEST_F(Battle, AKillScoresTheRateTwiceAndLessForAStrongerKiller) {
    load();
    const auto killer = put("gun", {0, 0});
    const struct {
        float rate;
        unsigned killerLevel; // 0: nobody hit it
        int score;
    } cases[] = {{2, 0, 40}, {2, 1, 60}, {1, 2, 9}};
    // A rate of 2 makes 10 health 20, and the rate once more makes 40, the score when nobody hit
    // the creep. A killer of level 1 gives 40 / 2 * 3 = 60. At rate 1 a killer of level 2 gives 10
    // / 3 = 3 in whole numbers, and 3 * 3 = 9.
    for (const auto& [rate, killerLevel, score] : cases) {
        const auto creep = putCreep({500, 300}, R"(health="10")");
        creep->setRate(rate);
        // Without a damager the score is neither divided nor tripled, so the first case must leave
        // it unset.
        if (killerLevel > 0) {
            killer->setLevel(killerLevel);
            creep->setCurrentDamager(killer);
        }
        EXPECT_EQ(_board->getScoreForUnit(creep), score) << "rate " << rate << ", killer level " << killerLevel;
    }
}

// Quests count kills by the card of the unit that made them; a tower's bullet makes the kill in its name, whether it
// hits or bursts over the creep.
TEST_F(Battle, ABulletsKillCountsForItsShootersQuest) {
    for (const char* bullet : {"ini/units/pellet.xml", "ini/units/shell.xml"}) {
        // The file is written before the quests are generated from it. A count of 5 lies above the
        // kills made here, so the quest cannot be completed halfway through the test.
        write("ini/quest/quests.xml", "<quests><quest><condition/><task type='kill_creep' creep='any' by_unit='gun' "
                                      "count='5'/><visual back='1'/></quest></quests>");
        ASSERT_EQ(QuestManager::shared().generateOutputTask().size(), 1u);
        const auto progress = [] { return QuestManager::shared().getQuests().at(0).getProgressCurrent(); };
        const int before = progress();
        load();
        put("gun", {0, 0}, fmt::format(R"(bullet="{}")", bullet));
        putCreep({150, 0}, R"(health="1")");
        // The creep that putCreep makes goes by the name "post", so an empty list means that it
        // has fallen.
        runUntil([&] { return findUnits("post").empty(); });

        EXPECT_EQ(progress() - before, 1) << bullet;
    }
}

// The robot's kills are counted under its own names, once each: "ironhand" for either of its cards, and the robot's
// card name as well.
TEST_F(Battle, ARobotsKillCountsOnceForEachOfItsQuests) {
    write("ini/quest/quests.xml",
          "<quests><quest><condition/><task type='kill_creep' creep='any' by_unit='ironhand' count='5'/>"
          "<visual back='1'/></quest><quest><condition/><task type='kill_creep' creep='any' by_unit='robot' "
          "count='5'/><visual back='2'/></quest></quests>");
    ASSERT_EQ(QuestManager::shared().generateOutputTask().size(), 2u);
    // The index follows the order in the file above: 0 is the quest for "ironhand", 1 the one for
    // "robot".
    const auto progress = [](std::size_t quest) {
        return QuestManager::shared().getQuests().at(quest).getProgressCurrent();
    };
    const struct {
        const char* card;
        int ironhand;
        int robot;
    } cases[] = {{"ironhand", 1, 0}, {"robot", 1, 1}};
    for (const auto& [card, ironhand, robot] : cases) {
        const int ironhandBefore = progress(0);
        const int robotBefore = progress(1);
        load();
        const auto killer = put("gun", {0, 0}, fmt::format(R"(cardname="{}")", card));
        const auto creep = putCreep({150, 0});
        // The kill is reported directly, without a fight, so exactly one is counted per case.
        _board->onKill(killer.get(), creep.get());

        EXPECT_EQ(progress(0) - ironhandBefore, ironhand) << card;
        EXPECT_EQ(progress(1) - robotBefore, robot) << card;
    }
}

TEST_F(Battle, IsLostWithTheLastLifeAndThenStandsStill) {
    // Stars come from the lives left alone, so thresholds of 0 give a loss three, and their rewards: the data keeps
    // "star1" at 1 or more.
    const struct {
        const char* thresholds;
        int stars;
        int rewards;
    } cases[] = {{R"(star1="1" star2="1" star3="1")", 0, 0}, {R"(star1="0" star2="0" star3="0")", 3, 111}};
    int battles = 0;
    for (const auto& [thresholds, stars, rewards] : cases) {
        const int gold = money(kScore::Gold);
        load(kRoad + kWaves + "<normal healths=\"1\" " + thresholds + "/>");
        runToEnd();
        // There must be creeps left on the road; with nobody to walk on, standing still would
        // prove nothing.
        ASSERT_THAT(findUnits("walker"), testing::Not(IsEmpty()));
        const int time = _board->getLevelTime();
        run(10);
        // Asking for the end a second time must change nothing: the gold below is paid once, and
        // each battle adds just one to the number of plays.
        _board->finishGame();

        EXPECT_EQ(money(kScore::Life), 0);
        EXPECT_EQ(_board->getLevelTime(), time);
        EXPECT_EQ(_board->getFinishParams().stars, stars) << thresholds;
        EXPECT_EQ(UserData::shared().get<int>("starCount"), stars) << thresholds;
        EXPECT_EQ(money(kScore::Gold), gold + rewards) << thresholds;
        // Even three stars do not complete a level whose last life is lost.
        EXPECT_FALSE(UserData::shared().level_getComplete(kLevel));
        EXPECT_EQ(UserData::shared().getLevelsPlayCount(), ++battles);
    }
}

// A boss that costs 20 lives can get through with fewer left: the count goes below zero, the record does not.
TEST_F(Battle, ALossPastTheLastLifeRecordsNoneLeft) {
    load(kRoad + kWaves);
    run(0.1f);
    _board->subHealth(27);
    run(0.1f);
    ASSERT_TRUE(_board->isGameFinished());

    // 10 - 27 = -17.
    EXPECT_EQ(money(kScore::Life), -17);
    EXPECT_EQ(_board->getFinishParams().livesLeft, 0);
    EXPECT_EQ(_board->getFinishParams().stars, 0);
}

TEST_F(Battle, HardUsesItsOwnWavesAndItsWinIsSavedWithoutRewards) {
    const int gold = money(kScore::Gold);
    load(kRoad + kWaves + R"(<hard startscore="60" healths="3" star1="1" star2="2" star3="3"/>)", GameMode::Hard);
    _board->createTower("gun", kPlace, true);
    run(0.1f);
    ASSERT_EQ(findUnits("splitter").size(), 1u);
    // The health of 60 already includes the rate of 2 that the hard section sets.
    EXPECT_EQ(findUnits("splitter")[0]->getCurrentHealth(), 60);
    runToEnd();

    EXPECT_EQ(_board->getFinishParams().startLives, 3);
    EXPECT_EQ(money(kScore::Gold), gold);
    pugi::xml_document save;
    // The save is read from disk, so the win must have been written by the end of the battle. The
    // key is compared letter by letter, in the spelling that the save uses.
    ASSERT_TRUE(save.load_file(getSavePath().c_str()));
    EXPECT_TRUE(
        save.find_node([](pugi::xml_node key) { return std::string_view(key.name()) == "level_successfull_hard0"; }));
    // Asked with the normal level's descriptor: a win in hard mode completes the level there too.
    EXPECT_TRUE(UserData::shared().level_getComplete(kLevel));
}

TEST_F(Battle, SurvivalLoopsWithStrongerCreepsAndPaysByWaves) {
    const int gold = money(kScore::Gold);
    load(kRoad + R"(
        <waves_survival rateinc="0.5" defaultdelayonewave="6">
            <wave count="1" defaultname="walker" defaultdelay="0"/>
            <wave count="1" defaultname="walker" defaultdelay="0" defaulthealthrate="2"/>
        </waves_survival>)",
         GameMode::Survival);
    std::vector<float> healths;
    for (int wave = 1; wave <= 5; ++wave) {
        // The newest creep is read right when its wave has been sent, as the creeps have no delay
        // of their own.
        runUntil([&] { return _board->getFinishParams().wavesFinished == wave; });
        healths.push_back(_board->getUnits().back()->getCurrentHealth());
    }
    // The two waves take turns, and the rate grows by half with each wave: 10, then 10 * 1.5 * 2 =
    // 30, 10 * 1.5 * 1.5 = 22.5, 10 * 3.375 * 2 = 67.5 and 10 * 5.0625 = 50.625. The factor of 2
    // is the second wave's own and does not build up.
    EXPECT_THAT(healths, ElementsAre(10, 30, 22.5f, 67.5f, 50.625f));
    // Waves are numbered from 0 and go on counting through the repeats, so the fifth is wave 4.
    EXPECT_EQ(_field->log.back(), "wave 4 in 6");

    _board->subHealth(99);
    runToEnd();
    // Survival pays by the waves reached, 5 gold for five, although the battle ends in a loss.
    EXPECT_EQ(money(kScore::Gold), gold + 5);
}

TEST_F(Battle, FiftyWavesLeaveNoObjectBehind) {
    // In each wave the splitter can be shot, while the walker with 99 times its health gets
    // through, so units leave the board both by dying and by escaping. 999 lives let the battle
    // last for all the escapes.
    const std::string level = kRoad + R"(
        <survival startscore="100" healths="999"/>
        <waves_survival defaultdelayonewave="8">
            <wave defaultdelay="0.3"><c name="splitter"/><c name="walker" healthrate="99"/></wave>
        </waves_survival>)";
    load(level, GameMode::Survival);
    _board->createTower("gun", kPlace, true);
    const auto countAfter = [this](int waves) {
        runUntil([&] { return _board->getFinishParams().wavesFinished == waves; }, 0.1f);
        // Waves come 8 seconds apart, so 7.5 seconds later the last one is over and the next has
        // not begun. Both counts are taken at this same point of the cycle, or they could not be
        // compared.
        run(7.5f, 0.1f);
        return engine::Ref::getLiveCount();
    };
    const std::size_t early = countAfter(3);
    EXPECT_EQ(countAfter(50), early);
    // These two make sure that the fifty waves really had kills and escapes in them, without which
    // equal counts would mean little.
    EXPECT_GE(_board->getFinishParams().creepsKilled, 50);
    EXPECT_LE(money(kScore::Life), 999 - 50);
}

TEST_F(Battle, UnitsThatHoldEachOtherGoWithTheBoard) {
    load();
    // Only weak pointers are kept, so that the test itself does not hold the units alive. The
    // second gun is turned into a creep that aims at towers, which makes each the target of the
    // other.
    const engine::WeakPtr<Unit> tower = put("gun", {0, 0});
    const engine::WeakPtr<Unit> creep = put("gun", {9, 0}, R"(unittype="creep" targettypes="tower")");
    run(0.05f);
    ASSERT_TRUE(tower.get()->hasTarget() && creep.get()->hasTarget());

    // Two units that own each other would survive the board. Its end must break that circle, and
    // then both weak pointers are empty.
    _board = nullptr;
    _field = nullptr;
    EXPECT_FALSE(tower);
    EXPECT_FALSE(creep);
}

TEST_F(Battle, AWaveTakesItsCreepsFromItsDefaultsAndTheRatesMultiply) {
    Config::shared().set("increment_difficult_rate_levels", "0.25");
    Config::shared().set("creepHPRate", "2");
    // Two replays at 0.25 each give a factor of 1 + 2 * 0.25 = 1.5.
    UserData::shared().level_incrementReplay(kLevel);
    UserData::shared().level_incrementReplay(kLevel);
    UserData::shared().write("difficult_rate", 3.f);
    load(kRoad + R"(
        <waves rate="0.5">
            <wave dev="yes" count="9" defaultname="splitter"/>
            <wave defaultname="walker" defaultroutesubtype="left">
                <c routesubtype="random"/>
                <c name="splitter" delay="1" score="4.9" routesubtype="right" routeindex="7" healthrate="2"/>
            </wave>
        </waves>)");
    // The nine splitters of the wave marked "dev" are not counted, so that wave is left out
    // altogether.
    EXPECT_EQ(_board->getWaveGenerator().getCreepsRemained(),
              (std::map<std::string, int>{{"splitter", 1}, {"walker", 1}}));
    // No delay is given for the first creep, and it must not be there yet at 14.9 seconds. The
    // second follows it after its own delay of 1, so both are out by 16.2.
    run(14.9f);
    EXPECT_THAT(_board->getUnits(), IsEmpty());
    run(1.3f);

    ASSERT_EQ(_board->getUnits().size(), 2u);
    const Unit& first = *_board->getUnits()[0];
    const Unit& second = *_board->getUnits()[1];
    EXPECT_EQ(first.getPositionY(), 10);
    EXPECT_EQ(first.getCost(), 10u);
    // The section's rate, the chosen difficulty, the replays and the creep setting multiply: 0.5 *
    // 3 * 1.5 * 2 = 4.5. The second creep's own health rate of 2 makes that 9.
    EXPECT_FLOAT_EQ(first.getRate(), 0.5f * 3 * 1.5f * 2);
    // The creep's own "right" wins over the wave's "left", which puts it on the other side of the
    // road. Its score of 4.9 is cut to 4, not rounded.
    EXPECT_EQ(second.getPositionY(), -10);
    EXPECT_EQ(second.getCost(), 4u);
    EXPECT_FLOAT_EQ(second.getRate(), first.getRate() * 2);
}

TEST_F(Battle, ACreepThatNamesALessonSendsItAsItSetsOutAndOnlyThen) {
    load(kRoad + R"(
        <waves>
            <wave defaultname="walker" defaultdelay="2"><c/><c hint="flyers"/><c/></wave>
            <wave count="2" defaultname="walker" defaultdelay="1"/>
        </waves>)");
    const auto hints = [&] { return std::ranges::count(_field->log, "hint flyers"); };
    // The delay of 2 passes before every creep, the first one included, so the second sets out at
    // 4 seconds. The checks at 3.9 and 4.1 lie on either side of that.
    run(3.9f);
    EXPECT_EQ(findUnits("walker").size(), 1u);
    EXPECT_EQ(hints(), 0);
    run(0.2f);
    EXPECT_EQ(findUnits("walker").size(), 2u);
    EXPECT_EQ(hints(), 1);
    runToEnd();
    // Neither the third creep nor the next wave may repeat the lesson.
    EXPECT_EQ(hints(), 1);
}

TEST_F(Battle, LevelsWithPartsMissingDoNoHarm) {
    const struct {
        std::string sections;
        bool ends;
    } cases[] = {
        {"", false},
        {kRoad + "<waves/>", false},
        {kRoad + "<waves><wave/></waves>", true},
        {R"(<waves><wave count="2" defaultname="walker" defaultdelay="0"/></waves>)", true},
        {kRoad + R"(<waves><wave count="2" defaultname="dud" defaultdelay="0"/></waves>)", true},
        {kRoad + R"(<units><u name="dud"/></units><grid cols="0" grid="11"/>)", false},
    };
    // A battle can only end once it had a wave to send. A wave without creeps, without a road or
    // with an unknown creep is used up within the second and ends it; with no wave at all it goes
    // on. In no case may a unit be left on the board.
    for (const auto& [sections, ends] : cases) {
        load(sections);
        run(1);
        EXPECT_EQ(_board->isGameFinished(), ends) << sections;
        EXPECT_THAT(_board->getUnits(), IsEmpty()) << sections;
    }
}

TEST_F(Battle, LoadsRoutesInOrderAndUnitsAndEventsOnTime) {
    Config::shared().set("use_heroes", "no");
    load(R"(
        <routes>
            <r name="5" type="sky"><main><p x="5"/><p x="9000"/></main></r>
            <r name="2"><main><p x="2"/><p x="9000"/></main></r>
            <r name="5" type="sea"/>
        </routes>
        <units>
            <u name="walker" routeindex="5" delay="3"/>
            <u name="post" health="77"/>
            <u name="post" unittype="hero"/>
        </units>
        <waves><wave count="1" defaultname="walker"/></waves>
        <events>
            <e name="on_loaded"><createunit_in_position path="ini/units/named.xml" pos="1x0"/></e>
            <e name="startwave1normal"><createunit_in_position path="ini/units/named.xml" pos="3x0"/></e>
            <e name="startwave1hard"><createunit_in_position path="ini/units/named.xml" pos="4x0"/></e>
            <e name="startwave1"><createunit_in_position path="ini/units/named.xml" pos="2x0"/></e>
        </events>)");
    // Of the three routes the second "5", which has no points, is dropped. The others are sorted
    // by name, so the sky route, first in the data, comes second.
    ASSERT_EQ(_board->getCreepsRoutes().size(), 2u);
    EXPECT_EQ(_board->getCreepsRoutes()[1].type, UnitLayer::Sky);
    // The walker with a delay of 3 is not among them yet.
    ASSERT_EQ(_board->getUnits().size(), 2u);
    EXPECT_EQ(_board->getUnits()[0]->getCurrentHealth(), 77);

    run(2.9f);
    std::vector<float> places;
    for (const Unit* marker : findUnits("named")) {
        places.push_back(marker->getPositionX());
    }
    // The order is that of creation: the event on loading, then the one for the wave in any mode,
    // then the one for the normal mode, though the data lists the last two the other way round.
    // The event for hard mode stays out.
    EXPECT_THAT(places, ElementsAre(1, 2, 3));
    EXPECT_THAT(findUnits("walker"), IsEmpty());
    run(0.2f);
    ASSERT_EQ(findUnits("walker").size(), 1u);
    // The route index of 5 is matched against the route's name; taken as a position in the list of
    // two it would find nothing.
    EXPECT_EQ(findUnits("walker")[0]->getMover().getRoute().front().x, 5);
}

TEST_F(Battle, TheLevelTableAnswersEmptyForWhatItDoesNotList) {
    load(kRoad + kWaves);
    LevelParams& params = LevelParams::shared();
    EXPECT_EQ(params.getLevelInfo(kLevel).wavesCount, 2);
    EXPECT_EQ(params.getLevelInfo(kLevel).lives, 10);
    EXPECT_EQ(params.getLevelsCount(GameMode::Normal, false), 1);
    EXPECT_EQ(params.getLevelsCount(GameMode::Normal, true), 2);
    EXPECT_EQ(params.getTournamentReward(2).size(), 1u);
    EXPECT_EQ(params.getMultiplayerBet(0).kind, kScore::Ticket);

    // Two stars grant the first two of three rewards and leave the third slot empty. The last
    // number in the saved keys counts the stars from 0, so "_1" is the second star and "_2" the
    // third.
    const auto granted = params.onLevelFinished(kLevel, 2);
    EXPECT_TRUE(granted.size() == 3 && granted[0] && granted[1] && !granted[2]);
    EXPECT_TRUE(UserData::shared().get<bool>("levelreward_obtained0_1_1"));
    EXPECT_FALSE(UserData::shared().get<bool>("levelreward_obtained0_1_2"));

    // Multiplayer grants no level rewards, even for three stars.
    EXPECT_THAT(params.onLevelFinished({0, GameMode::Multiplayer}, 3), IsEmpty());
    // An index before or past the table gives an empty answer instead of reading outside it.
    for (const int index : {-1, 6}) {
        EXPECT_THAT(params.getTournamentReward(index), IsEmpty());
        EXPECT_EQ(params.getMultiplayerBet(index).cost, 0);
    }
}

using ShippedLevel = GameTest;

TEST_F(ShippedLevel, TheFirstLoadsWithItsRoadPlacesGridAndRewards) {
    const auto board = engine::make<GameBoard>();
    // The stage is attached before the level is loaded, so that it is there to receive the tower
    // places.
    const auto stage = engine::make<HeadlessStage>(board);
    loadSheets();
    board->loadLevel(kLevel);

    EXPECT_GE(stage->getTowerPlaces().size(), 4u);
    EXPECT_EQ(LevelParams::shared().getLevelReward(kLevel).size(), 3u);
    // An empty name among the creeps would mean a wave entry that says nowhere what to send.
    EXPECT_FALSE(board->getWaveGenerator().getCreepsRemained().contains(""));
    ASSERT_THAT(board->getCreepsRoutes(), testing::Not(IsEmpty()));

    // A hero can walk the road from one end to the other.
    const Route& road = board->getCreepsRoutes().front().main;
    // The walk goes between points an eighth of the road in from either end, not between the ends
    // themselves, and may stop up to 40 short of its goal.
    const engine::Vec2 goal = road[road.size() * 7 / 8];
    EXPECT_LT(board->getGrid()->buildPath(road[road.size() / 8], goal).back().distance(goal), 40);
}

} // namespace
