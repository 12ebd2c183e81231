/*
 * Checks how shooters choose, keep and lose targets, and how the board's unit list behaves while
 * units come, go, die and push each other. Most tests place units by hand and call
 * refreshTargetsForTowers, so that no frame moves anything in between; those about time run frames
 * instead. A target link has two ends, the shooter's getTargets and the target's getTargetFor, and
 * several tests check that both are cleared together.
 */
#include "BoardTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Targeting = BoardTest;

TEST_F(Targeting, PrefersTheLeastShotAndThenTheNearest) {
    load();
    const auto single = put("gun", {0, 0});
    const auto twin = put("gun", {0, 0}, R"(maxtargets="2")");
    const auto third = put("gun", {0, 0});
    const auto far = putCreep({90, 0});
    const auto near = putCreep({10, 0}, R"(maxtargetable="1")");
    const auto middle = putCreep({50, 0});
    // Shooters choose in the order they were added. The first takes the creep at 10, which then
    // has its one allowed shooter; the second takes the two others; the third finds those two
    // equally shot at and takes the nearer, at 50.
    _board->refreshTargetsForTowers();

    EXPECT_THAT(single->getTargets(), ElementsAre(near));
    EXPECT_THAT(twin->getTargets(), testing::UnorderedElementsAre(middle, far));
    EXPECT_THAT(third->getTargets(), ElementsAre(middle));

    // This creep is nearer than the held one and nobody shoots it, yet the first gun does not
    // switch.
    putCreep({1, 0});
    _board->refreshTargetsForTowers();
    EXPECT_THAT(single->getTargets(), ElementsAre(near)) << "it keeps a target that it has to itself";
}

// A shooter that may hold fewer targets than before lets the surplus go, even those that only it shoots.
TEST_F(Targeting, AShooterWhoseLimitFallsKeepsOnlyTheBest) {
    load();
    const auto tower = put("gun", {0, 0}, R"(maxtargets="3")");
    const auto far = putCreep({90, 0});
    const auto near = putCreep({10, 0});
    const auto middle = putCreep({50, 0});
    _board->refreshTargetsForTowers();
    ASSERT_EQ(tower->getTargets().size(), 3u);

    // Both creeps that are dropped must also forget the tower, or they would still count as shot
    // at.
    tower->setMaxTargets(1);
    _board->refreshTargetsForTowers();
    EXPECT_THAT(tower->getTargets(), ElementsAre(near));
    EXPECT_THAT(far->getTargetFor(), IsEmpty());
    EXPECT_THAT(middle->getTargetFor(), IsEmpty());
}

TEST_F(Targeting, ARandomShooterKeepsItsTargetsAndDrawsTheRest) {
    load();
    const auto tower = put("gun", {0, 0}, R"(maxtargets="2" randomtarget="yes")");
    // Farther away than the creeps that follow, so a shooter that chose by distance would give it
    // up.
    const auto first = putCreep({150, 0});
    _board->refreshTargetsForTowers();
    for (int i = 0; i < 6; ++i) {
        putCreep({10, 0});
    }
    std::set<int> drawn;
    for (int round = 0; round < 20; ++round) {
        // Puts the tower back to this one target, so each round draws its second target afresh.
        tower->capture_targets({first});
        _board->refreshTargetsForTowers();
        ASSERT_THAT(tower->getTargets(), ElementsAre(first, testing::Ne(first)));
        drawn.insert(tower->getTargets()[1]->getId());
    }
    // If the draw among the six is even, seeing two or fewer of them in 20 rounds has a chance
    // below one in a hundred million.
    EXPECT_GT(drawn.size(), 2u);
}

// Reach is not a circle: 200 along x is inside while 101 along y is outside. The target's body
// counts too, so a radius of 10 brings 209 into reach. The later cases change layer, health and
// unit type at a distance of 9, where reach cannot be the reason for a refusal.
TEST_F(Targeting, TakesOnlyWhatIsInReachOnItsLayersAndOfItsPrey) {
    const struct {
        const char* shooter;
        const char* target;
        engine::Vec2 at;
        bool isTaken;
    } cases[] = {
        {"", R"(unittype="creep")", {200, 0}, true},
        {"", R"(unittype="creep")", {0, 101}, false},
        {"", R"(unittype="creep" phisics_bodyradius="10")", {209, 0}, true},
        {"", R"(unittype="creep" unitlayer="immortal")", {9, 0}, false},
        {"", R"(unittype="creep" currenthealth="0")", {9, 0}, false},
        {R"(allowtargets="earth,sea")", R"(unittype="creep" unitlayer="sky")", {9, 0}, false},
        {"", R"(unittype="desant")", {9, 0}, false},
        {R"(unittype="creep")", R"(unittype="desant")", {9, 0}, true},
        {R"(unittype="creep")", R"(unittype="tower")", {9, 0}, false},
        {R"(unittype="creep" targettypes="tower")", R"(unittype="tower")", {9, 0}, true},
        {R"(unittype="other")", R"(unittype="other")", {9, 0}, true},
    };
    for (const auto& [shooter, target, at, isTaken] : cases) {
        // A new board for each case, so that units of the last one cannot be chosen.
        load();
        const auto gun = put("gun", {0, 0}, shooter);
        put("post", at, target);
        _board->refreshTargetsForTowers();
        EXPECT_EQ(gun->hasTarget(), isTaken) << shooter << " at " << target;
    }
    load();
    const auto entering = put("walker", {9, 0});
    // No frame has run since the walker was put down, and it is not yet a target even at a
    // distance of 9.
    EXPECT_FALSE(_board->checkAvailableTarget(entering, put("gun", {0, 0}).get()));
}

TEST_F(Targeting, LooksOnlyWhereTheShooterCanFace) {
    load();
    const auto tower = put("gun", {0, 0});
    const auto creep = putCreep({50, 20});
    // The cases fit angles that run clockwise from the x axis, which puts the creep at about 338
    // degrees. Facing 10 is then 32 away and 315 is 23 away, both within 45, while 30 is 52 away.
    // A threshold of 0 lifts the limit: facing 90 is accepted with it.
    const struct {
        unsigned facing;
        int threshold;
        bool isTaken;
    } cases[] = {{90, 45, false}, {90, 0, true}, {10, 45, true}, {315, 45, true}, {30, 45, false}};
    for (const auto& [facing, threshold, isTaken] : cases) {
        tower->getMover().setAllowAngles({facing});
        tower->getMover().setAngleThresold(threshold);
        EXPECT_EQ(_board->checkAvailableTarget(creep, tower), isTaken) << facing << " within " << threshold;
    }
}

TEST_F(Targeting, AUnitThatLeavesIsInNobodysSights) {
    load();
    const auto creep = putCreep({50, 0}, R"(health="999")");
    const auto turret = put("gun", {0, 0}, R"(unittype="skill")");
    // The turret is already on the board; this gives it half a second to stay. It is shooting
    // after 0.4 seconds and gone by 0.6, and the creep has health enough to outlast it.
    _board->addDesant(turret, 0.5f);
    run(0.4f);
    ASSERT_EQ(creep->getTargetFor().size(), 1u);
    run(0.2f);
    EXPECT_THAT(creep->getTargetFor(), IsEmpty());

    const auto tower = put("gun", {0, 0});
    run(kFrame);
    ASSERT_TRUE(tower->hasTarget());
    _board->remove(creep);
    // No frame runs between the removal and this check, so the link must be cut by the removal
    // itself.
    EXPECT_FALSE(tower->hasTarget());
}

TEST_F(Targeting, AWalkSurvivesUnitsComingAndGoing) {
    load();
    const auto a = putCreep({1, 0});
    const auto b = putCreep({2, 0});
    const auto c = putCreep({3, 0});
    const auto d = putCreep({4, 0});
    IntrusivePtr<Unit> newcomer;
    std::vector<Unit*> visited;
    // The visitor changes the list it is being walked over, even removing the unit it was called
    // for. A removed unit not yet reached (c) is skipped, one added on the way waits for the next
    // walk, and d is still visited. The handles above keep the removed units alive meanwhile.
    _board->forEachUnit([&](Unit& unit) {
        visited.push_back(&unit);
        if (&unit == b) {
            _board->remove(a);
            _board->remove(b);
            _board->remove(c);
            newcomer = putCreep({5, 0});
        }
    });
    EXPECT_THAT(visited, ElementsAre(a.get(), b.get(), d.get()));
    EXPECT_THAT(_board->getUnits(), ElementsAre(d, newcomer));
}

TEST_F(Targeting, AWatcherKeepsTrackOfUnitsInAnyOrder) {
    load();
    // Built first but added last, so the order of creation and the order on the board differ.
    const auto elder = _board->buildCreep("post", UnitType::Creep);
    const auto watcher = put("post", {0, 0}, R"(radius="50")");
    const auto younger = putCreep({10, 0});
    _board->addUnit(elder);
    const auto look = [&] {
        watcher->watchUnits(0);
        std::vector<Unit*> watched;
        for (const auto& unit : watcher->getWatchedUnits()) {
            watched.push_back(unit.get());
        }
        return watched;
    };
    // The second look must give the same units, none lost or doubled. The watcher finds itself
    // among them.
    look();
    EXPECT_THAT(look(), testing::UnorderedElementsAre(elder.get(), watcher.get(), younger.get()));
    elder->setPosition({51, 0});
    EXPECT_THAT(look(), testing::UnorderedElementsAre(watcher.get(), younger.get()));
}

TEST_F(Targeting, StandingBodiesPushEachOtherApart) {
    load();
    const auto light = putCreep({0, 0}, R"(phisics_bodyradius="10")");
    const auto heavy = putCreep({10, 0}, R"(phisics_bodyradius="10" phisics_damping="1")");
    // A single long step, so that the first push can be checked exactly. Two bodies of radius 10
    // only 10 apart overlap; with a damping of 1 the heavy one stays and the light one does all
    // the moving. They would just touch with the light one at -10, and it comes to rest a little
    // short of that.
    run(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(light->getPositionX(), -2);
    run(5);
    EXPECT_NEAR(light->getPositionX(), -8, 1);
    EXPECT_EQ(heavy->getPositionX(), 10);
}

TEST_F(Targeting, ADyingUnitThatIsHealedComesBack) {
    load();
    const auto creep = _board->createCreep("walker", RouteSubType::Main, 0);
    creep->setCurrentHealth(0);
    run(kFrame);
    ASSERT_THAT(_board->getDyingUnits(), ElementsAre(creep));
    // Health above zero while the unit is still among the dying brings it back on the next frame,
    // as the same object, and the stage is told.
    creep->setCurrentHealth(5);
    run(kFrame);
    EXPECT_THAT(_board->getUnits(), ElementsAre(creep));
    EXPECT_THAT(_field->log, ElementsAre("revived walker"));
}

} // namespace
