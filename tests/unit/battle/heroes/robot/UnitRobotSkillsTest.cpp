/*
 * Plays a robot hero through its skills, buffs and secondary attack on a test board, checking the
 * events it sends, its state and its numbers as simulated time passes. A skill goes through three
 * calls in order: prepareSkill starts the drag and reports the reach, setActiveSkill picks the
 * skill, and activateSkill takes only the point, then fires or cancels. The skill tests record
 * those reports as text through a shared listener, while the buff and attack tests step time
 * across a deadline and read values on both sides of it.
 */
#include "unit/battle/heroes/RobotTest.h"

#include "engine/base/Random.h"

namespace {

// What the three observers heard, in order.
struct Listener {
    // The callbacks capture this, so a listener has to stay at the address where it was built for
    // as long as it is subscribed.
    explicit Listener(UnitRobot& robot)
        : prepared(robot.skillPrepareObserver.subscribe([this](const std::string& skill, float radius) {
              heard.push_back(skill + " in " + toStr(static_cast<int>(radius)));
          })),
          activated(robot.skillActivatedObserver.subscribe(
              [this](const std::string& skill) { heard.push_back(skill + " fired"); })),
          cancelled(robot.skillCancelledObserver.subscribe(
              [this](const std::string& skill) { heard.push_back(skill + " cancelled"); })) {}

    // Declared before the subscriptions, so it exists before a callback can push into it and is
    // destroyed after them.
    std::vector<std::string> heard;
    Subscription prepared, activated, cancelled;
};

} // namespace

TEST_F(RobotTest, ASkillIsPreparedThenFiredWithinReachOrRefusedBeyondIt) {
    const struct {
        std::string skill;
        engine::Vec2 point;
        std::vector<std::string> heard;
        std::size_t posts; // sparks left
    } cases[] = {
        {"zap", {400, 0}, {"zap in 200", "zap fired"}, 1},
        {"zap", {900, 0}, {"zap in 200", "zap cancelled"}, 0},
        // A unit file that makes no unit, and no buff: nothing to fire.
        {"fizzle", {400, 0}, {"fizzle in 200", "fizzle cancelled"}, 0},
        // 350 against 10 degrees is 340 apart, not 20.
        {"wedge", {400, -18}, {"wedge in 300", "wedge cancelled"}, 0},
        {"wedge", {400, 18}, {"wedge in 300", "wedge fired"}, 1},
    };
    for (const auto& [skill, point, heard, posts] : cases) {
        // A new robot and listener for each case keep one case's state and events out of the next.
        const auto robot = addRobot();
        Listener listener(*robot);
        robot->prepareSkill(skill);
        EXPECT_TRUE(robot->isInState(UnitRobot::PreparingSkill));
        robot->setActiveSkill(skill);
        robot->activateSkill(point);
        // One second outlasts the skill's animation, so a fired skill and a refused one both end
        // in Stop.
        run(1);
        EXPECT_EQ(listener.heard, heard) << skill << " at " << point.x << "x" << point.y;
        EXPECT_EQ(findUnits("spark").size(), posts) << skill;
        EXPECT_TRUE(robot->isInState(UnitState::Stop)) << "back after the skill's animation";
        // Sparks outlive the skill that made them; left on the board, the first case's one would
        // be counted in the second, which expects 0.
        for (Unit* spark : findUnits("spark")) {
            _board->remove(IntrusivePtr<Unit>(spark));
        }
        _board->remove(robot);
    }
}

TEST_F(RobotTest, ASkillFiredLandsWhereItWasDroppedAndADragGivenUpCancelsOnce) {
    const auto robot = addRobot();
    Listener listener(*robot);
    robot->prepareSkill("zap");
    robot->setActiveSkill("zap");
    robot->activateSkill({350, 40});
    ASSERT_EQ(findUnits("spark").size(), 1u);
    EXPECT_EQ(findUnits("spark").front()->getPosition(), engine::Vec2(350, 40));
    EXPECT_TRUE(robot->isInState(UnitRobot::ActivationSkill));
    // The animation ends between 0.4 and 0.6 seconds after the skill is fired, and the two runs
    // check either side of that.
    run(0.4f);
    EXPECT_TRUE(robot->isInState(UnitRobot::ActivationSkill)) << "for the skill's animation";
    run(0.2f);
    EXPECT_TRUE(robot->isInState(UnitState::Stop));

    // Drops the events of the skill fired above, so the exact comparison below proves a single
    // cancel for the second drag.
    listener.heard.clear();
    robot->prepareSkill("zap");
    robot->resetSkill("zap");
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"zap in 200", "zap cancelled"}));
    EXPECT_EQ(robot->getPrepareSkill(), "");
}

TEST_F(RobotTest, ABuffSkillChangesTheNumbersUntilItEnds) {
    // Probability 1 makes the start certain; with a lower one the checks below would depend on
    // chance.
    const auto robot = addRobot(R"(buff_probability_rally="1" buff_duration_rally="1")");
    robot->prepareSkill("rally");
    robot->setActiveSkill("rally");
    robot->activateSkill({310, 0});
    EXPECT_EQ(robot->getEffect().positive.damageMin, 20);
    EXPECT_FLOAT_EQ(robot->getFireDelay(), 1);
    // A second start while it runs only renews its time.
    run(0.5f);
    // Started at 0 and renewed at 0.5, the buff now ends at 1.5 instead of 1. The runs below read
    // it at 1.4, past the first end, and at 1.6. Damage staying at 20 also shows that a second
    // start does not stack.
    robot->startBuff("rally");
    EXPECT_EQ(robot->getEffect().positive.damageMin, 20);
    run(0.9f);
    EXPECT_EQ(robot->getEffect().positive.damageMin, 20) << "renewed";
    run(0.2f);
    EXPECT_EQ(robot->getEffect().positive.damageMin, 10) << "the old values are back";
    EXPECT_FLOAT_EQ(robot->getFireDelay(), 2);
}

// A skill mends the health that it names as it is played, with its buff: one of health alone builds nothing and
// names no buff, and is not played at all.
TEST_F(RobotTest, ARepairMendsTheHealthThatItsSkillNamesAsItIsPlayed) {
    const struct {
        std::string skill;
        float health;
        std::string heard;
    } cases[] = {{"skill_repair", 90, "skill_repair fired"}, {"patch", 60, "patch cancelled"}};
    for (const auto& [skill, health, heard] : cases) {
        const auto robot = addRobot();
        Listener listener(*robot);
        robot->setUseAsLevelHealth(false);
        // Starting at 60, the repair has to add 30 to reach 90, while a skill that is not played
        // leaves 60 as it was.
        robot->setCurrentHealth(60);
        robot->prepareSkill(skill);
        robot->setActiveSkill(skill);
        robot->activateSkill({310, 0});
        EXPECT_FLOAT_EQ(robot->getCurrentHealth(), health) << skill;
        EXPECT_EQ(listener.heard.back(), heard);
        _board->remove(robot);
    }
}

TEST_F(RobotTest, ABuffRunsItsTimeAndAFailedStartRestsAsLong) {
    const auto robot = addRobot(R"(buff_duration_haste="1" buff_loop_haste="yes")");
    // This reference is read through the whole test, so the buff has to stay in place while its
    // properties change.
    const RobotBuffs::Buff& haste = *robot->getBuffs().find("haste");
    EXPECT_EQ(haste.probability, 0) << "by default a buff never starts";
    EXPECT_FALSE(robot->setProperty("buff_nothing", "1"));

    // Probability 0: every start fails, and a looping buff tries again after its duration.
    robot->startBuff("haste");
    // A rest is kept as a negative timer that counts up: -1 for a duration of 1, then -0.25 after
    // 0.75 seconds. Steps in quarters are exact in binary, so the timer can be compared for
    // equality.
    EXPECT_EQ(haste.timer, -1);
    robot->update(0.75f);
    EXPECT_EQ(haste.timer, -0.25f);
    // This step overshoots the rest by 0.25, yet the timer stops at 0. The next try is left to a
    // later update: one made here would fail at probability 0 and set the timer back to -1.
    robot->update(0.5f);
    EXPECT_EQ(haste.timer, 0) << "a rest ends at exactly 0";

    const float velocity = robot->getMover().getVelocity();
    robot->setProperty("buff_probability_haste", "1");
    robot->update(0.25f);
    EXPECT_EQ(robot->getMover().getVelocity(), velocity + 20) << "an idle looping buff starts";
    // The update that starts the buff does not use up its time: four more of 0.25 fill the
    // duration of 1, so it runs through frame 3 and ends in frame 4. Looping is switched off just
    // before that frame so that the buff does not start again.
    for (int frame = 1; frame <= 4; ++frame) {
        robot->setProperty("buff_loop_haste", frame < 4 ? "yes" : "no");
        robot->update(0.25f);
        EXPECT_EQ(haste.isRunning(), frame < 4) << "frame " << frame;
    }
    EXPECT_EQ(robot->getMover().getVelocity(), velocity);

    robot->setProperty("buff_probability_haste", "0.3");
    int started = 0;
    // Finishing the buff each round matters, since one left running would be counted again whether
    // or not the new start succeeded. With 1000 tries at 0.3 the standard deviation is about 14.5,
    // so a margin of 60 is some four deviations and rarely fails by chance.
    for (int start = 0; start < 1000; ++start) {
        robot->startBuff("haste");
        started += haste.isRunning();
        robot->finishBuff("haste");
    }
    EXPECT_NEAR(started, 300, 60);
}

TEST_F(RobotTest, ASecondaryAttackHitsInItsSectorAtLeastOneTarget) {
    const auto robot =
        addRobot(R"(secondary_period="1" secondary_radius="150" secondary_states="stop" maxtargets="0")");
    const auto ahead = putCreep({400, 0});
    const auto beside = putCreep({420, 0});
    const auto behind = putCreep({200, 0});
    // The period is 1, so nothing is hit at 0.9 and one attack has landed by 1.1. Health is summed
    // because either of the two creeps ahead may be the target.
    run(0.9f);
    EXPECT_EQ(ahead->getCurrentHealth() + beside->getCurrentHealth(), 20);
    run(0.2f);
    EXPECT_EQ(ahead->getCurrentHealth() + beside->getCurrentHealth(), 10) << "one of the two, even at 0 targets";
    EXPECT_EQ(behind->getCurrentHealth(), 10) << "out of its sector";

    robot->setProperty("secondary_states", "move");
    robot->setProperty("secondary_radius", "0", Modifier::Mul);
    const float before = ahead->getCurrentHealth() + beside->getCurrentHealth();
    // Two seconds cover two whole periods, long enough for an attack that was still working to
    // show.
    run(2);
    EXPECT_EQ(ahead->getCurrentHealth() + beside->getCurrentHealth(), before) << "nothing in reach";
}
