/*
 * Checks the daily reward from the streak's arithmetic up to the panel on the map. Rewards go from
 * the XML file through loadDay to drawCards, which turns entries into single cards from a pool,
 * and DailyRewardLayer hands those cards over as it is created. The panel tests take the other
 * end: the time of the last claim is put into the save, and the panel waits, counts down and
 * becomes ready. Save and config values are written before the panel is built.
 */
#include "meta/daily/DailyReward.h"
#include "cards/CardPool.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/text/TextInterface.h"
#include "meta/daily/DailyRewardLayer.h"
#include "meta/daily/DailyRewardNotificationLayer.h"
#include "unit/cards/CardsTest.h"
#include "zb/Config.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/XmlLoader.h"

#include <set>

using namespace testing;

namespace {

// The window is closed at its end: a claim at 4999 is inside one ending at 5000, a claim at 5000
// opens a new one at level 1. A reset time of 0 means no window yet, so the first claim opens one
// and still raises the level from 1 to 2. Later claims inside the window never move its end.
TEST(DailyStreak, GrowsInsideTheWindowOfTheFirstClaimAndStartsAgainAfterIt) {
    constexpr int kWeek = 7 * 86400;
    const struct {
        std::int64_t resetTime;
        int level;
        std::int64_t now;
        std::int64_t expectedResetTime;
        int expectedLevel;
    } cases[] = {
        {0, 1, 1000, 1000 + kWeek, 2},        // the first claim opens the window
        {5000, 4, 4999, 5000, 5},             // inside it the end stays put
        {5000, 8, 5000, 5000 + kWeek, 1},     // at its end the streak starts over
        {5000, 3, 900000, 900000 + kWeek, 1}, // and long after it
    };
    for (const auto& [resetTime, level, now, expectedResetTime, expectedLevel] : cases) {
        daily::Streak streak{resetTime, level};
        streak.claim(now, kWeek);
        EXPECT_EQ(streak.resetTime, expectedResetTime) << "claimed at " << now;
        EXPECT_EQ(streak.level, expectedLevel) << "claimed at " << now;
    }
}

// Day 1 asks for two cards of rarity 0, which a and b can fill but late cannot until its level is
// passed. Day 2 holds the awkward entries: level bounds the wrong way round, a rarity with no
// card, a fake card and a count of 0.
class DailyReward : public CardsTest {
protected:
    DailyReward() {
        writeCards(R"(<tower name="a"/> <tower name="b"/> <tower name="late" after_game_level="2"/>
                      <hero name="hero" rarity="1"/> <ability name="fake" rarity="2" fake="yes"/>)");
        write(daily::kRewardsPath, R"(<rewards>
            <reward><cards rarity="0" count="2" min_level="1" max_level="1"/></reward>
            <reward>
                <cards rarity="1" count="3" min_level="3" max_level="2"/>
                <cards rarity="3" count="2" min_level="1" max_level="1"/>
                <cards rarity="2" count="1" min_level="1" max_level="1"/>
                <cards rarity="0" count="0" min_level="1" max_level="1"/>
            </reward>
        </rewards>)");
    }
};

// Smaller units are dropped, not rounded: 3725 seconds are 1 h 2 min 5 s and read "1 h 2 min". A
// time already past reads as zero.
TEST_F(DailyReward, CountsDownInTheLargestTwoUnits) {
    const struct {
        int seconds;
        std::string_view expected;
    } cases[] = {{3725, "1 h 2 min"}, {86399, "23 h 59 min"}, {61, "1 min 1 s"}, {59, "59 s"}, {0, "0 s"}, {-5, "0 s"}};
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(daily::countdownText(seconds), expected) << seconds;
    }
}

// Days count from 1. The sizes are those of the entries in the file, so day 2 has four, the one
// with a count of 0 included; day 9 falls back to day 2.
TEST_F(DailyReward, ADayBeyondTheLastGivesTheLastAndNoFileGivesNothing) {
    EXPECT_THAT(daily::loadDay(1), SizeIs(1));
    EXPECT_THAT(daily::loadDay(2), SizeIs(4));
    EXPECT_THAT(daily::loadDay(9), SizeIs(4));
    EXPECT_THAT(daily::loadDay(0), IsEmpty());
}

TEST_F(DailyReward, DrawsOnlyFromRaritiesThatHaveCardsAndReadsBoundsEitherWay) {
    const CardPool pool(CardPool::isReached, Card::kCollectibleTypes);
    std::set<int> levels;
    // The level is drawn at random between 2 and 3, so 50 rounds of three heroes, 150 draws, make
    // sure in practice that both turn up.
    for (int round = 0; round < 50; ++round) {
        const std::vector<SameCards> drawn = daily::drawCards(daily::loadDay(2), pool);
        // No epic card exists: the hero three times at level 2 or 3, then the fake, and nothing for a count of 0.
        ASSERT_THAT(drawn, SizeIs(4));
        // A count of 3 comes out as three entries of one card each, so that each can have its own
        // level.
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(drawn[index].name, "hero");
            EXPECT_EQ(drawn[index].count, 1);
            levels.insert(drawn[index].level);
        }
        EXPECT_EQ(drawn[3].name, "fake");
    }
    EXPECT_THAT(levels, ElementsAre(2, 3));
}

TEST_F(DailyReward, GivesTheCardsBeforeTheyAreShownButNoFakeOne) {
    loadSheets();
    // Creating the layer is enough to give the cards; it is never put on a stage here.
    const auto first = DailyRewardLayer::create(1);
    ASSERT_TRUE(first);
    ASSERT_THAT(first->getCards(), SizeIs(2));
    int copies = 0;
    // Which of a and b is drawn is left to chance, so only the sum over the cards is fixed.
    for (const std::string name : {"a", "b", "late"}) {
        copies += card(name).getCollectedCount(true);
    }
    EXPECT_EQ(copies, 2) << "only cards of levels already passed";
    EXPECT_EQ(card("late").getCollectedCount(true), 0);

    const auto second = DailyRewardLayer::create(2);
    ASSERT_THAT(second->getCards(), SizeIs(4));
    // Day 1 draws no card of the hero's rarity, so all three copies come from day 2. The fake is
    // among the four cards shown but is not added to the collection.
    EXPECT_EQ(card("hero").getCollectedCount(true), 3);
    EXPECT_EQ(card("fake").getCollectedCount(true), 0);
}

// The day's opening builds up to its best card: the reward lists the rare hero first and the fake epic after it.
TEST_F(DailyReward, OpensWithItsRarestCardLast) {
    loadSheets();
    const auto day = DailyRewardLayer::create(2);
    ASSERT_TRUE(day);
    // The opening shows its cards from the last to the first.
    std::vector<int> rarities;
    for (const SameCards& cards : day->getCards()) {
        rarities.push_back(cards.rarity);
    }
    // The draw gives three heroes of rarity 1 and then the fake of rarity 2; the layer holds them
    // the other way round.
    EXPECT_EQ(rarities, (std::vector<int>{2, 1, 1, 1}));
}

} // namespace

namespace {

// The shipped panel on its own scene, the clocks standing still.
class DailyPanel : public GameTest {
protected:
    // Call it after the save and config are set up. The panel joins a running scene, and the short
    // pass lets it update before the checks.
    DailyRewardNotificationLayer& show() {
        loadSheets();
        _scene = SmartScene::create(LayerExt::create());
        engine::director().runScene(_scene);
        _panel = xmlLoader::load_node<DailyRewardNotificationLayer>("ini/dailyReward/panel.xml");
        _scene->getMainLayer()->addChild(_panel);
        pass(0.1f);
        return *_panel;
    }

    IntrusivePtr<SmartScene> _scene;
    IntrusivePtr<DailyRewardNotificationLayer> _panel;
};

// A claimed day stays on the map as a plate that counts down, and turns back into the day's button as the next one
// comes.
TEST_F(DailyPanel, AWaitReadFromTheSaveCountsDownInSightAndTheLevelsPassedDecideTheLook) {
    const std::int64_t now = engine::wallClockSeconds();
    // The claim lies 61 seconds short of a day back, so 61 seconds of waiting are left, which the
    // label shows as "1 min 1 s".
    UserData::shared().write("daily_reward_start_time", std::to_string(now - 86400 + 61));
    UserData::shared().write("daily_reward_level", "3");
    Config::shared().set("dailyRewardLevel", "0");
    DailyRewardNotificationLayer& panel = show();
    const auto shown = [&](const char* path) { return panel.getChildByPath(path)->isVisible(); };
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.isReady());
    EXPECT_EQ(panel.getLevel(), 3);
    EXPECT_EQ(dynamic_cast<engine::TextInterface*>(panel.getChildByPath("time_label"))->getString(), "1 min 1 s");
    EXPECT_TRUE(shown("time_label"));
    EXPECT_FALSE(shown("ready"));
    EXPECT_FALSE(shown("i1/count_label")) << "the plate has no room for the cards";
    // Leaves and enters the map without building a new panel, so the same object has to come back
    // still waiting.
    panel.onExit();
    panel.onEnter();
    EXPECT_TRUE(panel.isVisible()) << "entering the map again during the wait";
    // 62 seconds outlast the 61 that were left, so the plate becomes the day's button without
    // being entered again.
    pass(62);
    EXPECT_TRUE(panel.isReady());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(shown("ready"));
    EXPECT_FALSE(shown("time_label"));
    EXPECT_TRUE(shown("i1/count_label")) << "the day shows its cards";

    // Switching the panel off hides it at once, though its day is ready, and saves the choice.
    panel.setActive(false);
    EXPECT_EQ(UserData::shared().get_string("DailyRewardNotificationLayerActive"), "no");
    EXPECT_FALSE(panel.isVisible());

    Config::shared().set("dailyRewardLevel", "3");
    panel.onExit();
    panel.onEnter();
    EXPECT_FALSE(panel.isVisible());
}

} // namespace
