/*
 * Builds notifier nodes from inline XML and checks when their rules fire and what each rule
 * evaluates to. The first two tests let time pass and read what the show and hide events left in
 * the save store; the last asks the rules directly through check(). Gold, passed levels, notices
 * and the clock live outside the node, so a test sets its starting values before it builds one.
 */
#include "map/notifications/NotifierNode.h"

#include "engine/base/Clock.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"

#include <fmt/format.h>

namespace {

// The layouts' event lists write "shown_RULE" into the save store.
class NotifierNodeTest : public GameTest {
protected:
    // Gives rich, poor and the one name passed in a show_ and a hide_ event each. Passing "rich"
    // again only repeats a pair that writes the same values.
    NotifierNode* showRules(const std::string& attributes, const std::string& rules, const std::string& names) {
        std::string events;
        for (const std::string_view name : {"rich", "poor", names.c_str()}) {
            events += fmt::format(R"(<e name="show_{0}"><setuserdata shown_{0}="yes"/></e>
                                     <e name="hide_{0}"><setuserdata shown_{0}="no"/></e>)",
                                  name);
        }
        return show<NotifierNode>(fmt::format(R"(<n type="notifier" {}><notifications>{}</notifications>
                                                 <events>{}</events></n>)",
                                              attributes, rules, events));
    }
    // An empty string means that neither event of the rule has run, which the tests tell apart
    // from the "no" of a hide event.
    static std::string shown(const std::string& rule) { return UserData::shared().get_string("shown_" + rule); }
    static void setGold(int gold) {
        ScoreCounter& score = ScoreCounter::shared();
        // addMoney takes a change, not a total: going from 100 to 99 adds -1.
        score.addMoney(kScore::Gold, gold - score.getMoney(kScore::Gold), false, "");
    }
};

} // namespace

TEST_F(NotifierNodeTest, ShowsAndHidesAsTheValueCrossesTheThreshold) {
    setGold(50);
    showRules(R"(cooldown="2")", R"(<rich parameter="score.gold" condition="greater:99"/>
                                   <poor parameter="score.gold" condition="less:100"/>)",
              "rich");
    // 1.9 seconds fall short of the cooldown of 2; the next 0.2 make 2.1 and bring the first
    // evaluation.
    pass(1.9f);
    EXPECT_EQ(shown("poor"), "") << "nothing before the cooldown";
    pass(0.2f);
    EXPECT_EQ(shown("poor"), "yes");
    EXPECT_EQ(shown("rich"), "") << "a rule that never held hides nothing";

    // At 100 both rules flip: 100 is greater than 99 and no longer less than 100. The change shows
    // within 0.6 seconds, so the cooldown of 2 does not hold it back.
    setGold(100);
    pass(0.6f);
    EXPECT_EQ(shown("rich"), "yes");
    EXPECT_EQ(shown("poor"), "no");
    setGold(99);
    pass(0.6f);
    EXPECT_EQ(shown("rich"), "no");
}

TEST_F(NotifierNodeTest, WithoutACooldownTheFirstFrameEvaluates) {
    setGold(10);
    // With no condition given, the rule holds on 10 gold.
    showRules("", R"(<rich parameter="score.gold"/>)", "rich");
    pass(1.f / 60);
    EXPECT_EQ(shown("rich"), "yes");
}

TEST_F(NotifierNodeTest, RulesReadValuesAndEachOther) {
    write("ini/ab_tests.xml", R"(<tests><Hat><v value="B"/></Hat></tests>)");
    setGold(5);
    UserData::shared().level_setComplete(LevelDescriptor(1, GameMode::Normal));
    UserData::shared().level_setCountPassed(2);
    // This notice ends up 3601 seconds old, just over the 3600 the period rules ask for, while
    // "recent" is made after the shift and stays under it.
    NotifierNode::notice("theater");
    engine::shiftWallClock(3601);
    NotifierNode::notice("recent");

    // A rule met again during its own check counts as not holding: condition "no" turns that into
    // true for self, while both rings stay false. equal matches a variant's text but not a number,
    // so equal:5 fails on 5 gold. fold goes in order: less:1 fails, "and" keeps it false, then
    // "or" with 2 levels passed makes it true.
    const NotifierNode* node = showRules("", R"(
        <theater parameter="score.gold"/> <recent parameter="score.gold"/>
        <long_ago parameter="theater.period" condition="greater:3600"/>
        <just_now parameter="recent.period" condition="greater:3600"/>
        <nobody parameter="missing.period" condition="greater:3600"/>
        <equal_number parameter="score.gold" condition="equal:5"/>
        <two_passed parameter="level" condition="greater:1"/>
        <passed_level_2 parameter="level.normal_2"/>
        <passed_level_3 parameter="level.normal_3"/>
        <broke parameter="score.gold" condition="no"/>
        <self parameter="self.check" condition="no"/>
        <ring_a parameter="ring_b.check"/> <ring_b parameter="ring_a.check"/>
        <fold parameter="score.gold" condition="less:1">
            <and parameter="score.gold"/>
            <or parameter="level" condition="greater:1"/>
        </fold>
        <unknown parameter="weather.today"/>
        <hat_b parameter="abtest.Hat" condition="equal:B"/> <hat_a parameter="abtest.Hat" condition="equal:A"/>
        <first parameter="score.gold"/> <first parameter="score.gold" condition="no"/>)",
                                         "x");
    const struct {
        const char* rule;
        bool holds;
    } cases[] = {
        {"long_ago", true},       {"just_now", false},       {"nobody", false}, {"equal_number", false},
        {"passed_level_2", true}, {"passed_level_3", false}, {"broke", false},  {"self", true},
        {"ring_a", false},        {"ring_b", false},         {"fold", true},    {"unknown", false},
        {"first", true},          {"two_passed", true},      {"hat_b", true},   {"hat_a", false},
    };
    for (const auto& [rule, holds] : cases) {
        // Stops before the next line would dereference null. Of the two rules named first, the
        // lookup must return the earlier, since the later one fails on 5 gold.
        ASSERT_TRUE(node->getNotification(rule)) << rule;
        EXPECT_EQ(node->getNotification(rule)->check(), holds) << rule;
    }
}
