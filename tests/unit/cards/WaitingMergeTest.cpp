#include "cards/screens/WaitingMerge.h"
#include "engine/base/Clock.h"
#include "unit/cards/CardsTest.h"

namespace {

class WaitingMerge : public CardsTest {
protected:
    WaitingMerge() {
        writeCards(R"(<tower name="a"><cardlevels><level/><level/><level/></cardlevels></tower>
                      <hangar name="h"><cardlevels><level/><level/></cardlevels></hangar>)",
                   "<upgradetime><t>60</t><t>60</t></upgradetime>");
        store().write("CardsController_loadDefaultDecks_ignore", true);
    }

    static void give(const std::string& name, int level, int copies) {
        for (int copy = 0; copy < copies; ++copy) {
            cards().addToCollection(name, level);
        }
    }
};

TEST_F(WaitingMerge, NamesAMergeThatMakesABetterCopyOfACardOfTheShownKinds) {
    EXPECT_EQ(describeWaitingMerge(Card::kBattleTypes), "");

    give("a", 1, 3);
    cards().setCardToUpgrade("a", 1, 60);
    ASSERT_TRUE(cards().isCardUpgrading());
    EXPECT_EQ(describeWaitingMerge(Card::kBattleTypes),
              "Your level 2 a_name is still merging in the workshop. Meanwhile your level 1 card goes into battle.");
    // The hangar shows no towers.
    EXPECT_EQ(describeWaitingMerge(Card::Type::Hangar), "");
    engine::shiftWallClock(61);
    EXPECT_EQ(
        describeWaitingMerge(Card::kBattleTypes),
        "Your level 2 a_name waits in the workshop. Until you collect it there, your level 1 card goes into battle.");

    // A copy as good as the merged one is shown already: there is nothing to wait for.
    give("a", 2, 1);
    EXPECT_EQ(describeWaitingMerge(Card::kBattleTypes), "");

    cards().applyCardUpgrade();
    EXPECT_EQ(describeWaitingMerge(Card::kBattleTypes), "");
    // The names of this test's cards, which have no texts.
    takeReports();
}

TEST_F(WaitingMerge, GivesTheLevelOfTheBetterCopyOnlyToTheCardThatIsMerging) {
    give("a", 1, 2);
    give("h", 1, 1);
    EXPECT_EQ(findBetterCopyMerging(*cards().getCard("a")), 0) << "with no merge";

    cards().setCardToUpgrade("a", 1, 60);
    EXPECT_EQ(findBetterCopyMerging(*cards().getCard("a")), 2);
    EXPECT_EQ(findBetterCopyMerging(*cards().getCard("h")), 0) << "another card";
    // Finished and not yet collected, the merged copy still waits.
    engine::shiftWallClock(61);
    EXPECT_EQ(findBetterCopyMerging(*cards().getCard("a")), 2);
    // A copy as good is owned already: the card is shown at that level, and nothing better waits.
    give("a", 2, 1);
    EXPECT_EQ(findBetterCopyMerging(*cards().getCard("a")), 0);
}

} // namespace
