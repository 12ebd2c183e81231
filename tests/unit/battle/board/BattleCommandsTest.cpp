/*
 * Runs the commands that level and unit data can hold, such as createunit, stun or areadamage,
 * against a board and checks what they did to it. A test loads a level, puts units on it, hands a
 * command as XML to execute together with the node that runs it, and lets time pass with run where
 * the effect needs it. The outcome is read from the units, their routes, the money or the grid.
 * Loading must come first, and loops that need a fresh board load again on each pass.
 */
#include "BoardTest.h"

#include "battle/units/kinds/Bullet.h"

using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using BattleCommands = BoardTest;

TEST_F(BattleCommands, ASplitCreepsYoungCarryOnFromWhereItFell) {
    load();
    const auto parent = _board->createCreep("splitter", RouteSubType::Main, 0);
    parent->setRate(2);
    parent->setCost(6);
    run(3);
    // The split comes from the death, which the board handles in the next frame, so one frame has
    // to run before the young can be found.
    parent->setCurrentHealth(0);
    run(kFrame);

    ASSERT_EQ(findUnits("walker").size(), 3u);
    for (const Unit* child : findUnits("walker")) {
        EXPECT_NEAR(child->getPosition().distance(parent->getPosition()), 40, 0.01);
        // A walker has 10 health, and the parent's rate of 2 carries over: 10 * 2 = 20. The cost
        // of 6 is passed on whole to each child, not shared among the three.
        EXPECT_EQ(child->getCurrentHealth(), 20);
        EXPECT_EQ(child->getCost(), 6u);
        // The route starts at the child's own place and holds only the points still ahead, so the
        // young do not go back to the start of the road.
        EXPECT_THAT(child->getMover().getRoute(), ElementsAre(child->getPosition(), Vec2(750, 0), Vec2(1000, 0)));
    }
    run(3);
    // All three young reach the end and cost a life each: 10 - 3 = 7.
    EXPECT_EQ(money(kScore::Life), 7);
}

TEST_F(BattleCommands, CreatedCreepsJoinTheRouteThatTheCommandNames) {
    // The last point tells the direction: x = 1000 is the end of the road, x = 0 its start. The
    // number of points tells whether the creeps join the route partway, with 3 points, or get it
    // in full, with 5.
    const struct {
        const char* command;
        float lastX;
        std::size_t points;
    } cases[] = {
        {R"(<createunit units="walker,walker" create_on_nearest_route="yes"/>)", 1000, 3},
        {R"(<createunit_reverseroute units="walker,walker" radius="1"/>)", 0, 3},
        {R"(<createunit_reverseroute units="walker,walker" radius="1" runfullroute="yes"/>)", 0, 5},
    };
    for (const auto& [command, lastX, points] : cases) {
        load();
        execute(command, put("post", {600, 30}).get());
        ASSERT_EQ(findUnits("walker").size(), 2u) << command;
        for (const Unit* creep : findUnits("walker")) {
            ASSERT_EQ(creep->getMover().getRoute().size(), points) << command;
            EXPECT_EQ(creep->getMover().getRoute().back().x, lastX) << command;
        }
    }
}

TEST_F(BattleCommands, GuardsLastTheirLifetime) {
    load();
    execute(R"(<createunit units="mine" unittype="desant" radius="5" lifetime="2" copyeffects="yes"/>)",
            put("gun", {0, 0}).get());
    // The two checks fall at 1.9 and 2.1 seconds, on either side of the lifetime of 2.
    run(1.9f);
    ASSERT_EQ(findUnits("mine").size(), 1u);
    EXPECT_EQ(findUnits("mine")[0]->getEffect().positive.damageMax, 10);
    run(0.2f);
    EXPECT_THAT(findUnits("mine"), IsEmpty());
}

TEST_F(BattleCommands, BadParametersAndOwnersAreSkipped) {
    load();
    const auto owner = put("gun", {0, 0});
    const auto creep = putCreep({5, 0});
    const auto offBoard = _board->buildTower("gun", nullptr);
    // A tower without a board is one of the four runners below, beside a unit on the board, the
    // field, which is no unit, and no node at all.
    offBoard->setGameBoard(nullptr);
    for (const char* command : {
             "<createunit/>",
             R"(<createunit units="dud"/>)",
             R"(<createunit units="walker" routeindex="1"/>)",
             R"(<createunit units="walker" routeindex="-2"/>)",
             R"(<createunit_in_position path="ini/units/dud.xml"/>)",
             R"(<createbullet path="ini/units/dud.xml"/>)",
             R"(<eventchangecreep to="dud"/>)",
             R"(<eventgrid grid_rect="-9x500,99999x99999" passed="yes"/>)",
             R"(<heromove hero="gun" to="9x9"/>)",
             R"(<herotestsrive hero="bear"/>)",
             R"(<jumptonearestunit unittypes="hero"/>)",
             "<areadamage/>",
             "<stun/>",
             "<ratetowers/>",
             "<destroytarget/>",
             "<createeffect/>",
         }) {
        // The board is loaded once for all commands, so the list of units must come out the same
        // after each of them: nothing added, nothing removed, and the creep at its full 10 health.
        for (NodeExt* runner : std::initializer_list<NodeExt*>{owner, offBoard, _field, nullptr}) {
            execute(command, runner);
        }
        EXPECT_THAT(_board->getUnits(), ElementsAre(owner, creep)) << command;
        EXPECT_EQ(creep->getCurrentHealth(), 10) << command;
    }
}

TEST_F(BattleCommands, WithoutARouteACreatedCreepDoesNotEscape) {
    load("");
    execute(R"(<createunit units="walker" create_on_nearest_route="yes"/>)", put("post", {0, 0}).get());
    execute(R"(<createunit_reverseroute units="walker"/>)", put("post", {0, 0}).get());
    run(1);
    // A creep with no route has no end to reach. Taking the empty route for a finished one would
    // cost lives here.
    EXPECT_EQ(money(kScore::Life), 10);
}

TEST_F(BattleCommands, ChangeCreepReplacesOnlyWeakCreepsOfOtherKinds) {
    load();
    const auto weak = putCreep({300, 0});
    const auto strong = putCreep({300, 0}, R"(health="100")");
    const auto same = _board->createCreep("walker", RouteSubType::Main, 0);
    same->setPosition({300, 0});
    execute(R"(<eventchangecreep to="walker"/>)", put("gun", {310, 0}).get());

    EXPECT_FALSE(weak->isAlive());
    EXPECT_TRUE(strong->isAlive() && same->isAlive());
    ASSERT_EQ(findUnits("walker").size(), 2u);
    // The newcomer stands behind the older walker in the list, hence index 1, and takes the place
    // of the creep it replaced.
    EXPECT_EQ(findUnits("walker")[1]->getPosition(), Vec2(300, 0));
}

TEST_F(BattleCommands, ABulletGoesForTheOtherSideOrElseItsOwner) {
    write("ini/units/shot.xml", R"(<unit type="bullet" name="shot"><machine_unit start_state="sleep"/></unit>)");
    load();
    const auto creep = putCreep({0, 0}, R"(damage="10-20" radius="100")");
    putCreep({5, 0});
    // Gives back the newest unit as a plain pointer. The board owns the bullet, so the pointer
    // must not be used after the bullet is removed.
    const auto fire = [&] {
        execute(R"(<createbullet path="ini/units/shot.xml" damage_rate="3"/>)", creep);
        return dynamic_cast<Bullet*>(_board->getUnits().back().get());
    };
    Bullet* lonely = fire();
    ASSERT_TRUE(lonely);
    // The other creep is nearer than any tower could be but on the same side, so the bullet has
    // only its owner to go for. Its damage is the owner's upper value times the rate: 20 * 3 = 60.
    EXPECT_EQ(lonely->getTarget(), creep);
    EXPECT_EQ(lonely->getEffect().positive.damageMax, 60);
    _board->remove(lonely);

    const auto tower = put("gun", {90, 0});
    EXPECT_EQ(fire()->getTarget(), tower);
}

TEST_F(BattleCommands, AreaDamageBorrowsTheOwnersReachAndSide) {
    load();
    const auto bomber = putCreep({0, 0}, R"(damage="4" radius="7")");
    const auto guard = put("post", {50, 0}, R"(unittype="desant")");
    const auto near = putCreep({50, 0});
    const auto far = putCreep({70, 0});
    execute(R"(<areadamage radius="60"/>)", bomber);

    // The blow reaches 60, not the bomber's own 7, and takes the bomber's damage of 4 from the
    // creep at 50: 10 - 4 = 6. The creep at 70 is out of reach, and the guard is spared though it
    // stands at 50 too.
    EXPECT_EQ(near->getCurrentHealth(), 6);
    EXPECT_EQ(far->getCurrentHealth(), 10);
    EXPECT_EQ(guard->getCurrentHealth(), 10);
    // Radius and type must be as before once the command is done; a bomber left with the wider
    // reach or another type would fight differently from then on.
    EXPECT_EQ(bomber->getRadius(), 7);
    EXPECT_EQ(bomber->getType(), UnitType::Creep);
}

TEST_F(BattleCommands, DestroyTargetKillsTheFirstFewForGears) {
    load();
    const auto owner = put("gun", {0, 0});
    // The braces are evaluated from left to right, so the farthest creep joins the board first.
    // The first two in that order die and the nearest one lives, so distance does not decide.
    const GameBoard::Units creeps{putCreep({30, 0}), putCreep({20, 0}), putCreep({10, 0})};
    execute(R"(<destroytarget allowunits="walker,post" count="2" gears="5" radius="50"/>)", owner);
    EXPECT_TRUE(owner->isAlive() && !creeps[0]->isAlive() && !creeps[1]->isAlive() && creeps[2]->isAlive());
    // 5 gears for each of the two killed: 100 + 2 * 5 = 110.
    EXPECT_EQ(money(kScore::Gear), 110);
}

TEST_F(BattleCommands, RateTowersSpeedsUpTheOthersAndCanBeUndone) {
    load();
    const auto owner = put("gun", {0, 0});
    const auto other = put("gun", {30, 0});
    execute(R"(<ratetowers property="rate" rate="0.5" radius="50"/>)", owner);
    EXPECT_FLOAT_EQ(other->getFireDelay(), 0.05f);
    EXPECT_FLOAT_EQ(owner->getFireDelay(), 0.1f);
    execute(R"(<ratetowers property="rate" rate="0.5" radius="50" inverted="yes"/>)", owner);
    // The inverted command divides by the rate again: 0.1 * 0.5 = 0.05, and 0.05 / 0.5 = 0.1.
    EXPECT_FLOAT_EQ(other->getFireDelay(), 0.1f);
}

TEST_F(BattleCommands, ACreepStunnedTwiceWalksOnAtItsOldSpeed) {
    load();
    const auto owner = put("post", {0, 0});
    const auto creep = _board->createCreep("walker", RouteSubType::Main, 0);
    run(0.5f);
    const float stoppedAt = creep->getPositionX();
    // The second stun comes after 0.8 seconds, while the first still has 0.2 to go. If it took the
    // standing creep's speed of 0 for the one to restore, the creep would never walk again.
    for (int stun = 0; stun < 2; ++stun) {
        execute(R"(<stun massive="yes" unittypes="hero,creep" duration="1"/>)", owner);
        run(0.8f);
    }
    EXPECT_EQ(creep->getPositionX(), stoppedAt);
    EXPECT_EQ(creep->getMaxTargetable(), 0u);

    run(0.7f);
    // The second stun ends 0.2 seconds into this run, which leaves half a second of walking.
    EXPECT_NEAR(creep->getPositionX(), stoppedAt + 100, 10);
    EXPECT_GT(creep->getMaxTargetable(), 0u);
}

TEST_F(BattleCommands, JumpLandsOnTheNearestOfItsTypes) {
    for (const std::string duration : {"0", "0.5"}) {
        load();
        const auto jumper = put("post", {0, 0});
        // The gun is nearer than both creeps but not of the type asked for, and its radius of 0
        // keeps it from shooting at them.
        put("gun", {10, 0}, R"(radius="0")");
        putCreep({300, 0});
        putCreep({200, 0});
        execute(R"(<jumptonearestunit unittypes="creep" duration=")" + duration + R"("/>)", jumper);
        run(0.6f);
        EXPECT_NEAR(jumper->getPosition().distance({200, 0}), 0, 0.01) << duration;
    }
}

TEST_F(BattleCommands, GridClosesABlockOfCells) {
    load(R"(<grid rows="3" cols="3" grid="111111111"/>)");
    execute(R"(<eventgrid grid_rect="1x2,5x1"/>)", put("post", {0, 0}).get());
    pugi::xml_document level;
    AStarGrid::save(_board->getGrid(), level);
    // The block is 5 cells long, but only 2 of them lie within the grid. Those two turn to 0, at
    // positions 5 and 8 counted from 0, and the rest of the block is cut off.
    EXPECT_STREQ(level.child("grid").attribute("grid").value(), "111110110");
}

} // namespace
