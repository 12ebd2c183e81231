#include "BattleSceneTest.h"

#include "battle/heroes/Hero.h"
#include "battle/hud/ScoreNode.h"
#include "battle/scene/LevelStatisticLayer.h"
#include "cards/CardsController.h"
#include "engine/text/Label.h"
#include "platform/Leaderboard.h"
#include "platform/PlayServises.h"

#include <fstream>
#include <iterator>

using namespace engine;

namespace {

// A survival level that pays twice, every fourth wave, and a tournament whose runs pay nothing: its prizes go by place.
const std::string kLevels = R"(<levels>
    <survival rewardeverywaves="4"><level_1><reward>
        <gold type="rewardscore" score="gold" count="40"/><gold type="rewardscore" score="gold" count="50"/>
    </reward></level_1></survival>
    <tournament><level_1><reward_for_level/><reward_for_rating>
        <place_1/><place_2/><place_3/><place_4/><place_5/>
    </reward_for_rating></level_1></tournament>
</levels>)";

class LevelStatisticTest : public BattleSceneTest {
protected:
    LevelStatisticTest() { write("ini/maps/levels.xml", kLevels); }

    LevelStatisticLayer& finish(int wavesFinished) {
        FinishLevelParams result;
        result.wavesFinished = wavesFinished;
        return finish(result, LevelStatisticLayer::Result::Neutral);
    }
    LevelStatisticLayer& finish(const FinishLevelParams& result, LevelStatisticLayer::Result outcome) {
        scene()->onLevelFinished(result);
        _statistics = scene()->openLevelStatistic(outcome, result);
        scene()->pushLayer(_statistics, true, false, false);
        return *_statistics;
    }

    static bool isShown(LevelStatisticLayer& layer, const std::string& path) {
        const Node* node = layer.getChildByPath(path);
        return node && node->isVisible();
    }
    static std::string text(LevelStatisticLayer& layer, const std::string& path) {
        const auto* label = dynamic_cast<Label*>(layer.getChildByPath(path));
        return label ? label->getString() : "<no label at " + path + ">";
    }

    static void setBest(int level, int result) {
        UserData::shared().write(PlayServises::Leaderboard::getRecordKey(Leaderboard::shared().getLevelID(level)),
                                 result);
    }

    // The shipped English, with one line written anew.
    void translate(const std::string& name, const std::string& line) {
        std::ifstream file(TINWALL_SOURCE_DIR "/data/lang/en.plist");
        std::string english(std::istreambuf_iterator<char>(file), {});
        const std::string key = "<key>" + name + "</key><string>";
        const std::size_t from = english.find(key);
        ASSERT_NE(from, std::string::npos) << name;
        const std::size_t at = from + key.size();
        english.replace(at, english.find("</string>", at) - at, line);
        write("lang/en.plist", english);
    }

    IntrusivePtr<LevelStatisticLayer> _statistics;
};

} // namespace

TEST_F(LevelStatisticTest, AnEndlessLevelShowsASocketForEachRewardItPaysAndWhenItComes) {
    const struct {
        int wavesFinished;
        bool firstLocked;
        bool secondLocked;
    } cases[] = {{3, true, true}, {4, false, true}, {9, false, false}};
    start(kField, GameMode::Survival);
    for (const auto& [waves, firstLocked, secondLocked] : cases) {
        LevelStatisticLayer& result = finish(waves);
        EXPECT_EQ(isShown(result, "window/socket1"), firstLocked) << waves << " waves";
        EXPECT_EQ(isShown(result, "window/socket2"), secondLocked) << waves << " waves";
        EXPECT_FALSE(isShown(result, "window/socket3")) << "the level pays only two rewards";
        EXPECT_EQ(text(result, "window/socket1/hint"), "Outlast wave 4");
        EXPECT_EQ(text(result, "window/socket2/hint"), "Outlast wave 8");
        EXPECT_EQ(result.getChildByPath("reward/0") != nullptr, !firstLocked) << waves << " waves";
        pass(1.5f);
        EXPECT_EQ(text(result, "window/waves/value"), toStr(waves)) << "an endless run has no end to count to";
        // The count takes in a wave once its last raider sets out, so the wave that broke the gate is counted too: the
        // caption claims none held, and says why it can be one short of the battle's counter, which takes in the wave
        // under way as it sets out.
        EXPECT_EQ(text(result, "window/waves/caption"), "Full waves");
        _statistics->removeFromParent();
    }
}

TEST_F(LevelStatisticTest, ATournamentRunShowsTheTimeThatRanksItAndNoRewardsItCannotEarn) {
    startTournamentRun(0.1f);
    passUntil([] { return scene()->getScoreNode()->getTime() > 83.25f; });

    LevelStatisticLayer& result = finish(5);
    for (const char* socket : {"window/socket1", "window/socket2", "window/socket3"}) {
        EXPECT_FALSE(isShown(result, socket)) << socket;
    }
    EXPECT_FALSE(isShown(result, "window/score"));
    EXPECT_TRUE(isShown(result, "window/time"));
    EXPECT_EQ(text(result, "window/time/caption"), "Time");
    EXPECT_THAT(text(result, "window/time/value"), testing::StartsWith("01:23."));
    EXPECT_TRUE(isShown(result, "window/no_rewards"));
    EXPECT_THAT(text(result, "window/no_rewards"), testing::HasSubstr("hold out"));
}

// The map's trophy adds up the best result of each level, where a result is the score times the lives kept: a
// victory works out its own and says what the trophy makes of it, so that its points and the map's figure tell one
// story, whether or not the battle beat the level's best.
TEST_F(LevelStatisticTest, AVictoryShowsItsResultAndWhatTheTrophyAddsUp) {
    const struct {
        int livesLeft;
        int bestBefore;
        const char* recordLine;
        const char* totalLine;
    } cases[] = {
        {20, 0, "You kept 20 lives, so your score counts ×20. Total: 105,440!",
         "Your best total here: 105,440. The map's trophy adds up your best totals: 108,440"},
        {20, 200000, "You kept 20 lives, so your score counts ×20. Total: 105,440!",
         "Your best total here: 200,000. The map's trophy adds up your best totals: 203,000"},
        {1, 0, "You kept 1 life, so your score counts ×1. Total: 5,272!",
         "Your best total here: 5,272. The map's trophy adds up your best totals: 8,272"},
    };
    start(kField, GameMode::Normal);
    FinishLevelParams result;
    result.score = 5272;
    result.stars = 3;
    for (const auto& [livesLeft, bestBefore, recordLine, totalLine] : cases) {
        result.livesLeft = livesLeft;
        setBest(1, 3000);
        setBest(0, bestBefore);
        // What the board records as the battle ends.
        Leaderboard::shared().fix(0, levelRecordOf(result, GameMode::Normal));
        LevelStatisticLayer& victory = finish(result, LevelStatisticLayer::Result::Victory);
        EXPECT_EQ(text(victory, "window/record"), recordLine);
        EXPECT_EQ(text(victory, "window/record_total"), totalLine);
        _statistics->removeFromParent();
    }
    result.livesLeft = 20;
    EXPECT_EQ(levelRecordOf(result, GameMode::Hard), 105440);
    EXPECT_EQ(levelRecordOf(result, GameMode::Survival), 5272) << "survival counts its score alone";
}

// A translation puts the victory line's figures in an order of its own, or leaves one of them out: each is the one
// that its name says.
TEST_F(LevelStatisticTest, AVictorysLineReadsRightWithItsFiguresInAnotherOrder) {
    translate("result_record_many", "##record_text## in all: your score ×##lives_text##");
    start(kField, GameMode::Normal);
    FinishLevelParams result;
    result.score = 5272;
    result.stars = 3;
    result.livesLeft = 20;
    EXPECT_EQ(text(finish(result, LevelStatisticLayer::Result::Victory), "window/record"),
              "105,440 in all: your score ×20");
}

// So does the line on the map's trophy: the trophy's figure first, and then the level's.
TEST_F(LevelStatisticTest, TheTrophysLineReadsRightWithItsFiguresInAnotherOrder) {
    translate("result_record_total", "The trophy: ##trophy_total_text##, of which here ##best_total_text##");
    start(kField, GameMode::Normal);
    setBest(1, 3000);
    setBest(0, 200000);
    FinishLevelParams result;
    result.score = 5272;
    result.stars = 3;
    result.livesLeft = 20;
    EXPECT_EQ(text(finish(result, LevelStatisticLayer::Result::Victory), "window/record_total"),
              "The trophy: 203,000, of which here 200,000");
}

// A lost battle says how far the player got, out of the level's waves: the waves whose raiders have all set out, as
// the battle's record counts them, under a caption that claims no more. A gate that falls to the last wave's raiders
// counts every wave. The score bar, in sight behind the window, says the same, where it counted the wave under way.
TEST_F(LevelStatisticTest, ADefeatCountsItsWavesOutOfTheLevels) {
    std::string threeWaves = kField;
    const std::string oneWave = R"(<wave defaultname="creep_raider" count="1"/>)";
    threeWaves.replace(threeWaves.find("<waves>"), std::string("<waves>").size() + oneWave.size(),
                       R"(<waves defaultdelayonewave="1"><wave defaultname="creep_raider" count="1"/>)"
                       R"(<wave defaultname="creep_raider" count="3"/><wave defaultname="creep_raider" count="1"/>)");
    start(threeWaves, GameMode::Normal);
    ScoreCounter::shared().setMoney(kScore::Life, 100, false);
    layer().startWaveAfter({}, 0.1f);
    passUntil([] { return board().getWaveGenerator().getWaveIndex() == 2; });
    pass(1);
    const auto* bar = dynamic_cast<Label*>(scene()->getScoreNode()->getChildByName("waves"));
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->getString(), "2/3");
    const FinishLevelParams inTheSecond = board().getFinishParams();
    passUntil([] { return board().getFinishParams().wavesFinished == 3; });
    const FinishLevelParams allSent = board().getFinishParams();

    const struct {
        const FinishLevelParams& result;
        const char* shown;
    } cases[] = {{inTheSecond, "1/3"}, {allSent, "3/3"}};
    for (const auto& [result, shown] : cases) {
        LevelStatisticLayer& defeat = finish(result, LevelStatisticLayer::Result::Defeat);
        pass(1.5f);
        EXPECT_EQ(text(defeat, "window/waves/value"), shown);
        EXPECT_EQ(text(defeat, "window/waves/caption"), "Waves");
        EXPECT_EQ(bar->getString(), shown);
        scene()->removeChild(_statistics);
    }
}

// The box's figures count up to the number as the line under them writes it, with the language's grouping.
TEST_F(LevelStatisticTest, AVictorysFiguresCountUpToTheirGroupedNumbers) {
    start(kField, GameMode::Normal);
    FinishLevelParams result;
    result.score = 5272;
    result.creepsKilled = 1095;
    result.wavesFinished = 1;
    result.livesLeft = 20;
    LevelStatisticLayer& victory = finish(result, LevelStatisticLayer::Result::Victory);
    // The count-up waits 0.3 s and runs 0.9 s; midway it is grouped too.
    pass(0.75f);
    const std::string midway = text(victory, "window/score/value");
    EXPECT_THAT(midway, testing::MatchesRegex("[0-9],[0-9][0-9][0-9]")) << midway;
    pass(1);
    EXPECT_EQ(text(victory, "window/score/value"), "5,272");
    EXPECT_EQ(text(victory, "window/kills/value"), "1,095");
    EXPECT_EQ(text(victory, "window/waves/value"), "1/1");
}

// A defeat's tips start with what went wrong, where the battle's figures tell it: no tower bought, or gears enough
// for one left over. A word on upgrading waits for a player who had towers to upgrade.
TEST_F(LevelStatisticTest, ADefeatsTipsFitHowTheBattleWent) {
    start(kField, GameMode::Normal);
    const int tower = CardsController::shared().getCheapestTowerInDeck();
    ASSERT_GT(tower, 0) << "the deck holds a tower";
    const struct {
        int towersBuilt;
        int gearsLeft;
        std::vector<std::string> tips;
    } cases[] = {
        {0, tower, {"no_tower", "gears_left", "scout"}},
        {0, tower - 1, {"no_tower", "scout", "cards"}},
        {1, tower, {"gears_left", "upgrade", "scout"}},
        {1, 0, {"upgrade", "scout", "cards"}},
    };
    for (const auto& [towersBuilt, gearsLeft, tips] : cases) {
        ScoreCounter::shared().setMoney(kScore::Gear, gearsLeft, false);
        FinishLevelParams result;
        result.towersBuilt = towersBuilt;
        LevelStatisticLayer& defeat = finish(result, LevelStatisticLayer::Result::Defeat);
        // Top to bottom.
        std::vector<std::pair<float, std::string>> rows;
        for (const auto& tip : defeat.getChildByPath("window/tips")->getChildren()) {
            if (tip->isVisible()) {
                rows.emplace_back(-tip->getPositionY(), tip->getName());
            }
        }
        std::ranges::sort(rows);
        std::vector<std::string> shown;
        for (const auto& [height, name] : rows) {
            shown.push_back(name);
        }
        EXPECT_EQ(shown, tips) << towersBuilt << " towers built, " << gearsLeft << " gears left";
        if (std::ranges::find(tips, "gears_left") != tips.end()) {
            EXPECT_THAT(text(defeat, "window/tips/gears_left/text"),
                        testing::StartsWith("You kept " + toStr(gearsLeft) + " gears unspent."));
        }
        _statistics->removeFromParent();
    }
}

// Gears paid for a hero are no tower: the player is still told to build one, and told of upgrades once he has.
TEST_F(LevelStatisticTest, ADefeatsBuildTipGoesByTheTowersBuiltNotTheGearsSpent) {
    start(kField, GameMode::Normal);
    ASSERT_TRUE(board().createHero("hero_ironhand", {300, 400}, 1, {}));
    ASSERT_GT(board().getFinishParams().gearsSpent, 0);
    LevelStatisticLayer& heroOnly = finish(board().getFinishParams(), LevelStatisticLayer::Result::Defeat);
    EXPECT_TRUE(isShown(heroOnly, "window/tips/no_tower"));
    EXPECT_FALSE(isShown(heroOnly, "window/tips/upgrade"));
    _statistics->removeFromParent();

    ScoreCounter::shared().setMoney(kScore::Gear, 200, false);
    ASSERT_TRUE(layer().createTower(CardsController::shared().getCard("archer"), kPlace));
    LevelStatisticLayer& withTower = finish(board().getFinishParams(), LevelStatisticLayer::Result::Defeat);
    EXPECT_FALSE(isShown(withTower, "window/tips/no_tower"));
    EXPECT_TRUE(isShown(withTower, "window/tips/upgrade"));
}
