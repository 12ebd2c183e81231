/*
 * Checks what rewards give and which cards a pool lets through, against a small sheet whose cards
 * each differ in one or two attributes. Rewards are loaded from one-line XML, and their effect is
 * read after obtain from the store or from the collected cards. CardPool is tested directly for
 * its filters, its draws by rarity and the packs that grantCards hands out.
 */
#include "cards/CardPool.h"
#include "playerdata/rewards/RewardCard.h"
#include "playerdata/rewards/UIReward.h"
#include "unit/cards/CardsTest.h"
#include "zb/xml/Macros.h"

using namespace testing;

namespace {

class Rewards : public CardsTest {
protected:
    // A card without a rarity counts as rarity 0, so the sheet has four such towers, three cards
    // of rarity 1, one of rarity 2 and none of rarity 3.
    Rewards() {
        writeCards(R"(<tower name="a"/> <tower name="b"/> <tower name="late" after_game_level="2"/>
                      <tower name="never" availabled="no"/> <tower name="epic" rarity="2"/>
                      <hero name="hero" rarity="1"/> <ability name="fake" rarity="1" fake="yes"/>
                      <hangar name="part" rarity="1"/>)");
    }

    // The document is gone once this returns, so a reward has to read all it needs while loading.
    static IntrusivePtr<Reward> load(const std::string& attributes) {
        pugi::xml_document document;
        document.load_string(("<reward " + attributes + "/>").c_str());
        return Reward::loadReward(document.first_child());
    }
    // The temporary from load lives until the end of the statement, so the new pointer takes its
    // share before the old one lets go. The result is null for any other kind of reward.
    static IntrusivePtr<RewardCard> loadCard(const std::string& attributes) {
        return IntrusivePtr<RewardCard>(dynamic_cast<RewardCard*>(load("type='rewardcard' " + attributes).get()));
    }
};

TEST_F(Rewards, GiveCurrenciesAndCopies) {
    load("type='rewardscore' score='ticket' count='3'")->obtain();
    EXPECT_EQ(store().get<int>("scores_6"), 3);
    loadCard("cardname='a' count='2'")->obtain();
    loadCard("cardname='b'")->obtain();
    EXPECT_EQ(card("a").getCopies(1), 2);
    // Loading alone grants nothing: the reward for "b" was never obtained.
    EXPECT_FALSE(card("b").isCollected());

    EXPECT_FALSE(load("type='sprite'"));
    EXPECT_THAT(takeReports(), SizeIs(1));
}

TEST_F(Rewards, DrawWithinTheirLimitsAndReportTheKindOfTheCardDrawn) {
    std::set<std::string> drawn;
    std::set<int> counts;
    // With 200 rounds it is very unlikely that a card or a count that can come up is missed.
    for (int round = 0; round < 200; ++round) {
        const auto reward =
            loadCard("cardname='random' cardtype='random' rarity_max='1' count='random' count_min='2' count_max='4'");
        ASSERT_EQ(reward->getCardType(), card(reward->getCardName()).getTypeName());
        drawn.insert(reward->getCardName());
        counts.insert(reward->getCount());
    }
    // The set is sorted, so the order of the draws does not matter. "epic" is over rarity_max and
    // "never" is not available, while "late" can be drawn before its level is passed.
    EXPECT_THAT(drawn, ElementsAre("a", "b", "fake", "hero", "late", "part"));
    EXPECT_THAT(counts, ElementsAre(2, 3, 4));
}

TEST_F(Rewards, WithNothingToDrawGiveAndShowNothing) {
    // The only hero has rarity 1, so a maximum of 0 leaves nothing to draw. With the limits
    // crossed, 3 over 2, the minimum is the count.
    const auto reward =
        loadCard("cardname='random' cardtype='hero' rarity_max='0' count='random' count_min='3' count_max='2'");
    EXPECT_EQ(reward->getCount(), 3);
    reward->obtain();
    EXPECT_THAT(names(cards().getCollection(Card::kCollectibleTypes)), IsEmpty());
    EXPECT_FALSE(UIReward::create(reward.get(), UIReward::Size::Big, false));
}

TEST_F(Rewards, ADoubledAmountKeepsItsHeap) {
    loadSheets();
    ASSERT_TRUE(UIReward::create(load("type='rewardscore' count='5'").get(), UIReward::Size::Small, true));
    // Creating the widget leaves these macros set, so they are parsed after it. The count of 5
    // reads as 10, with the medium heap alone.
    EXPECT_EQ(xmlLoader::macros::parse("##count## ##low## ##medium## ##high## ##size##"), "10 no yes no small");
}

TEST_F(Rewards, APoolHoldsWhatItsFilterLetsIn) {
    EXPECT_THAT(CardPool().getCards(0), ElementsAre(&card("a"), &card("b")));
    EXPECT_THAT(CardPool(CardPool::isReached).getCards(0), Contains(&card("never")));
    EXPECT_THAT(CardPool(CardPool::isForSale).getCards(1), ElementsAre(&card("hero"), &card("part")));
    store().level_setCountPassed(2);
    // A fresh pool is built after the store changes, and with two levels passed it holds "late" as
    // well.
    EXPECT_THAT(CardPool().getCards(0), Contains(&card("late")));
    EXPECT_EQ(CardPool().draw(3), nullptr);
    EXPECT_THAT(CardPool().drawCopies(3, 5), IsEmpty());
}

TEST_F(Rewards, APackGrantsExactlyItsCountThoughACardComesUpTwice) {
    int expected = 0;
    for (int count = 0; count <= 30; ++count) {
        const std::vector<SameCards> pack = CardPool().drawCopies(0, count, 2);
        // The number of entries squared stays within the count: 8 copies come in at most 2
        // entries, 9 in at most 3, and none at all for 0.
        EXPECT_LE(pack.size() * pack.size(), count);
        EXPECT_THAT(pack, Each(Field(&SameCards::count, Gt(0))));
        grantCards(pack);
        expected += count;
        // Nothing is reset between rounds, so the total runs on, up to 465 after the round of 30.
        ASSERT_EQ(card("a").getCollectedCount(true) + card("b").getCollectedCount(true), expected);
    }
    EXPECT_THAT(card("a").getCollected(), ElementsAre(Key(1), Key(2)));
}

} // namespace
