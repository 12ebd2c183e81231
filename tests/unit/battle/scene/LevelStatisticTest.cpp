#include "BattleSceneTest.h"

#include "battle/hud/ScoreNode.h"
#include "battle/scene/LevelStatisticLayer.h"
#include "engine/text/Label.h"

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

// The map's trophy adds up each level's record, the score times the lives kept: a victory shows that sum, so that its
// points and the map's figure tell one story.
TEST_F(LevelStatisticTest, AVictoryShowsHowItsPointsBecomeTheLevelsRecord) {
    start(kField, GameMode::Normal);
    FinishLevelParams result;
    result.score = 5272;
    result.livesLeft = 20;
    result.stars = 3;
    LevelStatisticLayer& victory = finish(result, LevelStatisticLayer::Result::Victory);
    EXPECT_EQ(text(victory, "window/record"), "105,440 for your record: your 5,272 points times the 20 lives you kept");
    EXPECT_EQ(levelRecordOf(result, GameMode::Hard), 105440);
    EXPECT_EQ(levelRecordOf(result, GameMode::Survival), 5272) << "survival counts its score alone";
}

// The box's figures count up to the number as the line under them writes it, with the language's grouping.
TEST_F(LevelStatisticTest, AVictorysFiguresCountUpToTheirGroupedNumbers) {
    start(kField, GameMode::Normal);
    FinishLevelParams result;
    result.score = 5272;
    result.creepsKilled = 1095;
    result.wavesFinished = 7;
    result.livesLeft = 20;
    LevelStatisticLayer& victory = finish(result, LevelStatisticLayer::Result::Victory);
    // The count-up waits 0.3 s and runs 0.9 s; midway it is grouped too.
    pass(0.75f);
    const std::string midway = text(victory, "window/score/value");
    EXPECT_THAT(midway, testing::MatchesRegex("[0-9],[0-9][0-9][0-9]")) << midway;
    pass(1);
    EXPECT_EQ(text(victory, "window/score/value"), "5,272");
    EXPECT_EQ(text(victory, "window/kills/value"), "1,095");
    EXPECT_EQ(text(victory, "window/waves/value"), "7");
}
