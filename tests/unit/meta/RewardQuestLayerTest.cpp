#include "meta/quests/RewardQuestLayer.h"

#include "unit/cards/CardsTest.h"

using namespace testing;

namespace {

class QuestRewardScreen : public CardsTest {
protected:
    QuestRewardScreen() {
        writeCards(R"(<tower name="only" rarity="1"/> <tower name="late" rarity="1" after_game_level="3"/>
                      <tower name="never" rarity="1" availabled="no"/> <tower name="plain"/>)");
    }
    static QuestRewards rewards(const std::string& children) {
        pugi::xml_document document;
        document.load_string(("<rewards>" + children + "</rewards>").c_str());
        QuestRewards result;
        result.loadXML(document.first_child());
        return result;
    }
    static int copiesOf(const std::string& name) { return card(name).getCopies(1); }
};

// The one card of a rarity comes up in every draw, and still the collection gets just the count.
TEST_F(QuestRewardScreen, AddsExactlyTheCountWhenACardIsDrawnMoreThanOnce) {
    loadSheets();
    for (const int count : {1, 5, 9}) {
        const int before = copiesOf("only");
        const auto screen = engine::make<RewardQuestLayer>();
        ASSERT_TRUE(screen->init(rewards("<reward type='rewardcard' rarity='1' count='" + toStr(count) + "'/>")));
        EXPECT_EQ(copiesOf("only") - before, count);
        EXPECT_FALSE(card("late").isCollected());
        EXPECT_FALSE(card("never").isCollected());
    }
}

// The gold is paid and saved at once; the icons that fly to the bar are for show and pay nothing more.
TEST_F(QuestRewardScreen, PaysGoldAndNothingAfterIt) {
    loadSheets();
    const int before = gold();
    const QuestRewards reward = rewards("<reward type='rewardscore' count='40'/>"
                                        "<reward type='rewardcard' rarity='0' count='3'/>");
    EXPECT_EQ(reward.getCountScore(), "40");
    EXPECT_EQ(reward.getIcon(), "shop::icons/cards1.png");
    const auto screen = engine::make<RewardQuestLayer>();
    ASSERT_TRUE(screen->init(reward));
    EXPECT_EQ(gold() - before, 40);
    EXPECT_FALSE(card("plain").isCollected());
    EXPECT_EQ(store().get<int>("scores_1"), before + 40);
    pass(2);
    EXPECT_EQ(gold() - before, 40);
}

// The opening builds up to the best card of the reward, whatever order its rewards were written in.
TEST_F(QuestRewardScreen, OpensWithItsRarestCardLast) {
    loadSheets();
    const auto screen = engine::make<RewardQuestLayer>();
    ASSERT_TRUE(screen->init(rewards("<reward type='rewardcard' rarity='0' count='2'/>"
                                     "<reward type='rewardcard' rarity='1' count='1'/>")));
    // The opening shows its cards from the last to the first.
    std::vector<int> rarities;
    for (const SameCards& cards : screen->getCards()) {
        rarities.push_back(cards.rarity);
    }
    EXPECT_EQ(rarities, (std::vector<int>{1, 0}));
}

// A quest pays the currency it names, and its list shows that currency: stars go to the stars, not to the gold.
TEST_F(QuestRewardScreen, PaysTheCurrencyItNames) {
    loadSheets();
    const struct {
        const char* score;
        kScore kind;
        const char* icon;
    } cases[] = {
        {"gold", kScore::Gold, "other::rewards/reward_crystals_2_big.png"},
        {"star", kScore::Star, "icons::large/star.png"},
        {"fuel", kScore::Fuel, "shop::icons/fuel1.png"},
    };
    for (const auto& [score, kind, icon] : cases) {
        ScoreCounter& counter = ScoreCounter::shared();
        const int goldBefore = gold();
        const int before = counter.getMoney(kind);
        const QuestRewards reward =
            rewards("<reward type='rewardscore' score='" + std::string(score) + "' count='2'/>");
        EXPECT_EQ(reward.getIcon(), icon) << score;
        EXPECT_EQ(reward.getCountText(), "2") << score;
        const auto screen = engine::make<RewardQuestLayer>();
        ASSERT_TRUE(screen->init(reward));
        EXPECT_EQ(counter.getMoney(kind) - before, 2) << score;
        EXPECT_EQ(store().get<int>("scores_" + toStr(static_cast<int>(kind))), before + 2) << score;
        if (kind != kScore::Gold) {
            EXPECT_EQ(gold(), goldBefore) << score;
        }
    }
}

// The count under the quest's icon belongs to the reward the icon shows, the last one, whichever kind it is.
TEST_F(QuestRewardScreen, CountsTheRewardItsIconShows) {
    const struct {
        const char* children;
        const char* icon;
        const char* count;
    } cases[] = {
        {"<reward type='rewardscore' count='40'/>", "other::rewards/reward_crystals_2_big.png", "40"},
        {"<reward type='rewardcard' rarity='0' count='2'/>", "shop::icons/cards1.png", "x2"},
        {"<reward type='rewardcard' rarity='3' count='1'/>", "shop::icons/cards2.png", "x1"},
        {"<reward type='rewardscore' count='40'/><reward type='rewardcard' rarity='0' count='3'/>",
         "shop::icons/cards1.png", "x3"},
        {"<reward type='rewardcard' rarity='0' count='3'/><reward type='rewardscore' count='40'/>",
         "other::rewards/reward_crystals_2_big.png", "40"},
    };
    for (const auto& [children, icon, count] : cases) {
        const QuestRewards reward = rewards(children);
        EXPECT_EQ(reward.getIcon(), icon) << children;
        EXPECT_EQ(reward.getCountText(), count) << children;
    }
}

} // namespace
