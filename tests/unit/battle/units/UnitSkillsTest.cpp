/*
 * Gives units skills, mostly through their XML descriptions, lets time pass and checks what
 * happens to health, damage, speed and position. The skills act on a timer, after a number of
 * hits, or when started by a call. Event lists that note their own names show how often and in
 * what order a skill fired. Where a skill changes other units, the tests also check that nothing
 * of it remains once the skill or its holder has gone.
 */
#include "UnitTest.h"
#include "battle/units/skills/UnitActiveSkill.h"

#include <fmt/core.h>

using testing::ElementsAre;

namespace {

using UnitSkills = UnitTest;

TEST_F(UnitSkills, AMedicHealsTheFirstFewOfItsKind) {
    const auto stranger = putCreep({}, R"(name="other" currenthealth="1")");
    const std::array patients = {putCreep({}, R"(currenthealth="8")"), putCreep({}, R"(currenthealth="1")"),
                                 putCreep({}, R"(currenthealth="1")")};
    addPost("", R"(<skills><medic frequence="1" radius="50" health="5" maxtargets="2" units="post"/></skills>)" +
                    noting({"on_healing"}));
    // One round of healing fits into 1.5 s. The first patient goes from 8 to 10, not 13, as health
    // stops at its maximum; the second goes from 1 to 6, and the third is left out by maxtargets.
    // The stranger's name is not in units, and the round notes a single event for both patients.
    run(1.5f);
    EXPECT_THAT((std::array{stranger->getCurrentHealth(), patients[0]->getCurrentHealth(),
                            patients[1]->getCurrentHealth(), patients[2]->getCurrentHealth()}),
                ElementsAre(1, 10, 6, 1));
    EXPECT_THAT(takeEvents(), ElementsAre("on_healing"));
}

TEST_F(UnitSkills, ATaskThatHaltsItsHolderAlwaysSendsItOn) {
    // A halted creep is in stop, so a condition on move no longer holds when the halt is due to
    // end. The task must still send the creep on, with or without such a condition.
    for (const char* condition : {"", R"(onlystate="move")", R"(onlystates="move")"}) {
        const auto creep = add(fmt::format(R"(<unit type="creep" unittype="creep" velocity="100">
            <machine_unit start_state="stop"><transitions><stop move="move"/><move stop="stop"/></transitions></machine_unit>
            <skills><runeventsbytime frequence="1" stopunit="yes" stopduration="0.51" count="2" {}>
                <eventlist><note text="halt"/></eventlist><eventlistonstop><note text="go"/></eventlistonstop>
            </runeventsbytime></skills></unit>)",
                                           condition));
        creep->moveByRoute({{0, 0}, {5000, 0}});
        creep->move();
        run(6);
        EXPECT_THAT(takeEvents(), ElementsAre("halt", "go", "halt", "go")) << condition;
        // Two halts of 0.51 s leave about 4.98 s of the 6 for walking, or some 498 points at
        // velocity 100.
        EXPECT_NEAR(creep->getPositionX(), 495, 10) << condition;
    }
}

TEST_F(UnitSkills, AShieldRisesOnTheThirdHitAndFallsInTime) {
    const auto unit = addPost(R"(health="100")", R"(<skills>
        <skillcounter damage="3" timeactive="2" skilltype="shield" skillvalue="0.1"/></skills>)" +
                                                     noting({"skill_activated_shield", "skill_deactivated_shield"}));
    const auto attacker = addPost(R"(damage="10")");
    // The first three hits cost 10 each, the third one raising the shield, and the fourth costs 1
    // through the factor of 0.1. After 2.1 s the shield is down and the last hit costs 10 again:
    // 100 - 30 - 1 - 10 = 59.
    for (int hit = 0; hit < 4; ++hit) {
        attacker->applyDamageToTarget(unit, false);
    }
    run(2.1f);
    attacker->applyDamageToTarget(unit, false);
    EXPECT_FLOAT_EQ(unit->getCurrentHealth(), 59);
    EXPECT_THAT(takeEvents(), ElementsAre("skill_activated_shield", "skill_deactivated_shield"));
}

TEST_F(UnitSkills, ARageIsUndoneHoweverItEnds) {
    // A rage can run out, or be cut short by the holder's death, the loss of the skill or the
    // holder's removal. After the last three no frame runs before the check, so they have to undo
    // it at once.
    const std::function<void(Unit&)> endings[] = {
        [this](Unit&) { run(1); },
        [](Unit& holder) { holder.die(); },
        [](Unit& holder) { holder.removeSkill(holder.getSkills().front()); },
        [this](Unit& holder) { _board->remove(&holder); },
    };
    float x = 0;
    // A rate of 0 wipes out the raged values, so they cannot be won back by dividing by the rate.
    for (const float rate : {2.f, 0.f}) {
        for (const auto& end : endings) {
            // The groups stand 200 points apart, beyond the rage radius of 50, so creeps left from
            // earlier passes play no part.
            x += 200;
            const auto first = putCreep({x, 0}, R"(velocity="50" damage="3")");
            const auto second = putCreep({x, 0}, R"(damage="3")");
            const auto holder = addPost(R"(unittype="creep")",
                                        fmt::format(R"(<skills>
                <rage frequence="1" duration="1" radius="50" rageRate="{0}" velocityRate="{0}"/></skills>)",
                                                    rate),
                                        {x, 0});
            run(1.2f);
            EXPECT_EQ(first->getEffect().positive.damageMax, 3 * rate);
            EXPECT_EQ(first->getMover().getVelocity(), 50 * rate);
            // The second creep stands on the same spot, yet keeps its damage: one rage takes just
            // one of them.
            EXPECT_EQ(second->getEffect().positive.damageMax, 3);
            end(*holder);
            EXPECT_EQ(first->getEffect().positive.damageMax, 3);
            EXPECT_EQ(first->getMover().getDefaultVelocity(), 50);
        }
    }
}

TEST_F(UnitSkills, ASniperMarksAimsAndFiresItsOwnShot) {
    const auto older = putCreep({20, 0});
    const auto younger = putCreep({90, 0});
    const auto sniper = addPost(R"(damage="1")", R"(<skills><sniper delay="1" prepare="1" colling="5" radius="100">
        <aim type="node" name="aim"/><effects><positive damage="7"/></effects></sniper></skills>)");
    // At 1.5 s the delay of 1 s is over and the 1 s of preparing is not, so the mark is on the
    // farther creep but no harm is done. By 2.5 s the shot has landed with the skill's 7 damage,
    // while the sniper's own damage of 1 stays as it was.
    run(1.5f);
    EXPECT_TRUE(younger->getChildByName("aim"));
    EXPECT_EQ(younger->getCurrentHealth(), 10);
    run(1);
    EXPECT_EQ(younger->getCurrentHealth(), 3);
    EXPECT_EQ(older->getCurrentHealth(), 10);
    EXPECT_EQ(sniper->getEffect().positive.damageMax, 1);
    _board->remove(sniper);
    EXPECT_FALSE(younger->getChildByName("aim"));
}

TEST_F(UnitSkills, AnActiveSkillDropsItsUnitOnlyOnTheRoad) {
    const auto holder = addPost("");
    pugi::xml_document xml;
    xml.load_string(R"(<createunits skillname="mine" name="mine" stopduration="0.5"/>)");
    const auto skill = UnitActiveSkill::create(xml.document_element(), holder.get());
    EXPECT_FALSE(skill->startExecution({300, 400}));
    EXPECT_TRUE(skill->startExecution({300, 20}));
    // Updates of 0.3 s bring the skill to 0.3, 0.6 and 0.9 s. It still counts as running after the
    // second, though that passes the stopduration of 0.5, and ends with the third.
    for (const bool isStillRunning : {true, true, false}) {
        skill->update(0.3f, holder);
        EXPECT_EQ(skill->execution(), isStillRunning);
    }
    ASSERT_EQ(findUnits("mine").size(), 1u);
    EXPECT_EQ(findUnits("mine")[0]->getPosition(), engine::Vec2(300, 20));
}

} // namespace
