/*
 * Runs units on a live board, each built from an XML description with its own state machine, and
 * checks where they end up, how much health they leave and which state they reach. Three fixtures
 * supply the setting: bullets fired by a post, guards with or without a tower that spawns them,
 * and units sent along a route. The tests advance time in chunks and read results in between, so
 * the durations in the descriptions and the times given to run belong together. Strong pointers
 * let a unit be read after it has left the board, while weak ones show that it was freed.
 */
#include "UnitTest.h"
#include "battle/units/kinds/BossDigger.h"
#include "battle/units/kinds/Bullet.h"
#include "battle/units/kinds/TowerSpawner.h"
#include "battle/units/kinds/UnitJumper.h"
#include "battle/units/kinds/UnitRocket.h"

#include <fmt/core.h>

#include <optional>

using engine::Vec2;
using testing::ElementsAre;

namespace {

// A frame at normal speed, and at the fastest.
constexpr float kSteps[] = {1.f / 60, 0.17f};

class Bullets : public UnitTest {
protected:
    // Each call writes its description under a new numbered path, so no two bullets of a test
    // share a file, and fires from a fresh post with damage 2: a hit takes a creep from 10 to 8.
    // At velocity 300 the 200 points to a target take about 0.67 s. The transitions passed in
    // replace just the way out of readyfire; those of death and sleep are fixed here.
    IntrusivePtr<Bullet> fire(const std::string& attributes, Unit* target,
                              const std::string& transitions = R"(<readyfire die="death"/>)") {
        const std::string path = fmt::format("bullet{}.xml", ++_count);
        write(path, fmt::format(R"(<unit {} velocity="300" phisics_bodyradius="0"><machine_unit start_state="readyfire">
            <params><state_readyfire havetarget="no"/><state_death duration="0.2"/></params>
            <transitions>{}<death stop="sleep"/><sleep die="death"/></transitions></machine_unit></unit>)",
                                attributes, transitions));
        return addPost(R"(damage="2")")->launchBullet(path, target, 0, {});
    }

    int _count = 0;
};

TEST_F(Bullets, HitOrMissByTheirFlightAndThenAreFreed) {
    const struct {
        const char* attributes;
        float expected; // the health of a target that steps aside
    } cases[] = {
        {R"(radius="5")", 10},
        {R"(radius="5" steering="yes")", 8},
        {R"(radius="5" steering="yes" trajectory="parabolic")", 8},
        {R"(radius="90" trajectory="parabolic" damagebysector="yes" sectorangle="180")", 8},
        {R"(radius="5" steering="yes" stuck="yes")", 8},
    };
    for (const float dt : kSteps) {
        for (const auto& [attributes, expected] : cases) {
            const auto creep = putCreep({200, 0});
            const engine::WeakPtr<Bullet> bullet = fire(std::string(R"(type="bullet" )") + attributes, creep);
            // The target steps 63 points on right after the launch. A bullet with radius 5 and no
            // steering misses it, a steering one follows it, and the fourth case still reaches it
            // from the old spot, as 63 is within its radius of 90.
            creep->setPosition({263, 0});
            run(3, dt);
            EXPECT_EQ(creep->getCurrentHealth(), expected) << attributes << " at " << dt;
            // A stuck bullet hangs on its target as a child, so the creep has to leave before the
            // weak pointer can be expected to empty. One more frame must then be enough, whether
            // short or long.
            _board->remove(creep);
            run(dt, dt);
            EXPECT_FALSE(bullet);
        }
    }
    EXPECT_TRUE(_board->getDyingUnits().empty());
}

TEST_F(Bullets, AnArcPeaksHalfWayAndAStuckOneRidesItsTarget) {
    const auto creep = putCreep({200, 0});
    const auto bullet =
        fire(R"(type="bullet" radius="5" trajectory="parabolic" parabolic_duration="1" stuck="yes")", creep);
    run(0.5f);
    // Half of the 1 s arc has passed: half of the 200 points along x, at a height of 200.
    EXPECT_LT(bullet->getPosition().distance({100, 200}), 0.1f);
    run(0.55f);
    EXPECT_EQ(bullet->getParent(), creep.get());
    // As a child of the creep the bullet has a position relative to it, so a hit on the middle
    // reads as nearly zero and not as x = 200.
    EXPECT_LT(bullet->getPosition().length(), 0.1f);
}

TEST_F(Bullets, ABoomerangBouncesToTheFartherOfTwo) {
    const auto first = putCreep({200, 0});
    const auto second = putCreep({260, 0});
    // While a target is seen, charging leads back to readyfire, which lets one bullet strike
    // several times; with no way back it dies from charging.
    const auto bullet = fire(R"(type="bullet_firehair_bumerang" radius="100" hitignoreradius="yes")", first,
                             R"(<readyfire die="charging"/><charging seetarget="readyfire"/><charging die="death"/>)");
    run(3);
    // At 2 damage a hit, going from 10 to 4 means three hits on the first creep, and from 10 to 8
    // a single one on the second.
    EXPECT_EQ(first->getCurrentHealth(), 4);
    EXPECT_EQ(second->getCurrentHealth(), 8);
    EXPECT_TRUE(bullet->hasLeftBoard());
}

class Guards : public UnitTest {
protected:
    // The guard and flag files are written first because the tower's description refers to them by
    // path.
    IntrusivePtr<TowerSpawner> addSpawner() {
        write("guard.xml",
              R"(<unit type="unitspawn" name="guard" unittype="desant" velocity="100">)" + kGuard + "</unit>");
        write("flag.xml", R"(<node type="nodeext" name="flag"/>)");
        return add<TowerSpawner>(
            R"(<unit template="ini/units/post.xml" type="towerspawner" unittype="tower" radius="220"
            spawn_unit_health="40"><paramcollection><pathSpawnUnit>guard.xml</pathSpawnUnit><spawnRadius>20</spawnRadius>
            <basePointFlagNode>flag.xml</basePointFlagNode></paramcollection></unit>)",
            {500, 60});
    }
    // Searches afresh on each call, since the flag comes and goes during a test; a null result is
    // read as no flag on the field.
    engine::Node* findFlag() const { return _field->getObjectsNode()->getChildByName("flag"); }
};

TEST_F(Guards, RunAtWhatNearsTheirBaseAndWalkHome) {
    for (const float dt : kSteps) {
        const Vec2 home(400, 100);
        const auto guard = add<UnitDesant>(
            R"(<unit type="desant" unittype="desant" velocity="150" radius="150" handradius="30" damage="5">)" +
                kGuard + "</unit>",
            home);
        guard->setBasePosition(home);
        // One creep is 140 points from home, inside the guard's radius of 150, and the other 220,
        // outside it. Two hits of 5 use up the 10 health of the near one, after which the guard
        // has to return instead of going on to the far one.
        const auto near = putCreep({540, 100});
        const auto far = putCreep({620, 100});
        run(8, dt);
        EXPECT_TRUE(near->hasLeftBoard());
        EXPECT_EQ(far->getCurrentHealth(), 10);
        EXPECT_TRUE(guard->isInState(UnitState::Stop));
        EXPECT_LT(guard->getPosition().distance(home), 20);

        // With this property set, a blow makes the guard go for its attacker even though that one
        // stands 220 points off, beyond the radius that held it back before.
        guard->setProperty("retaliatory_attack", "yes");
        far->applyDamageToTarget(guard, false);
        run(8, dt);
        EXPECT_TRUE(far->hasLeftBoard());
        _board->remove(guard);
    }
}

TEST_F(Guards, ASpawnerFillsItsSquadFastAndReplacesLossesSlowly) {
    const auto tower = addSpawner();
    EXPECT_TRUE(findFlag());
    // All three guards are out within 3 s, and the flag that stood there at first is gone. They
    // take their health from spawn_unit_health, and the first one's place is 20 points to the
    // right of {500, 0}, matching spawnRadius.
    run(3);
    ASSERT_EQ(tower->getUnits().size(), 3u);
    EXPECT_FALSE(findFlag());
    EXPECT_EQ(tower->getUnits()[0]->getCurrentHealth(), 40);
    EXPECT_LT(tower->getUnits()[0]->getPosition().distance({520, 0}), 20);

    tower->getUnits()[0]->setCurrentHealth(0);
    // A replacement comes between 4.5 and 5.5 s after the loss, whereas the first three were all
    // out within 3 s.
    run(4.5f);
    EXPECT_EQ(tower->getUnits().size(), 2u);
    run(1);
    EXPECT_EQ(tower->getUnits().size(), 3u);

    // Two added places raise the squad from 3 to 5. They are filled within 1.5 s, so they do not
    // wait as long as a replacement does.
    tower->setProperty("addspawn_units_count", "2");
    tower->upgrade(0);
    run(1.5f);
    EXPECT_EQ(tower->getUnits().size(), 5u);

    // When the tower dies its guards go with it, unlike after a sale, which they outlive in the
    // next test.
    tower->setCurrentHealth(0);
    run(1);
    EXPECT_TRUE(_board->getUnits().empty());
    EXPECT_TRUE(_board->getDyingUnits().empty());
}

TEST_F(Guards, OutliveATowerThatIsSoldWhileTheyWalk) {
    auto tower = addSpawner();
    run(3);
    // The point asked for is far out of reach, so the base stops at 700, which is 200 points from
    // the tower at 500 and inside its radius of 220.
    tower->changeBasePoint({5000, 60});
    EXPECT_EQ(tower->getBaseCenter(), Vec2(700, 60));
    // The base moved by 200 points, 2 s of walking at velocity 100, so after 0.3 s the guards are
    // still on their way when the tower is sold.
    run(0.3f);
    const auto guard = tower->getUnits()[0];
    const engine::WeakPtr<Unit> sold(tower.get());
    // Moving the pointer in gives up the test's own reference, without which sold could not empty.
    // The guard is held by a strong one, to be questioned once the tower is gone.
    _board->removeTower(std::move(tower), true);
    run(6);
    EXPECT_FALSE(sold);
    EXPECT_FALSE(guard->getBaseTower());
    EXPECT_FALSE(findFlag());
    EXPECT_LT(guard->getPosition().distance({720, 60}), 50);
    // The death of a guard has to work without a base tower too, and leaves two of the three.
    guard->setCurrentHealth(0);
    run(1);
    EXPECT_EQ(findUnits("guard").size(), 2u);
}

class SpecialUnits : public UnitTest {
protected:
    // Every machine starts in sleep, so the transitions passed in must lead out of it on move, the
    // signal sent once the route is set. The children go inside the unit element, beside the
    // machine, and serve for event lists.
    IntrusivePtr<Unit> send(const std::string& attributes, const std::string& params, const std::string& transitions,
                            const Mover::Route& route, const std::string& children = "") {
        const auto unit = add(fmt::format(R"(<unit {}><machine_unit start_state="sleep"><params>{}</params>
            <transitions>{}</transitions></machine_unit>{}</unit>)",
                                          attributes, params, transitions, children));
        unit->getMover().setRoute(route);
        unit->move();
        return unit;
    }

    // One hop takes 0.9 s, 0.4 on the ground and 0.5 in the air; the run times of the leaping
    // tests are chosen around these figures.
    const std::string _leaps = R"(<state_on_ground duration="0.4"/><state_jumping duration="0.5"/>)";
    const Mover::Route _road = {{0, 0}, {150, 0}, {600, 0}, {1000, 0}};
};

TEST_F(SpecialUnits, AJumperKillsItsVictimLeapsBackAndWalksOn) {
    const struct {
        std::string type;
        Vec2 landing;
    } cases[] = {{"unit_jumper", {255, 0}}, {"boss_teslafist", {351.79f, 227.26f}}};
    for (const auto& [type, landing] : cases) {
        const auto victim = addPost(R"(unittype="desant")", "", {300, 0});
        const auto jumper =
            send("type='" + type + R"(' unittype="creep" radius="50" damage="5" firedelay="0.5")", _leaps,
                 R"(<sleep move="on_ground"/><on_ground jump="jumping"/><jumping land="on_ground"/>
                                    <on_ground stop="move"/>)",
                 _road);
        // At 0.6 s the jumper is about 0.2 s into its first leap, and at 1.2 s it is past the
        // landing due at 0.9 s. The plain jumper comes down 45 points short of the victim, within
        // its radius of 50, while the boss lands away from the line of the route.
        run(0.6f);
        EXPECT_EQ(jumper->getUnitLayer(), UnitLayer::Immortal);
        run(0.6f);
        EXPECT_EQ(jumper->getPosition(), landing);
        // These 2 s have to hold the blows at the victim, the leap back to the exact point the
        // jumper left, and the change to the move state.
        run(2);
        EXPECT_FALSE(victim->isAlive());
        EXPECT_EQ(jumper->getPosition(), Vec2());
        EXPECT_TRUE(jumper->isInState(UnitState::Move));
        _board->remove(jumper);
    }
}

TEST_F(SpecialUnits, AGorillaLeapsToTheEndOfAnyRoute) {
    for (const float dt : kSteps) {
        // Besides the long road there is a route of a single point, which leaves nowhere to leap,
        // and one with corners and legs of 30 and 40 points, far shorter than a leap of 200. Each
        // has to end exactly on its last point.
        for (const Mover::Route& route :
             {_road, Mover::Route{{5, 5}}, Mover::Route{{0, 0}, {30, 0}, {30, 40}, {500, 300}}}) {
            const auto gorilla =
                send(R"(type="boss_gorilla" unittype="creep")", _leaps,
                     R"(<sleep move="on_ground"/><on_ground stop="jumping"/><jumping land="on_ground"/>)", route);
            runUntil([&] { return gorilla->hasLeftBoard(); }, dt);
            EXPECT_EQ(gorilla->getPosition(), route.back());
        }
    }
}

// A leap lands on the road a whole leap on, or, where his figure would hide a tower standing behind the road there, on
// the nearest point either way that is clear of it.
TEST_F(SpecialUnits, AGorillaLandsClearOfTheTowersBehindTheRoad) {
    // With no tower he lands at 200. A tower at {200, 40} sends him on to 280, while one at {340,
    // 60} is far enough along not to matter, and one at {200, -150} stands on the other side of
    // the road.
    const struct {
        std::optional<Vec2> tower;
        float landing;
    } cases[] = {{std::nullopt, 200}, {Vec2{200, 40}, 280}, {Vec2{340, 60}, 200}, {Vec2{200, -150}, 200}};
    for (const auto& [tower, landing] : cases) {
        IntrusivePtr<Unit> post;
        if (tower) {
            post = addPost(R"(unittype="tower")", "", *tower);
        }
        const auto gorilla =
            send(R"(type="boss_gorilla" unittype="creep")", _leaps,
                 R"(<sleep move="on_ground"/><on_ground stop="jumping"/><jumping land="on_ground"/>)", _road);
        // At 0.8 s the first leap is nearly over by the clock, and a second cannot start before
        // 1.3 s, so the position read is that of a single leap.
        run(0.8f);
        EXPECT_EQ(gorilla->getPosition(), Vec2(landing, 0)) << (tower ? tower->x : 0);
        _board->remove(gorilla);
        if (post) {
            _board->remove(post);
        }
    }
}

// It may come up after a second underground, once the way ahead runs straight for 75 points: past the bend at 150,
// or at once where a lane has a point every 25 points along a straight road.
TEST_F(SpecialUnits, ADiggerSurfacesAwayFromCornersToUnload) {
    // The lane has points every 25 from 0 to 300 and then turns. Its legs are each shorter than
    // 75, so the straight stretch has to be measured across several of them.
    Mover::Route lane;
    for (float x = 0; x <= 300; x += 25) {
        lane.push_back({x, 0});
    }
    lane.push_back({300, 400});
    const struct {
        Mover::Route route;
        float surfacesAt;
    } cases[] = {{{{0, 0}, {150, 0}, {600, 300}, {1000, 300}}, 150}, {lane, 100}};
    for (const auto& [route, surfacesAt] : cases) {
        const auto digger = send(R"(type="boss_digger" unittype="creep" unitlayer="immortal" velocity="100")",
                                 R"(<state_move duration="1"/><state_unload duration="4" count="3"/>)",
                                 R"(<sleep move="move"/><move unload="get_out"/><get_out stop="unload"/>
                                    <unload stop="get_in"/><get_in stop="move"/>)",
                                 route, noting({"on_unload_0"}));
        // One second at velocity 100 brings the digger to x = 100. On the first route the bend is
        // then only 50 points ahead, so it carries on to 150; on the lane 200 straight points
        // remain, and it comes up at once.
        runUntil([&] { return digger->isInState(BossDigger::Unloading); });
        EXPECT_NEAR(digger->getPositionX(), surfacesAt, 5);
        EXPECT_EQ(digger->getUnitLayer(), UnitLayer::Earth);
        // Two of the three unloads fall within the first 2.1 s and the last one within the next
        // 2.1 s. Taking the events empties the record, so the second count is not a running total.
        run(2.1f);
        EXPECT_EQ(takeEvents().size(), 2u);
        run(2.1f);
        EXPECT_EQ(takeEvents().size(), 1u);
        EXPECT_EQ(digger->getUnitLayer(), UnitLayer::Immortal);
        _board->remove(digger);
    }
}

TEST_F(SpecialUnits, ADiggerStaysUnderOnTheLastLegOfItsRoute) {
    const auto digger = send(R"(type="boss_digger" unittype="creep" unitlayer="immortal" velocity="100")",
                             R"(<state_move duration="1"/><state_unload duration="4" count="3"/>)",
                             R"(<sleep move="move"/><move unload="get_out"/><get_out stop="unload"/>
                                <unload stop="get_in"/><get_in stop="move"/>)",
                             {{0, 0}, {600, 0}}, noting({"on_unload_0"}));
    // With 600 straight points the digger would have room to come up at x = 100, so it is the last
    // leg alone that keeps it under. Waiting for either outcome lets the loop end when it never
    // surfaces.
    runUntil([&] { return digger->isInState(BossDigger::Unloading) || digger->hasLeftBoard(); });
    EXPECT_TRUE(digger->getMoveFinished());
    EXPECT_TRUE(takeEvents().empty());
    _board->remove(digger);
}

TEST_F(SpecialUnits, TravellersHitWhatTheyPass) {
    const struct {
        const char* attributes;
        const char* transitions;
        float expected;
    } cases[] = {
        {R"(type="charger")", "", 9},
        {R"(type="bombing_airship" firedelay="0.4")", "", 7},
        {R"(type="unit_unstoppable" firedelay="0.4" firevolume="99")", R"(<move seetarget="readyfire"/>)", 7},
    };
    for (const auto& [attributes, transitions, expected] : cases) {
        const auto creep = putCreep({200, 0});
        const auto unit = send(attributes + std::string(R"( velocity="100" radius="40" damage="1")"), "",
                               R"(<sleep move="move"/>)" + std::string(transitions), {{0, 0}, {400, 0}});
        // The 400 points take 4 s at velocity 100, so the unit gets there in time only if hitting
        // does not hold it up. It is within 40 points of the creep from x = 160 to 240, for 0.8 s:
        // the charger hits once, while a delay of 0.4 s leaves room for three hits.
        run(4.5f);
        EXPECT_EQ(creep->getCurrentHealth(), expected) << attributes;
        EXPECT_NEAR(unit->getPositionX(), 400, 1) << attributes;
        _board->remove(creep);
    }
}

TEST_F(SpecialUnits, ARocketCurvesOntoItsPointInTheTimeOfTheStraightWay) {
    const auto rocket = add<UnitRocket>(R"(<unit type="unitrocket" velocity="200"><machine_unit start_state="enter">
        <transitions><enter stop="cocking"/><cocking ready="sleep"/></transitions></machine_unit></unit>)");
    rocket->setStartPoint({100, 0});
    // The start vector points up and away from the target, which forces a curve. The straight way
    // is 400 points, 2 s at velocity 200, so the rocket must still be off the line at 1.9 s and on
    // its point by 2.2 s.
    rocket->setStartVector({-1, 1});
    rocket->setTargetPoint({500, 0});
    run(1.9f);
    EXPECT_GT(rocket->getPositionY(), 10);
    run(0.3f);
    EXPECT_TRUE(rocket->isInState(UnitState::Sleep));
    EXPECT_LT(rocket->getPosition().distance({500, 0}), 0.01f);
}

} // namespace
