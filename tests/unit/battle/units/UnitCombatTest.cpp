/*
 * Checks units from their XML to the outcome of their fights. The first tests build or look up
 * units and read back properties, upgrades and inherited layers; the later ones place units on the
 * fixture's board, let one strike another and advance time to see health, events and shown
 * numbers. Time passes only when a test runs it, so each expected figure follows from the rates
 * and delays in the XML and the seconds run so far. Both suite names stand for the same fixture
 * and only group the results.
 */
#include "UnitTest.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/units/IndicatorNode.h"
#include "battle/units/UnitInfo.h"
#include "battle/units/kinds/UnitDesant.h"
#include "engine/actions/Animate.h"
#include "engine/base/Clock.h"
#include "engine/base/Files.h"

#include <fmt/core.h>

using engine::Vec2;
using testing::ElementsAre;

namespace {

using UnitCombat = UnitTest;
using UnitData = UnitTest;

// Attributes with a prefix change the value beside them instead of replacing it: health is 100 +
// 50 and velocity 80 * 0.5. The hand radius has no plain attribute here, so 65 is a default of 60
// plus 5.
TEST_F(UnitData, PropertiesTakePrefixesAndModifiers) {
    const auto guard =
        add<UnitDesant>(R"(<unit type="desant" health="100" addhealth="50" velocity="80" mulvelocity="0.5"
        additionalzorder="7" addhandradius="5" damage="10-20" muldamage="2" addiceRate="1-3" unitlayer=""
        targettypes="creep" allowtargets="sky"/>)");
    // Setting target types again adds to the set, so creep and tower both remain, while setting
    // the allowed targets replaces sky with sea.
    guard->setProperty("targettypes", "tower");
    guard->setProperty("allowtargets", "sea");
    guard->setProperty("damage", "5", Modifier::Sub);
    guard->setProperty("iceRate", "1", Modifier::Sub);

    EXPECT_EQ(guard->getCurrentHealth(), 150);
    EXPECT_EQ(guard->getMover().getDefaultVelocity(), 40);
    EXPECT_EQ(guard->getAdditionalZorder(), 7);
    EXPECT_EQ(guard->getHandRadius(), 65);
    const BattleEffect::Positive& sheet = guard->getEffect().positive;
    // Damage 10-20 is doubled to 20-40 and loses 5 at both ends, giving 15-35. The ice rate starts
    // from the added 1-3 and loses 1, giving 0-2.
    EXPECT_THAT((std::array{sheet.damageMin, sheet.damageMax, sheet.ice.rateMin, sheet.ice.rateMax}),
                ElementsAre(15, 35, 0, 2));
    EXPECT_EQ(guard->getUnitLayer(), UnitLayer::Any);
    EXPECT_EQ(guard->getTargetTypes(), UnitType::Creep | UnitType::Tower);
    EXPECT_EQ(guard->getAllowTargets(), UnitLayer::Sea);
    EXPECT_FALSE(guard->setProperty("mularmor", "2"));
}

// The action is written to last one second; a fire delay set afterwards must reach the animation
// already built and shorten it to 0.25.
TEST_F(UnitData, TheFireDelayRetimesTheAnimation) {
    addFrames("fx::shot", 2);
    const auto unit = addPost("", R"(<actions>
        <action name="animate_fire045" value="Animate[1,[folder:fx::,frames:shot1.png,shot2.png]]"/></actions>)");
    unit->setProperty("firedelay", "0.25");
    EXPECT_FLOAT_EQ(engine::dynamicCast<engine::Animate>(unit->getAction("animate_fire045"))->getDuration(), 0.25f);
}

// The unit is still built: the unknown attribute ends up in a report that names the state, the
// attribute and its value, so a typing error in a unit's XML can be found.
TEST_F(UnitData, AMisspeltTransitionIsReported) {
    addPost("", R"(<machine_unit><transitions><sleep dye="death"/></transitions></machine_unit>)");
    EXPECT_THAT(takeReports(), ElementsAre("property: transition sleep dye=death"));
}

// The card gives damage 10 and the levels of the first line add to that figure, not to each other:
// 10 + 5 is 15, then 10 + 7 is 17, not 22.
TEST_F(UnitData, UpgradesStartFromTheCardLevelEachTime) {
    const TemporaryFolder files;
    engine::files().addSearchPath(files.getPath(), true);
    files.write("ini/cards/cards.xml",
                R"(<root><cards><tower name="gun"><cardlevels><l damage="10"/></cardlevels></tower>
        <ability name="mine"/><hero name="dud"/></cards></root>)");
    files.write("ini/units/gun.xml", R"(<unit type="unit" name="gun"><upgrades>
        <line><l cardlevel="0" desc="@a" a="x@b" b="y@a"/>
              <l cardlevel="0" adddamage="5" desc="Plus @adddamage,@adddamage @unknown @desc"/>
              <l cardlevel="9" adddamage="7"/></line>
        <line/></upgrades></unit>)");
    load();
    UnitUpgrader::shared().reload();
    const auto gun = put("gun", {});

    // A placeholder takes the value of the attribute of that name on the same level. Unknown names
    // stay as written, and so does the text's own name, which would otherwise expand without end.
    // The first level holds two attributes that refer to each other for the same reason.
    EXPECT_EQ(gun->getUpgradeParameter(0, 1, "desc"), "Plus 5,5 @unknown @desc");
    EXPECT_TRUE(gun->isUpgradeAvailabled(0));
    // The second line has no levels at all, so there is nothing to upgrade to.
    EXPECT_FALSE(gun->isCanUpgrade(1));
    // The third call finds no further level and leaves the damage at 17. After the first call the
    // next level asks for card level 9, so none is reported as available, yet upgrade() still
    // applies it: the caller has to ask first.
    for (const float expected : {15, 17, 17}) {
        gun->upgrade(0);
        EXPECT_EQ(gun->getEffect().positive.damageMax, expected);
        EXPECT_FALSE(gun->isUpgradeAvailabled(0));
    }
}

// The nearest file in a chain of templates wins: bird has no layer of its own and takes the sky
// from wing, while duck, built on bird, overrides it with the sea.
TEST_F(UnitData, TheLayerAndTargetsAreKnownThroughTemplatesWithoutBuilding) {
    write("ini/units/wing.xml", R"(<unit unitlayer="sky" allowtargets="sky"/>)");
    write("ini/units/bird.xml", R"(<unit template="ini/units/wing.xml"/>)");
    write("ini/units/duck.xml", R"(<unit template="ini/units/bird.xml" unitlayer="sea" allowtargets="earth,sea"/>)");
    // A unit that names itself as its template must not send the lookup round for ever; it gets
    // the defaults, earth as its layer and any target.
    write("ini/units/loop.xml", R"(<unit template="ini/units/loop.xml"/>)");
    // A unit that spawns others is judged by them: its own "any" gives way to the targets of duck.
    write("ini/units/nest.xml", R"(<unit allowtargets="any"><paramcollection><pathSpawnUnit>ini/units/duck.xml)"
                                R"(</pathSpawnUnit></paramcollection></unit>)");
    UnitInfo& units = UnitInfo::shared();
    EXPECT_EQ(units.info("bird").unitLayer, UnitLayer::Sky);
    EXPECT_EQ(units.info("duck").unitLayer, UnitLayer::Sea);
    EXPECT_EQ(units.info("loop").unitLayer, UnitLayer::Earth);
    EXPECT_EQ(units.info("bird").allowTargets, UnitLayer::Sky);
    EXPECT_EQ(units.info("duck").allowTargets, UnitLayer::Earth | UnitLayer::Sea);
    EXPECT_EQ(units.info("loop").allowTargets, UnitLayer::Any);
    EXPECT_EQ(units.info("nest").allowTargets, UnitLayer::Earth | UnitLayer::Sea) << "what its units hit";
    EXPECT_FALSE(units.isUnitExist("nobody"));
}

// With the creep up and to the right, the tower first turns to 315. Shots come half a second
// apart, at about 0, 0.5 and 1 second, and the unit charges after the third.
TEST_F(UnitCombat, AVolleyIsSpacedByItsDelayAndFollowedByCharging) {
    const auto creep = putCreep({50, 50}, R"(health="100")");
    add(R"(<unit type="unit" unittype="tower" radius="200" damage="1"><machine_unit start_state="sleep"><params>
        <state_readyfire charge_volume="3" delay="0.5"/><state_charging duration="1"/></params>)" +
        kShooter + R"(</machine_unit><mover><params><allowangles value="45,315"/></params></mover>)" +
        noting({"on_shoot0", "on_shoot2_byangle315", "after_shoot", "on_charging_315", "turn_315"}) + "</unit>");
    run(0.9f);
    // Only the listed events are noted, so the second shot, which is neither shot 0 nor shot 2,
    // shows up just by its after_shoot.
    EXPECT_THAT(takeEvents(), ElementsAre("turn_315", "on_shoot0", "after_shoot", "after_shoot"));
    run(1.5f);
    EXPECT_THAT(takeEvents(), ElementsAre("on_shoot2_byangle315", "after_shoot", "on_charging_315"));
    run(0.3f);
    // Three shots of the first volley and one of the second, at 1 damage each. No new on_shoot0
    // came by 2.4 seconds, so the delay also runs after the last shot: 1 + 0.5 + 1 puts the next
    // volley at about 2.5.
    EXPECT_EQ(creep->getCurrentHealth(), 96);
}

TEST_F(UnitCombat, DefencesGiveTheirNumbers) {
    // Armour takes damage first and wears by what it takes: 30 against 10 leaves 80 health and no
    // armour. Penetration goes round it and leaves it whole. A dodge saves the health, but the
    // armour is still worn. Reflection comes before the dodge and spares the armour, sending back
    // only what exceeds it: 30 - 10 is 20, and 5 against 10 sends back nothing.
    const struct {
        const char* attacker;
        const char* defender;
        std::array<float, 3> expected; // the defender's health and armour, and the attacker's health
    } cases[] = {
        {R"(damage="30")", R"(armor="10")", {80, 0, 100}},
        {R"(damage="5")", R"(armor="10")", {100, 5, 100}},
        {R"(damage="30" armorPenetrate="1")", R"(armor="10")", {70, 10, 100}},
        {R"(damage="30")", R"(armor="10" dexterity="1")", {100, 0, 100}},
        {R"(damage="30")", R"(armor="10" reflection="1" dexterity="1")", {100, 10, 80}},
        {R"(damage="5")", R"(armor="10" reflection="1")", {100, 10, 100}},
    };
    for (const auto& [attack, defence, expected] : cases) {
        const auto attacker = addPost(std::string(R"(health="100" )") + attack);
        const auto defender = addPost(std::string(R"(health="100" )") + defence);
        attacker->applyDamageToTarget(defender, false);
        EXPECT_EQ((std::array{defender->getCurrentHealth(), defender->getEffect().positive.armor,
                              attacker->getCurrentHealth()}),
                  expected)
            << attack << " on " << defence;
    }
}

// Half resistance turns a rate of 10 into 5 a second, and three seconds of it cost 15 of the 100
// health. The second hit does not stack, or the victim would lose 30.
TEST_F(UnitCombat, ElementsBurnForTheirTimeAndASlowDownForHalfOfIt) {
    for (const char* element : {"ice", "fire", "poison", "electro"}) {
        const auto attacker = addPost("", fmt::format(R"(<effects><positive {0}Rate="10" {0}Time="3"
            velocityRate="0.3" velocityTime="2"/></effects>)",
                                                      element));
        const auto victim = addPost(fmt::format(R"(health="100" velocity="100" {}Resist="0.5")", element));
        attacker->applyDamageToTarget(victim, false);
        attacker->applyDamageToTarget(victim, false);
        // A slowdown of 0.3 leaves 70 of 100. Its time is 2, but it ends after one second, so it
        // still holds at 0.9 and is gone at 1.1.
        run(0.9f);
        EXPECT_FLOAT_EQ(victim->getMover().getVelocity(), 70);
        run(0.2f);
        EXPECT_EQ(victim->getMover().getVelocity(), 100);
        run(3);
        EXPECT_NEAR(victim->getCurrentHealth(), 85, 0.2) << element;
    }
}

// Each shot deals 5 * 3 = 15 to everyone in the radius. The first creep dies of the first shot,
// and the second shot must not count it again; the other creep loses 15 twice.
TEST_F(UnitCombat, ACritHitsTheAreaAndAKillCountsOnce) {
    const auto first = putCreep({10, 0});
    const auto second = putCreep({0, 10}, R"(health="100")");
    const auto shooter = addPost(R"(radius="50" damage="5" critical_probability="1" critical_multiplier="3")");
    shooter->on_shoot(0);
    shooter->on_shoot(0);
    EXPECT_FALSE(first->isAlive());
    EXPECT_EQ(second->getCurrentHealth(), 70);
    EXPECT_EQ(_board->getFinishParams().creepsKilled, 1);
}

// The line runs level along the shooter's row, not towards the unit passed as the target: that one
// stands 30 off, beyond the 20, and keeps its 10 health. The creep 900 points away is only 5 off
// and is hit, as is the tower on the shooter's own side.
TEST_F(UnitCombat, ALineHitStrikesFriendAndFoeOnIt) {
    const auto far = putCreep({900, 5});
    const auto aside = putCreep({100, 30});
    const auto friendly = addPost(R"(unittype="tower")", "", {50, 0});
    addPost(R"(damage="4" shoot_through_radius="20")")->applyDamageToTarget(aside, false);
    EXPECT_THAT((std::array{far->getCurrentHealth(), aside->getCurrentHealth(), friendly->getCurrentHealth()}),
                ElementsAre(6, 10, 6));
}

// The unit gains 4 in the second it runs, from 2 to 6. At zero health the same rate must not lift
// it again while its one second of dying plays out.
TEST_F(UnitCombat, RegenerationDoesNotRaiseTheDead) {
    const auto creep = addPost(R"(unittype="creep" regeneration_health="4")",
                               R"(<machine_unit><params><state_death duration="1"/></params></machine_unit>)");
    creep->setCurrentHealth(2);
    run(1);
    EXPECT_NEAR(creep->getCurrentHealth(), 6, 0.01);
    creep->setCurrentHealth(0);
    run(1.2f);
    EXPECT_TRUE(creep->hasLeftBoard());
    EXPECT_FALSE(creep->isAlive());
}

TEST_F(UnitCombat, TheHealthBarShowsWhileHurtAndSmallHitsAreSummed) {
    write("number.xml", R"(<node type="node" name="hit##damage##"/>)");
    const auto unit = addPost(R"(health="100")", R"(<node type="indicator_node"/>
        <components><show_damage_component nodepath="number.xml" min_damage="10"/></components>)" +
                                                     noting({"on_damaged"}));
    const auto* bar = unit->getChild<IndicatorNode>("health_indicator");
    const auto attacker = addPost(R"(damage="4")");
    EXPECT_FALSE(bar->isVisible());

    attacker->applyDamageToTarget(unit, false);
    // More than a moment between hits starts a new sum, so the first 4 is forgotten. The next
    // three make 4, 8 and 12, and only the last passes the minimum of 10. Had the first counted,
    // the number would have come one hit sooner.
    engine::advanceClocks(1);
    for (int hit = 0; hit < 3; ++hit) {
        EXPECT_FALSE(unit->getChildByName("hit12"));
        attacker->applyDamageToTarget(unit, false);
    }
    EXPECT_TRUE(unit->getChildByName("hit12"));
    EXPECT_TRUE(bar->isVisible());
    // All four hits lower the health, whether or not their number was shown: 100 - 16.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 84);
    EXPECT_EQ(takeEvents().size(), 4u);
}

// Health added to a unit shows what came back, up to the full health; health set, or added to a whole unit, shows
// nothing. The robot's repair adds its health so, and the battle's lives that it carries come back with it: where it
// carries them, the number is the lives won back, as the lives' counter shows them, and none where no whole life came
// back.
TEST_F(UnitCombat, AHealShowsTheHealthThatCameBack) {
    write("gain.xml", R"(<node type="node" name="gain##healed##"/>)");
    const std::string gainNumber = "<paramcollection><heal_number>gain.xml</heal_number></paramcollection>";
    const auto gains = [](const Unit& unit) {
        std::vector<std::string> names;
        for (const auto& child : unit.getChildren()) {
            if (child->getName().starts_with("gain")) {
                names.push_back(child->getName());
            }
        }
        return names;
    };
    // Goes through a list of names, not the children themselves, since removing a child changes
    // the list being walked.
    const auto forgetGains = [&](Unit& unit) {
        for (const std::string& gain : gains(unit)) {
            unit.removeChildByName(gain);
        }
    };
    const auto unit = addPost(R"(health="100")", gainNumber);
    unit->setProperty("addcurrenthealth", "90");
    EXPECT_THAT(gains(*unit), testing::IsEmpty()) << "whole";
    unit->setCurrentHealth(70);
    // 70 + 90 is capped at 100, so the number shows the 30 that fitted and not the 90 asked for.
    unit->setProperty("addcurrenthealth", "90");
    EXPECT_FLOAT_EQ(unit->getCurrentHealth(), 100);
    EXPECT_THAT(gains(*unit), ElementsAre("gain30"));
    unit->setCurrentHealth(40);
    unit->setProperty("currenthealth", "80");
    EXPECT_THAT(gains(*unit), ElementsAre("gain30")) << "set, not added";

    ScoreCounter::shared().setMoney(kScore::Life, 20, false);
    const auto robot = add<UnitRobot>(R"(<unit template="ini/units/robot.xml">)" + gainNumber + "</unit>", {300, 0});
    // The lives below follow the health only while the robot carries them, so there is no point in
    // going on otherwise.
    ASSERT_TRUE(robot->getUseAsLevelHealth());
    robot->setCurrentHealth(50);
    ASSERT_EQ(money(kScore::Life), 10);
    // Half health stood for 10 of the 20 lives, so a life is 5 health and parts of one do not
    // count. From 50 to 80 the lives go from 10 to 16; from 96 to 98 they stay at 19.
    const struct {
        float health;
        const char* added;
        int lives;
        std::vector<std::string> shown;
    } repairs[] = {
        {50, "30", 16, {"gain6"}},
        // 16 health come back, capped at the full health, and one life with them.
        {97, "90", 20, {"gain1"}},
        {96, "2", 19, {}},
    };
    for (const auto& [health, added, lives, shown] : repairs) {
        robot->setCurrentHealth(health);
        forgetGains(*robot);
        robot->setProperty("addcurrenthealth", added);
        EXPECT_EQ(money(kScore::Life), lives) << "from " << health;
        EXPECT_EQ(gains(*robot), shown) << "from " << health;
    }
    robot->setUseAsLevelHealth(false);
    robot->setCurrentHealth(50);
    forgetGains(*robot);
    robot->setProperty("addcurrenthealth", "30");
    EXPECT_THAT(gains(*robot), ElementsAre("gain30")) << "its health where it does not carry the lives";
    _board->remove(robot);
}

// An event can be named by the type of the unit seen or by its own name: the creep comes as
// "creep" and leaves as "bob".
TEST_F(UnitCombat, AWatcherHearsOfComingsAndGoingsAndHoldsNobody) {
    auto watcher = addPost(R"(watch_units="yes" radius="50")", noting({"on_see_creep", "on_lose_bob"}));
    const auto creep = putCreep({10, 0}, R"(name="bob")");
    run(0.5f);
    creep->setPosition({200, 0});
    run(0.5f);
    EXPECT_THAT(takeEvents(), ElementsAre("on_see_creep", "on_lose_bob"));

    // The test gives up its own pointer with the move. If the board or the creep watched still
    // held the watcher after a frame, the weak pointer would not be empty.
    const engine::WeakPtr<Unit> weak(watcher);
    _board->remove(std::move(watcher));
    run(kFrame);
    EXPECT_FALSE(weak);
}

} // namespace
