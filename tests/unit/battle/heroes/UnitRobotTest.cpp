#include "RobotTest.h"

#include "playerdata/UserData.h"

#include <algorithm>
#include <tuple>

namespace {

std::vector<int> partZOrders(const UnitRobot& robot) {
    std::vector<int> orders;
    for (const auto& child : robot.getChildren()) {
        if (child->getName() == "part") {
            orders.push_back(child->getLocalZOrder());
        }
    }
    std::ranges::sort(orders);
    return orders;
}

} // namespace

TEST_F(RobotTest, WearsTheFittedPartsAndStockOnesOnlyForKindsLeftEmpty) {
    const struct {
        std::map<std::string, int> deck;
        std::vector<int> zOrders;
        std::vector<std::string> events;
    } cases[] = {
        // Both stock bodies: one has two nodes, the other none.
        {{}, {1, 2}, {"on_builded"}},
        // Two guns share a kind, and both are worn.
        {{{"hangar_gun_1", 1}, {"hangar_gun_2", 1}},
         {1, 2, 3, 4},
         {"wear_hangar_gun_1", "wear_hangar_gun_2", "on_builded"}},
        {{{"hangar_body_1", 1}}, {1, 2}, {"wear_hangar_body_1", "on_builded"}},
    };
    for (const auto& [deck, zOrders, events] : cases) {
        fit(deck);
        const auto robot = addRobot("", noting({"wear_hangar_gun_1", "wear_hangar_gun_2", "wear_hangar_body_1",
                                                "wear_hangar_pack_1", "on_builded"}));
        robot->buildDetails();
        EXPECT_EQ(partZOrders(*robot), zOrders) << deck.size() << " cards";
        EXPECT_EQ(takeEvents(), events) << deck.size() << " cards";
        _board->remove(robot);
    }
    EXPECT_EQ(UserData::shared().get<std::string>("hangar_gun_1"), "yes") << "the first gun is remembered";
}

TEST_F(RobotTest, TakesTheNumbersOfEachFittedCardsLevel) {
    fit({{"hangar_gun_1", 1}, {"hangar_gun_2", 1}, {"hangar_body_1", 0}});
    const auto robot = addRobot();
    robot->applyDetailParameters();
    EXPECT_EQ(robot->getEffect().positive.damageMin, 10 + 5 + 2);
    EXPECT_FLOAT_EQ(robot->getFireDelay(), 1) << "a fire delay multiplies";
    EXPECT_EQ(robot->getHealth(), 100) << "an uncollected body gives nothing";
    EXPECT_EQ(robot->getDefaultArmor(), 7) << "the parts' armour counts as the robot's own";

    fit({{"hangar_gun_1", 2}});
    const auto stronger = addRobot();
    stronger->applyDetailParameters();
    EXPECT_EQ(stronger->getEffect().positive.damageMin, 10 + 7) << "the highest level collected";
}

// The gun's long-range critical reaches a creep beyond the robot's own reach while the robot stands idle.
TEST_F(RobotTest, FiresTheCriticalShotsOfAFittedPart) {
    fit({{"hangar_gun_1", 1}, {"hangar_gun_3", 1}});
    const auto robot = addRobot(R"(critical_probability="1" critical_multiplier="2")");
    const auto creep = putCreep({550, 0}, R"(health="1000")");
    EXPECT_TRUE(robot->getCritParams().empty());
    robot->applyDetailParameters();
    ASSERT_EQ(robot->getCritParams().size(), 1u);
    EXPECT_FLOAT_EQ(robot->getCritParams().front().longRangeRadius, 300);
    run(1.1f);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 1000 - 2 * (10 + 5));
}

TEST_F(RobotTest, ShowsItsHealthAsTheBattlesLives) {
    const struct {
        float health;
        int lives;
    } cases[] = {{49, 10}, {51, 10}, {100, 20}, {5, 1}, {0, 0}};
    for (const auto& [health, lives] : cases) {
        ScoreCounter::shared().setMoney(kScore::Life, 20, false);
        const auto robot = addRobot();
        ASSERT_TRUE(robot->getUseAsLevelHealth());
        EXPECT_EQ(_board->getRobot(), robot.get());
        robot->setCurrentHealth(health);
        EXPECT_EQ(money(kScore::Life), lives) << "at " << health << " health";
        _board->remove(robot);
    }
}

// A raider at the gate takes a life that the robot's health does not hold: the robot's hits and repairs move the count
// from there, and a repair never gives that life back.
TEST_F(RobotTest, KeepsTheLivesLostAtTheGateThroughItsHitsAndRepairs) {
    ScoreCounter::shared().setMoney(kScore::Life, 20, false);
    const auto robot = addRobot();
    _board->subHealth(1);
    const struct {
        float health;
        int lives;
    } steps[] = {{100, 19}, {90, 17}, {95, 18}, {100, 19}, {40, 7}, {100, 19}};
    for (const auto& [health, lives] : steps) {
        robot->setCurrentHealth(health);
        EXPECT_EQ(money(kScore::Life), lives) << "at " << health << " health";
    }
    _board->remove(robot);
}

// A repair is due once it would show: in the lives the robot has cost when it is the battle's life, else on its bar.
// Lives lost at the gate and worn plating are no hurt of the robot's that a repair mends.
TEST_F(RobotTest, IsRepairableOnlyOnceItsHurtShows) {
    ScoreCounter::shared().setMoney(kScore::Life, 20, false);
    const auto robot = addRobot();
    _board->subHealth(1);
    robot->setCurrentArmor(0);
    const struct {
        bool livesFromRobot;
        float health;
        bool repairable;
    } steps[] = {{true, 100, false},  {true, 99, true},     {true, 100, false},
                 {false, 100, false}, {false, 99.5f, true}, {false, 100, false}};
    for (const auto& [livesFromRobot, health, repairable] : steps) {
        robot->setUseAsLevelHealth(livesFromRobot);
        robot->setCurrentHealth(health);
        EXPECT_EQ(robot->isRepairable(), repairable) << "at " << health << " health, lives " << livesFromRobot;
        const engine::Node* shown = robot->getChildByName(UnitRobot::kRepairableNode);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->isVisible(), repairable);
    }
    _board->remove(robot);
}

// A scratch that costs a life on the counter mends by itself before a line about it is read: a repair is due only for
// a hurt that takes longer than that to mend, at once for a robot that does not mend by itself, and stays due as the
// robot mends, until it is whole.
TEST_F(RobotTest, IsDueARepairOnlyForAHurtItDoesNotSoonMendItself) {
    const struct {
        const char* regeneration;
        bool livesFromRobot;
        std::vector<std::pair<float, bool>> steps;
    } cases[] = {
        // 2 health a second: 30 mends itself within the time.
        {"2", true, {{99, false}, {70, false}, {69, true}, {85, true}, {100, false}, {80, false}}},
        {"2", false, {{71, false}, {60, true}, {99, true}, {100, false}}},
        {"0", true, {{99, true}, {100, false}}},
    };
    for (const auto& [regeneration, livesFromRobot, steps] : cases) {
        ScoreCounter::shared().setMoney(kScore::Life, 20, false);
        const auto robot = addRobot(std::string(R"(regeneration_health=")") + regeneration + R"(")");
        robot->setUseAsLevelHealth(livesFromRobot);
        const engine::Node* shown = robot->getChildByName(UnitRobot::kRepairDueNode);
        ASSERT_TRUE(shown);
        for (const auto& [health, due] : steps) {
            robot->setCurrentHealth(health);
            EXPECT_EQ(robot->isRepairDue(), due) << "at " << health << " health, mending " << regeneration;
            EXPECT_EQ(shown->isVisible(), due) << "at " << health << " health, mending " << regeneration;
        }
        _board->remove(robot);
    }
}

// A repair played under blows on a small hurt goes mostly to health that the robot has, and the blows after it take the
// lives again: it is timely once nothing has hurt him for a while, or at once for a hurt as deep as the card mends, and
// stays so, blows or not, until he is whole.
TEST_F(RobotTest, IsTimelyARepairOnceItsFightIsOverOrTheHurtIsAsDeepAsItMends) {
    constexpr float kRest = -1;
    const struct {
        const char* fight;
        // A health to set, or kRest and the seconds to let pass, and whether a repair is timely then.
        std::vector<std::tuple<float, float, bool>> steps;
    } cases[] = {
        {"blows a second apart, then a rest",
         {{90, 0, false},
          {kRest, 1, false},
          {85, 0, false},
          {kRest, 1.5f, false},
          {kRest, 0.6f, true},
          {80, 0, true},
          {100, 0, false},
          {95, 0, false}}},
        {"one deep blow", {{70, 0, true}, {kRest, 0.1f, true}, {100, 0, false}}},
    };
    for (const auto& [fight, steps] : cases) {
        const auto robot = addRobot(R"(regeneration_health="0")");
        robot->setUseAsLevelHealth(false);
        const engine::Node* shown = robot->getChildByName(UnitRobot::kRepairTimelyNode);
        ASSERT_TRUE(shown);
        for (const auto& [health, seconds, timely] : steps) {
            if (health == kRest) {
                run(seconds);
            } else {
                robot->setCurrentHealth(health);
            }
            EXPECT_EQ(robot->isRepairTimely(), timely) << fight << ": at " << robot->getCurrentHealth() << " health";
            EXPECT_EQ(shown->isVisible(), timely) << fight;
        }
        _board->remove(robot);
    }
}

TEST_F(RobotTest, EndsTheBattleWhenItIsTheLivesAndIsRepairedWhenItIsNot) {
    const auto robot = addRobot("", noting({"on_die_finish"}));
    robot->setUseAsLevelHealth(false);
    std::vector<float> heard;
    const Subscription hearing =
        robot->healthObserver.subscribe([&heard](float current, float) { heard.push_back(current); });
    robot->setCurrentHealth(0);
    run(1);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"on_die_finish"});
    EXPECT_EQ(robot->getCurrentHealth(), 100);
    EXPECT_FALSE(robot->hasLeftBoard());
    EXPECT_TRUE(robot->isInState(UnitState::Stop));
    heard.clear();
    robot->setCurrentHealth(60);
    EXPECT_EQ(heard, std::vector<float>{60}) << "its health is heard after the repair";

    robot->setUseAsLevelHealth(true);
    robot->setCurrentHealth(0);
    run(1);
    EXPECT_EQ(money(kScore::Life), 0);
}

TEST_F(RobotTest, BehaviourNamesItsTypeOrItself) {
    const auto robot = addRobot(R"(behaviour="move:heavy")");
    EXPECT_EQ(robot->getBehaviourType("move"), "heavy");
    robot->setProperty("behaviour", "fire");
    EXPECT_EQ(robot->getBehaviourType("fire"), "fire");
    robot->setBehaviourType("move", "");
    EXPECT_EQ(robot->getBehaviourType("move"), "");
}
