// The shipped creeps and bosses on the first map, against shipped towers and guards.

#include "battle/board/GameBoard.h"
#include "battle/board/UnitLoading.h"
#include "battle/units/Unit.h"
#include "playerdata/ScoreCounter.h"
#include "support/GameTest.h"
#include "unit/battle/roster/RosterStage.h"

#include <filesystem>
#include <optional>
#include <sstream>

using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 30;
// Written into the level as its lives and taken by livesLost as the sum to count down from, so
// both must use this one number.
constexpr int kLives = 1000;

// A small battle that a test drives by hand. The constructor starts it on a map without its own
// waves, send() and place() put units on it, and time passes only through play() and within(). The
// helpers are public because the tricks below are plain functions that get the field as an
// argument.
class Skirmish : public GameTest {
public:
    Skirmish() {
        // The road and grid of the first map, with a wave that starts the battle but never sets out.
        pugi::xml_document level;
        // A copy is changed, since loadDoc may hand out a document that it keeps for others.
        level.reset(*xmlLoader::loadDoc("ini/maps/map0.xml"));
        pugi::xml_node root = level.document_element();
        // The old sections go before the new ones are added, so that the level holds one "normal"
        // and one "waves".
        for (const char* section : {"waves", "normal", "units", "events"}) {
            root.remove_child(section);
        }
        const std::string sections = fmt::format(R"(<normal startscore="0" healths="{}" star1="1"/>
            <waves><wave count="1" defaultname="creep_raider" defaultdelay="99999"/></waves>)",
                                                 kLives);
        root.append_buffer(sections.data(), sections.size());
        std::ostringstream text;
        level.save(text);
        write("ini/maps/map0.xml", text.str());
        // The map was read a moment ago, and without this loadLevel could get the old text from
        // the cache instead of the one just written.
        xmlLoader::flushDocumentCache();

        loadSheets();
        RosterStage::loadGroup("game");
        // The stage needs the board, and both must stand before the level is loaded and the first
        // frames are played.
        _board = engine::make<GameBoard>();
        _field = engine::make<RosterStage>(_board);
        _board->loadLevel({0, GameMode::Normal});
        play(0.2f);
    }

    // The members would go by themselves only after this body, so they are let go by hand for
    // ShootsEffectsClear to run once the field is gone.
    ~Skirmish() override {
        _field = nullptr;
        _board = nullptr;
        ShootsEffectsClear();
    }

    GameBoard& board() { return *_board; }

    // Sheets are loaded before the creep is made. The reference stays good after the creep has
    // died or left the board, as _kept holds on to it.
    Unit& send(const std::string& name) {
        RosterStage::loadGroup(name);
        return *_kept.emplace_back(_board->createCreep(name, RouteSubType::Main, 0));
    }

    // The point of the road that lies this share of the way along it.
    Vec2 road(float share) const {
        // The share counts points, not length, and is rounded down: of 50 points, 0.15 gives 0.15
        // * 49 = 7.35, the point at index 7. It must lie between 0 and 1, where 1 is the last
        // point.
        const Route& lane = _board->getCreepsRoutes().front().main;
        return lane[static_cast<std::size_t>(share * static_cast<float>(lane.size() - 1))];
    }

    // Puts any unit on the board by its name, at its place before it is added. The tin guard takes
    // the sheets of the barracks.
    Unit& place(const std::string& name, Vec2 position) {
        RosterStage::loadGroup(name == "guard_tin" ? "tower_barracks" : name);
        const IntrusivePtr<Unit> unit = _kept.emplace_back(loadUnit(UnitType::Undefined, name));
        unit->setPosition(position);
        _board->addUnit(unit);
        return *unit;
    }

    // These two do no harm, so that a trick has time to show.
    Unit& guard(float share = 0.15f) {
        Unit& unit = place("guard_tin", road(share));
        // With no health coming back, a single scratch still shows at the end of a test, which
        // passesAGuard relies on.
        unit.setProperty("health", "60");
        unit.setProperty("regeneration_health", "0");
        unit.setProperty("damage", "0");
        return unit;
    }
    Unit& tower(float share = 0.15f) {
        Unit& unit = place("tower_gunman", road(share) + Vec2(0, -50));
        unit.setProperty("regeneration_health", "0");
        unit.setProperty("damage", "0");
        return unit;
    }

    // The health that the victim loses to `count` hits of a sheet with these properties.
    float hit(Unit& victim, int count, std::initializer_list<std::pair<const char*, const char*>> properties) {
        // The attacker stays off the board, so it does nothing by itself: the hits land at once,
        // with no time between them. It is made anew at each call and kept until the next one, so
        // that attacker() can tell what came back at it.
        _attacker = loadUnitWithSheets("tower_gunman");
        for (const auto& [name, value] : properties) {
            _attacker->setProperty(name, value);
        }
        const float before = victim.getCurrentHealth();
        for (int index = 0; index < count; ++index) {
            victim.applyDamage(_attacker, false, 1);
        }
        // What really went, after armour and dodging: 0 if no hit got through.
        return before - victim.getCurrentHealth();
    }
    const Unit& attacker() const { return *_attacker; }

    // Looks among the living units alone; those that are dying are in a list of their own.
    int count(std::string_view name) const {
        return static_cast<int>(
            std::ranges::count_if(_board->getUnits(), [name](const auto& unit) { return unit->getName() == name; }));
    }

    // A condition that does not come true lets the whole time run out.
    void play(float seconds) {
        within(seconds, [] { return false; });
    }

    // Steps the battle until the condition holds or the time is up, and tells whether it holds at
    // the end. It is asked before the first step, so one that is already true costs no time. On
    // success it is asked twice with no step between, which a condition that remembers things must
    // bear.
    bool within(float seconds, const std::function<bool()>& happens, float dt = kFrame) {
        for (; seconds > 0 && !happens(); seconds -= dt) {
            _field->step(dt);
        }
        return happens();
    }

    // Creeps that are still dying count too, so a wait for this ends once their deaths are over.
    bool isClear() const { return !isExistCreep(_board->getUnits()) && !isExistCreep(_board->getDyingUnits()); }
    static int livesLost() { return kLives - ScoreCounter::shared().getMoney(kScore::Life); }

private:
    static IntrusivePtr<Unit> loadUnitWithSheets(const std::string& name) {
        RosterStage::loadGroup(name);
        return loadUnit(UnitType::Undefined, name);
    }

    IntrusivePtr<GameBoard> _board;
    IntrusivePtr<RosterStage> _field;
    IntrusivePtr<Unit> _attacker;
    // Owns a share of each unit that send() and place() made, so the references given out hold as
    // long as the test does.
    std::vector<IntrusivePtr<Unit>> _kept;
};

bool isHurt(const Unit& unit) {
    return unit.getCurrentHealth() < unit.getMaxHealth();
}

// Leaping, diving and digging all show in the layer, and the tricks use this to see them begin and
// end.
bool isOutOfReach(const Unit& unit) {
    return unit.getUnitLayer() == UnitLayer::Immortal;
}

void hurtsAGuard(Skirmish& field, Unit&) {
    const Unit& guard = field.guard();
    EXPECT_TRUE(field.within(40, [&] { return isHurt(guard); }));
}

// No other creep is on the road, so the life lost at the end is the price of this one getting
// through.
void killsAGuardAndWalksOn(Skirmish& field, Unit&) {
    const Unit& guard = field.guard();
    EXPECT_TRUE(field.within(60, [&] { return !guard.isAlive(); }));
    EXPECT_TRUE(field.within(120, [&] { return field.livesLost() > 0; }));
}

// Two guards far apart: it must come back from the first to find the second.
void leapsAtGuards(Skirmish& field, Unit& enemy) {
    // The second guard is placed only once the first is dead, so each leap has one target.
    for (const float share : {0.2f, 0.6f}) {
        const Unit& guard = field.guard(share);
        EXPECT_TRUE(field.within(90, [&] { return isOutOfReach(enemy); }));
        EXPECT_TRUE(field.within(20, [&] { return !guard.isAlive(); }));
        // Time to land and get back to the road. Otherwise the first leap, still going on, could
        // be taken for the second.
        field.play(5);
    }
    EXPECT_TRUE(field.within(120, [&] { return field.livesLost() > 0; }));
}

void passesAGuard(Skirmish& field, Unit&) {
    const Unit& guard = field.guard();
    EXPECT_TRUE(field.within(60, [&] { return field.livesLost() > 0; }));
    // Asked once the creep is through: the guard's health does not come back, so this covers the
    // whole way past it.
    EXPECT_FALSE(isHurt(guard));
}

void stunsATower(Skirmish& field, Unit&) {
    const Unit& tower = field.tower();
    EXPECT_TRUE(field.within(30, [&] { return !tower.isActive(); }));
    // The tower must be stunned on the creep's way, not as it gets out at the end.
    EXPECT_EQ(field.livesLost(), 0);
    EXPECT_TRUE(field.within(6, [&] { return tower.isActive(); }));
}

void dodges(Skirmish& field, Unit& enemy) {
    // The hundred hits would take 10 if all of them landed. Losing between 3 and 9 means that some
    // are dodged but not all, with room for chance.
    EXPECT_THAT(field.hit(enemy, 100, {{"damage", "0.1"}}), testing::AllOf(testing::Gt(3), testing::Lt(9)));
}

// One row of the table. The trick is a plain function pointer, so a lambda in it cannot capture
// anything and gets all it needs through its arguments.
struct Enemy {
    const char* name;
    void (*trick)(Skirmish& field, Unit& enemy);
};

// Each row is run through the three EachEnemy tests below, and the last test asks for a row for
// each shipped creep and boss.
const Enemy kEnemies[] = {
    {"creep_raider", killsAGuardAndWalksOn},
    {"creep_scuttler", passesAGuard},
    {"creep_mite", passesAGuard},
    {"creep_skiff", passesAGuard},
    {"creep_gyro", hurtsAGuard},
    {"creep_ironclad",
     [](Skirmish& field, Unit& ironclad) {
         // It is under way by the time its steps are watched, so standing at the start is not
         // taken for a halt.
         field.play(1);
         const Unit& guard = field.guard();
         bool hasFired = false;
         bool hasHalted = false;
         std::optional<Vec2> last;
         EXPECT_TRUE(field.within(40, [&] {
             // This has to come first. Once the guard is hurt within() asks again without a step
             // between, and the same position seen twice would look like a halt.
             if (isHurt(guard)) {
                 return true;
             }
             hasFired = hasFired || !ironclad.isInState(UnitState::Move);
             // The last position is empty on the first call, and an empty one equals no position.
             hasHalted = hasHalted || ironclad.getPosition() == last;
             last = ironclad.getPosition();
             return false;
         }));
         EXPECT_TRUE(hasFired);
         EXPECT_FALSE(hasHalted) << "it steams on while it shells";
     }},
    {"creep_skater", dodges},
    {"creep_hopper", leapsAtGuards},
    {"creep_boiler",
     [](Skirmish& field, Unit& boiler) {
         // Fifty points of damage and a fire that would burn for 5 seconds leave no mark, yet
         // these same hits wear down the armour, so the plain ones after them get through.
         field.hit(boiler, 5, {{"damage", "10"}, {"fireRate", "20"}, {"fireTime", "5"}});
         field.play(2);
         EXPECT_FALSE(isHurt(boiler));
         EXPECT_GT(field.hit(boiler, 5, {{"damage", "10"}}), 0) << "its armour wears through";
     }},
    {"creep_keg",
     [](Skirmish& field, Unit& keg) {
         field.play(8);
         // Killed by hand along the way, so that what comes out of it can be looked for there.
         keg.setCurrentHealth(0);
         field.play(1);
         ASSERT_EQ(field.count("creep_mite"), 3);
         // Goes over all the living units, which works because nothing but the mites is left on
         // the board.
         for (const auto& mite : field.board().getUnits()) {
             EXPECT_LT(mite->getPosition().distance(keg.getPosition()), 80);
         }
         EXPECT_TRUE(field.within(60, [&] { return field.livesLost() == 3; }));
     }},
    {"creep_mirror",
     [](Skirmish& field, Unit& mirror) {
         // Fifty hits of 1 would take 50; more than 5 of that is turned away, and some of it ends
         // up on the attacker.
         EXPECT_LT(field.hit(mirror, 50, {{"damage", "1"}}), 45);
         EXPECT_TRUE(isHurt(field.attacker()));
     }},
    {"creep_mender",
     [](Skirmish& field, Unit&) {
         Unit& raider = field.send("creep_raider");
         Unit& tower = field.tower(0.06f);
         raider.setCurrentHealth(5);
         tower.setCurrentHealth(5);
         EXPECT_TRUE(field.within(8, [&] { return !isHurt(raider); }));
         // The tower has no healing of its own, so exactly 5 means that the mender's help goes to
         // creeps alone.
         EXPECT_EQ(tower.getCurrentHealth(), 5);
     }},
    {"creep_drummer",
     [](Skirmish& field, Unit&) {
         Mover& raider = field.send("creep_raider").getMover();
         const float calm = raider.getVelocity();
         // The pace must rise by more than a fifth, then fall back to within a hundredth of what
         // it was.
         EXPECT_TRUE(field.within(6, [&] { return raider.getVelocity() > calm * 1.2f; }));
         EXPECT_TRUE(field.within(4, [&] { return raider.getVelocity() < calm * 1.01f; }));
     }},
    {"creep_turtle",
     [](Skirmish& field, Unit& turtle) {
         const float bare = field.hit(turtle, 6, {{"damage", "2"}});
         // If the first six hits take 12, the next six must take under 3. After 3 seconds of quiet
         // the same six take 12 again.
         EXPECT_LT(field.hit(turtle, 6, {{"damage", "2"}}), bare / 4);
         field.play(3);
         EXPECT_FLOAT_EQ(field.hit(turtle, 6, {{"damage", "2"}}), bare);
     }},
    {"creep_welder",
     [](Skirmish& field, Unit&) {
         field.send("creep_raider");
         // The raider is turned into the mirror, not joined by it, so the count of raiders falls
         // to none.
         EXPECT_TRUE(field.within(10, [&] { return field.count("creep_mirror") == 1; }));
         EXPECT_EQ(field.count("creep_raider"), 0);
         EXPECT_TRUE(field.within(120, [&] { return field.isClear(); }));
     }},
    {"creep_plough",
     [](Skirmish& field, Unit& plough) {
         const float pace = plough.getMover().getVelocity();
         // A hit without damage carries just the slowing, which would last 9 seconds and so would
         // still show after one.
         field.hit(plough, 1, {{"damage", "0"}, {"velocityRate", "0.9"}, {"velocityTime", "9"}});
         field.play(1);
         EXPECT_EQ(plough.getMover().getVelocity(), pace);
         killsAGuardAndWalksOn(field, plough);
     }},
    {"creep_brood", stunsATower},
    {"creep_spider",
     [](Skirmish& field, Unit&) {
         // Moved from beside the road to 150 above it, so that a tower stands near the way without
         // the spider turning off towards it.
         field.tower(0.5f).setPosition(field.road(0.5f) + Vec2(0, 150));
         EXPECT_TRUE(field.within(60, [&] { return field.livesLost() == 1; }))
             << "with no mother, it keeps to the road";
     }},
    {"creep_wasp",
     [](Skirmish& field, Unit& wasp) {
         // Runs before the guard is placed, so the wasp's own health is measured with nobody else
         // about.
         dodges(field, wasp);
         const Unit& guard = field.guard();
         EXPECT_TRUE(field.within(20, [&] { return guard.getCurrentHealth() < guard.getMaxHealth() - 8; }));
     }},
    {"creep_zeppelin",
     [](Skirmish& field, Unit& zeppelin) {
         EXPECT_TRUE(field.within(200, [&] { return field.isClear(); }));
         // Its cost is still read from it after it has gone, and each wasp that gets through adds
         // one life.
         EXPECT_EQ(field.livesLost(), zeppelin.getLifeCost() + 3) << "three wasps";
     }},
    {"creep_diver",
     [](Skirmish& field, Unit& diver) {
         EXPECT_TRUE(field.within(5, [&] { return isOutOfReach(diver); }));
         EXPECT_TRUE(field.within(4, [&] { return diver.getUnitLayer() == UnitLayer::Sea; }));
     }},
    {"boss_gorilla",
     [](Skirmish& field, Unit& gorilla) {
         // How hard a guard who waits where it lands is struck.
         const auto nextStomp = [&] {
             // The lambda answers a number, so only EXPECT can stand in it: an ASSERT returns
             // without a value and would not compile.
             EXPECT_TRUE(field.within(10, [&] { return isOutOfReach(gorilla); }));
             field.play(1);
             Unit& guard = field.guard();
             // Enough health to outlive the blow, so that the loss shows its full weight.
             guard.setProperty("health", "500");
             guard.setPosition(gorilla.getPosition());
             field.play(0.5f);
             return guard.getMaxHealth() - guard.getCurrentHealth();
         };
         const float calm = nextStomp();
         EXPECT_GT(calm, 0);
         // The wounds between the two stomps are what makes the second more than twice as hard.
         field.hit(gorilla, 40, {{"damage", "1"}});
         EXPECT_GT(nextStomp(), calm * 2);

         gorilla.setCurrentHealth(0);
         // The deserter shows up within a second of the gorilla's death and then leaves without
         // costing a life.
         EXPECT_TRUE(field.within(1, [&] { return field.count("deserter") == 1; }));
         EXPECT_TRUE(field.within(30, [&] { return field.count("deserter") == 0; }));
         EXPECT_EQ(field.livesLost(), 0);
     }},
    {"boss_teslafist",
     [](Skirmish& field, Unit& boss) {
         // Placed first and far along the road: the boss stuns the near tower of stunsATower, and
         // this one is kept for the lightning.
         const Unit& farTower = field.tower(0.9f);
         stunsATower(field, boss);

         const AStarGrid& grid = *field.board().getGrid();
         int row = 0, col = 0;
         // The same cell is read three times: open at first, blocked while the pylon stands, open
         // again once it is gone.
         grid.getCellInLocation({907, 416}, row, col);
         EXPECT_TRUE(grid.isPassed(row, col));
         EXPECT_TRUE(field.within(10, [&] { return !grid.isPassed(row, col); })) << "a pylon stands there";
         Unit& bystander = field.send("creep_keg");
         // Held still 27 from the middle of the pylon's spot, so it cannot walk out of the bolts'
         // way.
         bystander.setVelocity(0);
         bystander.setPosition({880, 416});
         EXPECT_TRUE(field.within(6, [&] { return isHurt(farTower); })) << "ball lightning";
         EXPECT_TRUE(isHurt(bystander)) << "a stray bolt";
         EXPECT_TRUE(field.within(18, [&] { return grid.isPassed(row, col); }));

         const Unit& guard = field.guard(0.6f);
         EXPECT_TRUE(field.within(60, [&] { return isOutOfReach(boss); }));
         EXPECT_TRUE(field.within(20, [&] { return !guard.isAlive(); }));
     }},
    {"boss_digger",
     [](Skirmish& field, Unit& digger) {
         const Unit& tower = field.tower();
         // It starts underground, comes up, and goes down again. The raiders and the hurt tower
         // are looked for at that second dive, when its work above is done.
         EXPECT_TRUE(isOutOfReach(digger));
         EXPECT_TRUE(field.within(20, [&] { return !isOutOfReach(digger); }));
         EXPECT_TRUE(field.within(12, [&] { return isOutOfReach(digger); }));
         EXPECT_EQ(field.count("creep_raider"), 3);
         EXPECT_TRUE(isHurt(tower));
     }},
};

class EachEnemy : public Skirmish, public testing::WithParamInterface<Enemy> {};

// The enemy's name becomes part of the test's name, so it may hold only letters, digits and
// underscores, and may appear once in the table.
INSTANTIATE_TEST_SUITE_P(Shipped, EachEnemy, testing::ValuesIn(kEnemies),
                         [](const auto& info) { return info.param.name; });

TEST_P(EachEnemy, DoesItsTrick) {
    // The enemy is sent as the argument is worked out, so it is on the road before the trick
    // places anything.
    GetParam().trick(*this, send(GetParam().name));
}

TEST_P(EachEnemy, CrossesTheMapAtAnySpeedOfPlay) {
    // The second pass takes steps of about five frames each, to show that no creep needs short
    // ones to keep to its road.
    for (const float dt : {kFrame, 0.17f}) {
        // Both passes run on one field, so the lives that the first one cost are taken off the
        // second.
        const int lostBefore = livesLost();
        const Unit& enemy = send(GetParam().name);
        ASSERT_TRUE(within(
            200, [&] { return isClear(); }, dt));
        EXPECT_LT(enemy.getPosition().distance(road(1)), 30);
        // At least its cost, not exactly: the zeppelin's wasps, for one, cost lives as well.
        EXPECT_GE(livesLost() - lostBefore, std::max(enemy.getLifeCost(), 1));
    }
}

TEST_P(EachEnemy, GoesOnAfterAStunAndFallsToTowers) {
    Unit& enemy = send(GetParam().name);
    // The level starts with no money, so the gears counted at the end come from kills.
    enemy.setCost(7);
    play(2);
    write("ini/units/stunner.xml", R"(<unit type="unit"><events>
        <event name="stun"><stun massive="yes" unittypes="creep" duration="1"/></event></events></unit>)");
    place("stunner", {}).runEvent("stun");
    // Just longer than the stun of 1 second, so the position taken next is that of a creep free to
    // move.
    play(1.1f);
    const Vec2 woke = enemy.getPosition();
    EXPECT_TRUE(within(10, [&] { return enemy.getPosition().distance(woke) > 20; }));

    // Five kinds at four places make twenty, all with doubled damage. They come only after the
    // stun is checked, so that nothing shoots at the creep during it.
    for (const char* name : {"tower_gunman", "tower_frost", "tower_flamer", "tower_tesla", "archer"}) {
        for (const float share : {0.3f, 0.45f, 0.6f, 0.75f}) {
            place(name, road(share) + Vec2(0, 45)).setProperty("muldamage", "2");
        }
    }
    ASSERT_TRUE(within(200, [&] { return isClear(); }));
    EXPECT_FALSE(enemy.isAlive());
    // Holds for whatever the enemy let out as well, since isClear waited for all creeps.
    EXPECT_EQ(livesLost(), 0);
    EXPECT_GE(ScoreCounter::shared().getMoney(kScore::Gear), 7);
    // The unit has been taken off the stage; it can still be asked because _kept holds it.
    EXPECT_EQ(enemy.getParent(), nullptr);
}

// Needs no battle, so it runs without the fixture. The scan does not go into the inner folders,
// and a creep file added without a row fails here by its name.
TEST(Enemies, AreAllInTheTable) {
    for (const auto& file : std::filesystem::directory_iterator(TINWALL_SOURCE_DIR "/data/ini/units")) {
        const std::string name = file.path().stem();
        if (name.starts_with("creep_") || name.starts_with("boss_")) {
            EXPECT_TRUE(std::ranges::any_of(kEnemies, [&](const Enemy& enemy) { return name == enemy.name; })) << name;
        }
    }
}

} // namespace
