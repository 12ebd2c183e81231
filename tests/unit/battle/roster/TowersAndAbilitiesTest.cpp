// The shipped towers and abilities on a straight road, against targets that cannot be worn down.

#include "battle/board/GameBoard.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "battle/units/effects/ShootsEffects.h"
#include "battle/units/kinds/TowerSpawner.h"
#include "cards/CardsController.h"
#include "playerdata/ScoreCounter.h"
#include "support/GameTest.h"
#include "unit/battle/roster/RosterStage.h"
#include "zb/ui/ImageManager.h"
#include "zb/xml/Documents.h"
#include "zb/xml/XmlLoader.h"

using engine::Vec2;
using testing::IsEmpty;

namespace {

// The coordinates here repeat numbers written in the XML of levelFile: the lanes run along y 300,
// and the two places are its towerplaces. Change both together, or tests will build and walk
// somewhere the level doesn't provide.
constexpr float kRoadY = 300;
constexpr Vec2 kPlace{600, 345};
constexpr Vec2 kNextPlace{700, 350};
constexpr Vec2 kMiddle{600, kRoadY};

// Units the level places on the field, such as the robot, go in "units".
std::string levelFile(const std::string& units = "") {
    // Main, left and right share these points, so whichever lane a unit takes it stays on y 300.
    // The grid string must hold rows times cols characters, 46 * 46 here. Tests that count units
    // rely on no creep of the level's own wave turning up, hence the long delay.
    const std::string lane = R"(<p x="0" y="300"/><p x="600" y="300"/><p x="2000" y="300"/>)";
    return R"(<level><normal startscore="1000" healths="20" star1="1"/>
        <waves><wave count="2" defaultname="walker" defaultdelay="9999"/></waves>
        <routes><route name="0" type="earth"><main>)" +
           lane + "</main><left>" + lane + "</left><right>" + lane + R"(</right></route></routes>
        <towerplaces><place x="600" y="345" active="yes"/><place x="700" y="350" active="yes"/></towerplaces>
        <grid rows="46" cols="46" cellsize="64x32" offset="-53x-32" grid=")" +
           std::string(46 * 46, '1') + R"("/><units>)" + units + "</units></level>";
}

// It walks until it meets a guard, and goes on after a fight or a stun.
constexpr const char* kWalker = R"(
    <unit type="unit" unittype="creep" health="50000" velocity="45" radius="30" damage="1" phisics_damping="1">
        <machine_unit start_state="stop">
            <params><state_readyfire delay="1" charge_volume="999"/></params>
            <transitions>
                <stop move="move"/><stop notarget="move"/><stop seetarget="readyfire"/>
                <move stop="stop"/><move seetarget="readyfire"/><readyfire notarget="move"/>
            </transitions>
        </machine_unit>
    </unit>)";

// Measured from full health, not from the start of a test. A target whose health was set by hand
// to 100 of 50000 already reads 49900, and healing lowers the figure.
float damageTo(const Unit& unit) {
    return unit.getMaxHealth() - unit.getCurrentHealth();
}

// The counter is a shared singleton, not part of the battle, so callers either set it first or
// compare two readings.
int gears() {
    return ScoreCounter::shared().getMoney(kScore::Gear);
}

// Runs a battle without a screen. The constructor writes the level and the creep, startBattle
// makes a board and stage from them, and after that targets, towers and abilities can be added.
// Those helpers use _board directly, so startBattle has to come first. Time passes only in play
// and in damageIn, which calls it.
class Range : public GameTest {
protected:
    // A test may write map0.xml again afterwards, as the robot's does, provided it does so before
    // startBattle loads the level.
    Range() {
        write("ini/maps/map0.xml", levelFile());
        write("ini/units/walker.xml", kWalker);
        loadSheets();
    }

    // Runs before the destructor of GameTest, so the battle is released while the base fixture
    // still exists.
    ~Range() override { clearBattle(); }

    // Lets go from the inside out: the targets, the stage that was made with the board, the board
    // itself, and last the shared effects. Calling it with no battle running is harmless to the
    // pointers, which are simply null already.
    void clearBattle() {
        _targets.clear();
        _battleStage = nullptr;
        _board = nullptr;
        ShootsEffectsClear();
    }

    // Starts from nothing each time, so a test can call it in a loop and no target or tower
    // carries over. The sheets are loaded before the level, and a few frames are played because
    // the game has to report itself started. ASSERT_TRUE leaves only this function, not the test
    // that called it.
    void startBattle() {
        clearBattle();
        _board = engine::make<GameBoard>();
        _battleStage = engine::make<RosterStage>(_board);
        _battleStage->loadUnitResources("game");
        _board->loadLevel({0, GameMode::Normal});
        play(0.1f);
        ASSERT_TRUE(_board->isGameStarted());
    }

    // Steps whole frames and rounds up: play(0.01f) still advances a full 1/60 of a second. Loops
    // that call it 120 times therefore wait up to about two seconds, not 1.2.
    void play(float seconds) {
        for (; seconds > 0; seconds -= 1.f / 60) {
            _battleStage->step(1.f / 60);
        }
    }

    // The creep's route runs level from its position to x 2000, and the default velocity of 0
    // keeps it standing there. The order of calls decides the numbers hurtTargets returns. The
    // reference stays valid after the creep dies, because _targets holds it until the next
    // clearBattle.
    Unit& addTarget(Vec2 position, float velocity = 0, UnitLayer layer = UnitLayer::Earth) {
        const auto target = _board->createCreep("walker", {position, {2000, position.y}}, position);
        target->setVelocity(velocity);
        target->setUnitLayer(layer);
        return *_targets.emplace_back(target);
    }

    // The numbers of the targets, in the order they were added, that have lost health.
    std::vector<int> hurtTargets() const {
        std::vector<int> hurt;
        for (std::size_t index = 0; index < _targets.size(); ++index) {
            if (damageTo(*_targets[index]) > 0) {
                hurt.push_back(static_cast<int>(index));
            }
        }
        return hurt;
    }

    float totalDamage() const {
        float sum = 0;
        for (const auto& target : _targets) {
            sum += damageTo(*target);
        }
        return sum;
    }

    std::vector<IntrusivePtr<Unit>> unitsOfType(UnitType type) const {
        // A copy of the list, so the filtering below leaves the board's own alone. The pointers in
        // it also keep units usable after the board has dropped them.
        std::vector<IntrusivePtr<Unit>> units = _board->getUnits();
        std::erase_if(units, [type](const auto& unit) { return unit->getType() != type; });
        return units;
    }

    // Passes false, while the test of prices passes true and sees the gears taken.
    IntrusivePtr<Unit> build(const std::string& name, Vec2 place = kPlace) {
        return _board->createTower(name, place, false);
    }

    // The card is collected before the board is asked for the unit. The result is null when the
    // board refuses the point, for instance one off the road.
    IntrusivePtr<Unit> cast(const std::string& name, Vec2 point = kMiddle) {
        CardsController::shared().getCard(name)->collect(1, 1);
        return _board->createActiveSkillUnit(name, point, 999, 1);
    }

    // Plays on for that long.
    float damageIn(float seconds) {
        // Subtracting the earlier total leaves out harm done before the call, so phases of one
        // battle can be compared.
        const float before = totalDamage();
        play(seconds);
        return totalDamage() - before;
    }

    IntrusivePtr<GameBoard> _board;
    IntrusivePtr<RosterStage> _battleStage;
    std::vector<IntrusivePtr<Unit>> _targets;
};

// What every tower faces: four on the ground in a file that leads away from it, one behind it, and two in the air.
enum Target { First, Second, Third, Far, Behind, Flyer, SecondFlyer };

// The numbers in hurtByFirstShot are compared with hurtTargets as they stand, so they must be in
// rising order, as in the Target enum. reachesSky is tested separately with a lone flyer: the
// archer's first shot goes to the ground, yet it can hit the sky.
struct TowerCase {
    std::string name;
    std::vector<int> hurtByFirstShot;
    bool reachesSky;
};

const TowerCase kTowers[] = {
    {"tower_gunman", {First}, true},
    {"archer", {First}, true},
    {"tower_mortar", {First, Second}, false},
    {"tower_barracks", {}, false},
    {"tower_frost", {First, Second, Third, Behind}, false},
    {"tower_flamer", {First, Second, Third}, false},
    {"tower_flak", {Flyer, SecondFlyer}, true},
    {"tower_saw", {First, Second, Third}, false},
    {"tower_tesla", {First, Behind}, true},
    {"tower_sniper", {First}, true},
    {"tower_beacon", {}, false},
    {"tower_laser", {First}, true},
};

class ShippedTower : public Range, public testing::WithParamInterface<TowerCase> {
protected:
    // The damage to a passing column, by a beacon's neighbour too, and the gears found meanwhile.
    float worthWith(std::size_t line, int upgrades) {
        // A fresh battle for each measurement, so that two calls differ only in line and number of
        // upgrades.
        startBattle();
        const auto tower = build(GetParam().name);
        for (int level = 0; level < upgrades; ++level) {
            EXPECT_TRUE(tower->isCanUpgrade(line));
            tower->upgrade(line);
        }
        // Three upgrades fill a line. The flags node must be empty without upgrades and have a
        // size from the first one on.
        EXPECT_EQ(tower->isCanUpgrade(line), upgrades < 3);
        const auto flags = tower->getChildByName("standard" + std::to_string(line));
        EXPECT_EQ(flags->getContentSize().isEmpty(), upgrades == 0);

        // A beacon does no damage itself, so its worth shows in what a gunman beside it achieves,
        // with a fixed damage setting.
        if (GetParam().name == "tower_beacon") {
            build("tower_gunman", kNextPlace)->setProperty("damage", "5");
        } else if (GetParam().name == "tower_barracks") {
            // The foremost guards can hold a slow column where the others cannot reach it.
            addTarget(kMiddle);
        }
        // The column starts at x 200, 178 and so on back to 46. At 25 a second for 45 seconds an
        // unhindered creep covers 1125, so even the last would get well past the tower at 600.
        for (int index = 0; index < 8; ++index) {
            addTarget({200 - index * 22.f, kRoadY}, 25,
                      GetParam().name == "tower_flak" ? UnitLayer::Sky : UnitLayer::Earth);
        }
        // Read after building and upgrading, so only gears gained during play count. Each is worth
        // 5 damage: 100 damage and 4 gears make 120.
        const int gearsBefore = gears();
        play(45);
        return totalDamage() + static_cast<float>(gears() - gearsBefore) * 5;
    }
};

} // namespace

TEST_P(ShippedTower, FirstShotHitsWhatItShould) {
    startBattle();
    // Added in the order of the Target enum, giving x 660, 705, 750, 1100 and 520, with the two
    // flyers after them. Reordering these lines would shift the expected numbers.
    for (const float ahead : {60.f, 105.f, 150.f, 500.f, -80.f}) {
        addTarget(kPlace + Vec2(ahead, 0));
    }
    addTarget(kPlace + Vec2(0, 110), 0, UnitLayer::Sky);
    addTarget(kPlace + Vec2(40, 115), 0, UnitLayer::Sky);
    const auto tower = build(GetParam().name);
    play(0.1f);
    // The tower has had 0.1 seconds to fire; with no radius left it should find nothing more, and
    // the wait that follows lets the first shot land. The barracks waits less, since its guards
    // hurt creeps themselves once they meet them.
    tower->setRadius(0);
    play(GetParam().name == "tower_barracks" ? 0.3f : 2);
    EXPECT_EQ(hurtTargets(), GetParam().hurtByFirstShot);
    EXPECT_EQ(damageTo(*tower), 0);
    EXPECT_THAT(unitsOfType(UnitType::Skill), IsEmpty()) << "a shot outlived its flight";
    EXPECT_THAT(_board->getDyingUnits(), IsEmpty());
}

TEST_P(ShippedTower, ReachesTheSkyOnlyIfItShould) {
    startBattle();
    addTarget(kMiddle, 0, UnitLayer::Sky);
    build(GetParam().name);
    play(4);
    // Compares two booleans, so a tower that hits the sky when it should not fails just as one
    // that cannot reach it.
    EXPECT_EQ(totalDamage() > 0, GetParam().reachesSky);
}

TEST_P(ShippedTower, EveryUpgradeMakesItWorthMore) {
    const float plain = worthWith(0, 0);
    // With a plain worth of 0 the 2% margin below would mean nothing.
    EXPECT_GT(plain, 0);
    for (const std::size_t line : {0, 1}) {
        // Both lines start from the same plain tower, and each upgrade must beat the one before
        // it: after 1000, the next has to exceed 1020.
        float before = plain;
        for (int upgrades = 1; upgrades <= 3; ++upgrades) {
            const float worth = worthWith(line, upgrades);
            EXPECT_GT(worth, before * 1.02f) << "line " << line << ", upgrade " << upgrades;
            before = worth;
        }
    }
}

TEST_P(ShippedTower, GivesItsPlaceBackWhenDestroyed) {
    startBattle();
    // Gives the tower something to fight, so that it is destroyed in the middle of its work.
    addTarget(kMiddle);
    const auto tower = build(GetParam().name);
    play(1.5f);
    EXPECT_EQ(tower->getMaxHealth(), 300);
    tower->setCurrentHealth(0);
    play(2);
    EXPECT_TRUE(_board->isTowerPlace(kPlace));
    EXPECT_THAT(unitsOfType(UnitType::Desant), IsEmpty());
    EXPECT_THAT(_board->getDyingUnits(), IsEmpty());
}

// The tower's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(All, ShippedTower, testing::ValuesIn(kTowers),
                         [](const auto& test) { return test.param.name; });

TEST_F(Range, TowersAreRefusedOneGearShortAndSoldForTheirRefund) {
    startBattle();
    // One gear below the price of 70. The exact price leaves 0, and the sale returns 49, which is
    // 70% of it.
    ScoreCounter::shared().setMoney(kScore::Gear, 69, false);
    EXPECT_FALSE(_board->createTower("tower_gunman", kPlace, true));
    ScoreCounter::shared().setMoney(kScore::Gear, 70, false);
    const auto tower = _board->createTower("tower_gunman", kPlace, true);
    ASSERT_TRUE(tower);
    EXPECT_EQ(gears(), 0);
    _board->removeTower(tower, true);
    EXPECT_EQ(gears(), 49);
    EXPECT_FALSE(cast("ability_bomb", {600, 600})) << "off the road";
}

TEST_F(Range, ElementsLingerAfterTheTowerIsGone) {
    const struct {
        const char* tower;
        bool needsSecondLine;
        bool slows;
    } cases[] = {{"archer", true, false},
                 {"tower_mortar", true, false},
                 {"tower_flamer", false, false},
                 {"tower_tesla", false, false},
                 {"tower_frost", false, true}};
    for (const auto& [name, needsSecondLine, slows] : cases) {
        startBattle();
        const Unit& target = addTarget(kMiddle, 10);
        const auto tower = build(name);
        if (needsSecondLine) {
            tower->upgrade(1);
        }
        // Stops at the first harm, so the tower is removed straight after its hit and the damage
        // measured next comes from what it left behind.
        for (int frame = 0; frame < 120 && totalDamage() == 0; ++frame) {
            play(0.01f);
        }
        _board->removeTower(tower, true);
        EXPECT_GT(damageIn(0.8f), 0) << name;
        // The target was set to walk at 10, so below 8 counts as slowed. The towers that should
        // not slow are checked for that too.
        EXPECT_EQ(target.getMover().getVelocity() < 8, slows) << name;
    }
}

TEST_F(Range, TheRobotsShockAndBurnLingerAfterItsShot) {
    // Has to precede startBattle, which reads the level. The robot stands on the same spot as
    // kPlace.
    write("ini/maps/map0.xml", levelFile(R"(<unit name="robot_45" pos="600x345" forced_use="yes"/>)"));
    for (const char* gun : {"hangar_gun_1", "hangar_gun_2"}) {
        CardsController::shared().getCard(gun)->collect(1, 1);
        CardsController::shared().setDeck(std::vector<std::string>{gun}, Card::Type::Hangar);
        startBattle();
        UnitRobot* robot = _board->getRobot();
        ASSERT_TRUE(robot) << gun;
        robot->buildDetails();
        robot->applyDetailParameters();
        Unit& target = addTarget({660, kRoadY});
        for (int frame = 0; frame < 300 && damageTo(target) == 0; ++frame) {
            play(0.01f);
        }
        // Without a first hit there would be nothing to linger, and the checks after the move
        // would say nothing.
        ASSERT_GT(damageTo(target), 0) << gun;
        // Out of the robot's reach, the target still burns or crackles for a while, and then no longer.
        target.setPosition({1800, kRoadY});
        EXPECT_GT(damageIn(0.8f), 1) << gun;
        play(3);
        EXPECT_EQ(damageIn(1), 0) << gun;
    }
}

TEST_F(Range, ACreepThatBurnsOrWithersToDeathIsCounted) {
    for (const char* name : {"tower_flamer", "archer"}) {
        startBattle();
        Unit& target = addTarget(kMiddle, 10);
        const auto tower = build(name);
        tower->upgrade(1);
        for (int frame = 0; frame < 120 && damageTo(target) == 0; ++frame) {
            play(0.01f);
        }
        _board->removeTower(tower, true);
        // Lowered only once the tower is gone, so the last point of health is taken by the
        // lingering effect and the kill must still be credited.
        target.setCurrentHealth(1);
        play(1);
        EXPECT_FALSE(target.isAlive()) << name;
        EXPECT_EQ(_board->getFinishParams().creepsKilled, 1) << name;
    }
}

TEST_F(Range, SniperPiercesArmourAndAllCreepsInItsLine) {
    startBattle();
    // The shot runs level from the tower at y 345. At x 1050 the second creep is 27 off that line,
    // within its radius of 30, and the third is 55 off and must be spared.
    Unit& target = addTarget({900, 345});
    target.setProperty("armor", "1000");
    addTarget({1050, 318});
    addTarget({1050, 400});
    const auto friendly = cast("ability_militia", {975, 332});
    // Puts the guard exactly between the first two creeps, so that the shot has to pass it without
    // harm.
    friendly->setPosition({975, 332});
    build("tower_sniper");
    play(0.3f);
    EXPECT_THAT(hurtTargets(), testing::ElementsAre(0, 1));
    EXPECT_GE(damageTo(target), 70);
    EXPECT_EQ(damageTo(*friendly), 0);
}

TEST_F(Range, HasteComesAndGoesWithItsSource) {
    startBattle();
    addTarget(kMiddle);
    // A damage of 1 keeps the totals small, and the tolerance of 1 further down then allows for
    // about one shot falling on either side of the limit.
    build("tower_gunman", kNextPlace)->setProperty("damage", "1");
    const float plain = damageIn(8);

    // A neighbour of a beacon fires well over half again as fast: a beacon's gears spent on another tower would
    // do more than a smaller haste.
    const auto beacon = build("tower_beacon");
    EXPECT_GT(damageIn(8), plain * 1.6f);
    _board->removeTower(beacon, true);
    // Haste may outlast its source for a moment; this wait lets it run out before the rate is
    // measured again.
    play(2.1f);
    EXPECT_NEAR(damageIn(8), plain, 1);

    cast("ability_overdrive");
    EXPECT_GT(damageIn(8), plain * 1.6f);
    play(2.1f);
    EXPECT_NEAR(damageIn(8), plain, 1);
}

TEST_F(Range, BeaconMendsGuardsButNotCreeps) {
    startBattle();
    build("tower_beacon");
    // About 124 from the beacon, slightly nearer than the point where the guard is cast, at about
    // 128. Distance therefore cannot explain why the creep stays at 100.
    addTarget(kPlace + Vec2(-120, 30)).setCurrentHealth(100);
    const auto guard = cast("ability_militia", {720, kRoadY});
    guard->setCurrentHealth(10);
    play(3.5f);
    EXPECT_GT(guard->getCurrentHealth(), 25);
    EXPECT_EQ(_targets.front()->getCurrentHealth(), 100);
}

TEST_F(Range, BarracksRefillsRalliesAndIsSoldWhileItsGuardsWalk) {
    startBattle();
    const auto tower = build("tower_barracks");
    play(3);
    auto guards = unitsOfType(UnitType::Desant);
    ASSERT_EQ(guards.size(), 2u);
    EXPECT_EQ(guards[0]->getMaxHealth(), 90);
    EXPECT_LT(guards[0]->getPosition().distance(kMiddle), 45);

    guards[0]->setCurrentHealth(0);
    // A fallen guard is still missing after 5 seconds and replaced by 11, which brackets the
    // refill time.
    play(5);
    EXPECT_EQ(unitsOfType(UnitType::Desant).size(), 1u);
    play(6);
    guards = unitsOfType(UnitType::Desant);
    ASSERT_EQ(guards.size(), 2u);

    auto& spawner = dynamic_cast<TowerSpawner&>(*tower);
    const Vec2 rally{500, kRoadY};
    spawner.changeBasePoint(rally);
    play(4);
    for (const auto& guard : guards) {
        EXPECT_LT(guard->getPosition().distance(rally), 55);
    }

    // Unhindered it would walk 360 in 8 seconds and reach x 740, so staying short of 560 shows
    // that the guards at 500 stopped it.
    const Unit& creep = addTarget({380, kRoadY}, 45);
    play(8);
    EXPECT_LT(creep.getPositionX(), 560) << "the guards let it through";
    EXPECT_GT(damageTo(creep), 30);

    // Sends the guards off and sells the tower 0.2 seconds later, while they are on their way.
    // Then one is killed: after 12 seconds, longer than a refill took above, the other must remain
    // and no new one appear.
    spawner.changeBasePoint({690, kRoadY});
    play(0.2f);
    _board->removeTower(tower, true);
    play(3);
    guards[0]->setCurrentHealth(0);
    play(12);
    EXPECT_EQ(unitsOfType(UnitType::Desant).size(), 1u);
}

TEST_F(Range, AbilitiesHitWhatTheyShouldAndLeave) {
    enum { Centre, Near, Down, Beyond, InTheAir };
    const struct {
        const char* name;
        std::vector<int> hurt;
    } cases[] = {
        {"ability_bomb", {Centre, Near}},
        {"ability_freeze", {Centre, Near, InTheAir}},
        {"ability_shock", {Centre, Near, InTheAir}},
        {"ability_rocket", {Centre, Near, InTheAir}},
        {"ability_overdrive", {}},
        {"ability_roller", {Centre, Near, Down}},
        {"ability_airship", {Centre, Near, Down}},
    };
    for (const auto& [name, hurt] : cases) {
        startBattle();
        // The creeps stand at x 600, 650, 900 and 1300, in the order of the enum, with the flyer
        // last.
        for (const float ahead : {0.f, 50.f, 300.f, 700.f}) {
            addTarget(kMiddle + Vec2(ahead, 0));
        }
        addTarget(kMiddle + Vec2(0, 55), 0, UnitLayer::Sky);
        const auto unit = cast(name);
        ASSERT_TRUE(unit) << name;
        if (unit->getType() == UnitType::RoadMover) {
            // A road mover is given its route by the test, from x 500 to 1000. That passes Down at
            // 900 and ends before Beyond at 1300.
            unit->moveByRoute({kMiddle - Vec2(100, 0), kMiddle + Vec2(400, 0)});
        }
        play(22);
        EXPECT_EQ(hurtTargets(), hurt) << name;
        // Only the targets may remain, so the ability's own unit and whatever it brought must have
        // left within the 22 seconds.
        EXPECT_EQ(_board->getUnits().size(), _targets.size()) << name;
        EXPECT_THAT(_board->getDyingUnits(), IsEmpty()) << name;
    }
}

TEST_F(Range, MilitiaHoldsTheRoadUntilItsTimeIsUp) {
    startBattle();
    const Unit& creep = addTarget({400, kRoadY}, 45);
    cast("ability_militia");
    // Free to walk, the creep would be at x 1255 by now. The guards must still be there at 19
    // seconds and gone at 25, and the 6 seconds between suffice for the creep to pass the middle.
    play(19);
    EXPECT_EQ(unitsOfType(UnitType::Desant).size(), 2u);
    EXPECT_LT(creep.getPositionX(), kMiddle.x);
    EXPECT_GT(damageTo(creep), 100);
    play(6);
    EXPECT_THAT(unitsOfType(UnitType::Desant), IsEmpty());
    EXPECT_GT(creep.getPositionX(), kMiddle.x);
}

TEST_F(Range, FreezeAndShockHoldACreepForAWhile) {
    for (const char* name : {"ability_freeze", "ability_shock"}) {
        startBattle();
        const Unit& creep = addTarget(kMiddle, 45);
        // Plays the battle on while measuring, so each call also moves the clock.
        const auto walkedIn = [&](float seconds) {
            const float before = creep.getPositionX();
            play(seconds);
            return creep.getPositionX() - before;
        };
        cast(name);
        play(1);
        // Covers seconds 1 to 3 after the cast, when a free creep would walk 90. From second 5 to
        // 7 it must do those 90 again, so the hold has to end in between.
        EXPECT_LT(walkedIn(2), 15) << name;
        play(2);
        EXPECT_NEAR(walkedIn(2), 90, 3) << name;
    }
}
