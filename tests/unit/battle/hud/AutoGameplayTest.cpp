#include "../board/BoardTest.h"

namespace {

using AutoGameplayTest = BoardTest;

TEST_F(AutoGameplayTest, BuysOneUpgradeASecondOfTheLinesThatATowerHas) {
    write("ini/cards/cards.xml", R"(<root><cards>
        <tower name="plain" early="yes" paramcollection="cost_upgrade00:1,cost_upgrade10:1"/>
        <tower name="single" early="yes" paramcollection="cost_upgrade00:30,cost_upgrade01:50,cost_upgrade02:40"/>
    </cards></root>)");
    write("ini/units/plain.xml", R"(<unit type="unit" name="plain" unittype="tower"/>)");
    write("ini/units/single.xml", R"(<unit type="unit" name="single" unittype="tower">
        <upgrades><line><level/><level/><level/><level/></line></upgrades></unit>)");
    load(kRoad + R"(<waves><wave count="1" defaultname="post" defaultdelay="99"/></waves>)");
    put("plain", {100, 100});
    const auto tower = put("single", {300, 100});

    _board->runAutoGameplay();
    run(1.5f);
    EXPECT_EQ(tower->getCurrentUpgradeLevel(0), 1u);
    run(5);
    EXPECT_EQ(tower->getCurrentUpgradeLevel(0), 2u);
    EXPECT_EQ(money(kScore::Gear), 20);
}

} // namespace
