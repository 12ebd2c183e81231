#include "../board/BoardTest.h"

namespace {

using AutoGameplayTest = BoardTest;

TEST_F(AutoGameplayTest, BuysOneUpgradeASecondOfTheLinesThatATowerHas) {
    load(kRoad + R"(<waves><wave count="1" defaultname="post" defaultdelay="99"/></waves>)");
    put("gun", {100, 100}); // its one upgrade is free, and takes the first second
    const auto tower = put("single", {300, 100});

    _board->runAutoGameplay();
    run(2.5f);
    EXPECT_EQ(tower->getCurrentUpgradeLevel(0), 1u);
    run(5);
    EXPECT_EQ(tower->getCurrentUpgradeLevel(0), 2u);
    EXPECT_EQ(money(kScore::Gear), 20);
}

} // namespace
