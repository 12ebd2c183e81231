/*
 * Checks what it takes to put towers, ability units, heroes and bonus items on the board, and what
 * is paid and given back. The tests go through the board's create and remove methods, then read
 * the gears, the tower place, the unit list and the stage's log to see that these agree. A refusal
 * has to leave all of that as it was. Prices are not stated anywhere here; they show as
 * differences from the 100 gears that load gives.
 */
#include "BoardTest.h"

#include "battle/heroes/Hero.h"
#include "battle/scene/TowerPlace.h"
#include "cards/CardsController.h"

#include <fmt/core.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Building = BoardTest;

// The gun costs 50, so 49 is refused and one more gear leaves exactly 0. The sale pays back 35,
// and the 15 that stay lost are what the finish record counts as spent.
TEST_F(Building, ATowerIsRefusedOneGearShortThenBuiltUpgradedAndSold) {
    load();
    _board->setStartScore(49);
    EXPECT_FALSE(_board->createTower("gun", kPlace, true));
    EXPECT_EQ(money(kScore::Gear), 49);

    _board->addLevelScore(1);
    const auto tower = _board->createTower("gun", kPlace, true);
    ASSERT_TRUE(tower);
    EXPECT_EQ(money(kScore::Gear), 0);
    EXPECT_FALSE(_board->isTowerPlace(kPlace));
    EXPECT_EQ(_board->getTowerInLocation(kPlace), tower);

    tower->upgrade(0);
    const auto creep = putCreep({500, 0}, R"(health="100")");
    // Stops on the first frame that shows a loss, so the 75 below measures the first damage of 25
    // and nothing after it.
    runUntil([&] { return creep->getCurrentHealth() < 100; });
    EXPECT_EQ(creep->getCurrentHealth(), 75);

    _board->removeTower(tower, true);
    // Selling the same tower again must pay nothing more: the gears stay at 35 and the card comes
    // back once. The test's own handle keeps the tower alive for this second call.
    _board->removeTower(tower, true);
    EXPECT_EQ(money(kScore::Gear), 35);
    EXPECT_EQ(_board->getFinishParams().gearsSpent, 15);
    EXPECT_TRUE(_board->isTowerPlace(kPlace));
    EXPECT_THAT(_field->log, ElementsAre("card gun"));
    EXPECT_THAT(creep->getTargetFor(), IsEmpty());
    EXPECT_EQ(tower->getParent(), nullptr);
}

TEST_F(Building, ASoldTowerGivesBackAPlaceThatFacesAnyWay) {
    std::string level = kRoad;
    // Replacing zero characters inserts the new attribute in front of "active=".
    level.replace(level.find("active="), 0, R"(towerangles="45,135" )");
    load(level);
    ASSERT_EQ(_field->getTowerPlaceInLocation(kPlace)->getTowerAngles(), "45,135");

    // Building takes the place away and selling puts a new one there, which does not inherit the
    // angles of the first.
    _board->removeTower(_board->createTower("gun", kPlace, true), true);
    const IntrusivePtr<TowerPlace> place = _field->getTowerPlaceInLocation(kPlace);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->getTowerAngles(), "");
}

TEST_F(Building, ADestroyedTowerGivesBackItsPlaceAndCardButNoGears) {
    load();
    // The gun took 50 of the 100 gears. Death by lost health pays nothing back, so 50 remain,
    // while a sale would have added 35.
    _board->createTower("gun", kPlace, true)->setCurrentHealth(0);
    run(1);
    EXPECT_EQ(money(kScore::Gear), 50);
    EXPECT_TRUE(_board->isTowerPlace(kPlace));
    EXPECT_THAT(_field->log, ElementsAre("card gun"));
    EXPECT_THAT(_field->getObjectsNode()->getChildren(), IsEmpty());
}

TEST_F(Building, ARoadAbilityIsPaidOnceAndOnlyOnTheRoad) {
    load();
    EXPECT_FALSE(_board->createActiveSkillUnit("mine", {300, 101}, 9, 1));
    EXPECT_EQ(money(kScore::Gear), 100);

    // With two cards added, one payment of 20 puts three mines down.
    CardsController::shared().addToCollection("mine", 2);
    EXPECT_TRUE(_board->createActiveSkillUnit("mine", {300, 0}, 9, 1));
    EXPECT_EQ(money(kScore::Gear), 80);
    // The mines last about two seconds: they are still there after 1.9 and gone by 2.1.
    run(1.9f);
    EXPECT_EQ(findUnits("mine").size(), 3u);
    run(0.2f);
    EXPECT_THAT(_board->getUnits(), IsEmpty());
}

// Guards walk the ground: on a road that the walkability grid does not pass (a river) none stands, and nothing is paid.
TEST_F(Building, AbilityGuardsLandOnlyOnWalkableGround) {
    // The grid text is 40 by 40 cells of a single character, so the whole board is either blocked
    // ('0') or walkable ('1').
    for (const char cell : {'0', '1'}) {
        load(kRoad + fmt::format(R"(<grid rows="40" cols="40" cellsize="64x32" offset="500x-500" grid="{}"/>)",
                                 std::string(1600, cell)));
        CardsController::shared().addToCollection("militia", 1);
        const bool walkable = cell == '1';
        EXPECT_EQ(_board->createActiveSkillUnit("militia", {300, 0}, 9, 1) != nullptr, walkable) << cell;
        EXPECT_EQ(findUnits("militia").size(), walkable ? 1u : 0u) << cell;
        EXPECT_EQ(money(kScore::Gear), walkable ? 90 : 100) << cell;
        // Comes after the gears are compared, because a mine that is accepted is paid for as well.
        EXPECT_TRUE(_board->createActiveSkillUnit("mine", {300, 0}, 9, 1)) << "not a guard, " << cell;
    }
}

TEST_F(Building, WhatCannotBeBuiltCostsNothing) {
    load();
    EXPECT_FALSE(_board->createTower("post", kPlace, true)) << "no card";
    EXPECT_FALSE(_board->createTower("gun", engine::Vec2(0, 0), true)) << "no place there";
    EXPECT_FALSE(_board->createTower("gun", true)) << "no place selected";
    EXPECT_FALSE(_board->createTower("dud", kPlace, true));
    EXPECT_FALSE(_board->createHero("dud", {300, 0}, 1, {}));
    EXPECT_FALSE(_board->createHero("gun", {300, 0}, 1, {})) << "no hero";
    EXPECT_FALSE(_board->createActiveSkillUnit("dud", {300, 0}, 9, 1));
    EXPECT_FALSE(_board->createBonusItem({300, 0}, "dud"));
    EXPECT_FALSE(_board->createBonusItem({300, 200}, "mine")) << "off the road";

    // Nine refusals stand above, and a charge, a unit or a used place left behind by one of them
    // would show here.
    EXPECT_EQ(money(kScore::Gear), 100);
    EXPECT_THAT(_board->getUnits(), IsEmpty());
    EXPECT_TRUE(_board->isTowerPlace(kPlace));
}

TEST_F(Building, NamesFromOutsideCannotLeaveTheUnitsFolderOrExpandMacros) {
    load();
    // This file exists, so the refusal of its name below cannot come from a file that is not
    // found.
    write("ini/units/a\\b.xml", R"(<unit template="ini/units/post.xml"/>)");
    for (const char* name : {"../units/post", "/post", "##unit_name##", "a\\b", ""}) {
        EXPECT_FALSE(_board->createCreep(name, RouteSubType::Main, 0)) << name;
        EXPECT_FALSE(_board->createActiveSkillUnit(name, {300, 0}, 9, 1)) << name;
        EXPECT_FALSE(_board->createBonusItem({300, 0}, name)) << name;
        EXPECT_FALSE(_board->buildTower(name, nullptr)) << name;
    }
    // The same call at the same point works with a plain name, which shows that the names were the
    // reason for the refusals.
    EXPECT_TRUE(_board->createBonusItem({300, 0}, "post"));
}

} // namespace
