#include "meta/quests/QuestManager.h"

#include "engine/base/Clock.h"
#include "playerdata/UserData.h"
#include "playerdata/rewards/RewardCard.h"
#include "playerdata/rewards/RewardScore.h"
#include "support/GameTest.h"
#include "zb/ui/Language.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace testing;

namespace {

// A game whose quest file the test writes, one quest a line: "<condition .../><task .../><visual back=.../>".
class Quests : public GameTest {
protected:
    void writeQuests(const std::vector<std::string>& quests) {
        std::string text = "<quests>";
        for (const std::string& quest : quests) {
            text += "<quest>" + quest + "</quest>";
        }
        write("ini/quest/quests.xml", text + "</quests>");
    }
    static std::string quest(const std::string& task, int back = 1, const std::string& condition = "") {
        return "<condition " + condition + "/><task " + task + "/><visual back='" + toStr(back) + "'/>";
    }
    static QuestManager& manager() { return QuestManager::shared(); }
    static UserData& store() { return UserData::shared(); }
    static const QuestContainer& at(int place) { return manager().getQuests().at(place); }
    static std::vector<int> activeTotals() {
        std::vector<int> totals;
        for (const QuestContainer& quest : manager().generateOutputTask()) {
            totals.push_back(quest.getProgressTotal());
        }
        return totals;
    }
    static void finish(int place) {
        at(place).getTask().setCheat();
        at(place).taskCompleate();
    }
};

TEST_F(Quests, CountNothingUntilTheQuestScreenHandsOutSlots) {
    writeQuests({quest("type='earn' by_unit='any' count='500'")});
    manager().dispatch({{"name", "any_earn"}, {"count", "700"}});
    EXPECT_EQ(at(0).getProgressCurrent(), 0);
    EXPECT_EQ(store().get_string("earn_any_500_progress"), "");

    EXPECT_THAT(activeTotals(), ElementsAre(500));
    EXPECT_EQ(store().get_string("task_1"), "earn_any_500_task");
    manager().dispatch({{"name", "any_earn"}, {"count", "700"}});
    EXPECT_EQ(store().get<int>("earn_any_500_progress"), 500);
    EXPECT_TRUE(manager().checkTask());
}

TEST_F(Quests, FillEachSlotInFileOrderAndOnlyAfterThePredecessorIsRewarded) {
    writeQuests({
        quest("type='earn' by_unit='any' count='1'", 1),
        quest("type='earn' by_unit='any' count='2'", 1, "after='1'"),
        quest("type='earn' by_unit='any' count='3'", 2, "level='5'"),
        quest("type='earn' by_unit='any' count='4'", 3, "after='99'"),
        quest("type='teleport' count='5'", 3),
        quest("type='earn' by_unit='any' count='6'", 3, "after='5'"),
        quest("type='earn' by_unit='any' count='0'", 3),
        quest("type='earn' by_unit='any' count='8'", 4),
    });
    EXPECT_THAT(activeTotals(), ElementsAre(1));
    EXPECT_THAT(takeReports(), ElementsAre(HasSubstr("teleport")));

    store().level_setCountPassed(4);
    EXPECT_THAT(activeTotals(), ElementsAre(1, 3));

    finish(0);
    EXPECT_EQ(store().get_string("earn_any_1_task"), "yes");
    EXPECT_EQ(store().get_string("task_1"), "");
    EXPECT_THAT(activeTotals(), ElementsAre(2, 3));
    EXPECT_EQ(store().get_string("task_1"), "earn_any_2_task");
}

TEST_F(Quests, KeepADoneQuestInItsSlotUntilItsRewardIsTaken) {
    writeQuests({quest("type='other' task='waves' count='1'"), quest("type='other' task='waves' count='2'")});
    activeTotals();
    manager().dispatch({{"name", "waves_other"}});
    manager().dispatch({{"name", "waves_other"}});
    EXPECT_TRUE(manager().checkTask());
    EXPECT_THAT(activeTotals(), ElementsAre(1));
    at(0).taskCompleate();
    EXPECT_FALSE(manager().checkTask());
    EXPECT_THAT(activeTotals(), ElementsAre(2));
    EXPECT_EQ(at(1).getProgressCurrent(), 0);
}

TEST_F(Quests, ComeBackFromTheSaveAfterARestart) {
    store().write("task_2", "improvement_3_4_task");
    store().write("improvement_3_4_progress", 2);
    writeQuests({quest("type='improvement' type_up='card' level_to='3' count='4'", 2)});
    EXPECT_TRUE(at(0).getTask().isActive());
    EXPECT_EQ(at(0).getProgressCurrent(), 2);
    const struct {
        const char* name;
        const char* level;
        int expected;
    } events[] = {{"card_improvement", "4", 2},
                  {"card_improvement", "3", 3},
                  {"card_improvement", "0", 4},
                  {"tower_improvement", "0", 4}};
    for (const auto& [name, level, expected] : events) {
        manager().dispatch({{"name", name}, {"level", level}});
        EXPECT_EQ(at(0).getProgressCurrent(), expected) << name << " " << level;
    }
}

TEST_F(Quests, CountEachKindOnlyFromItsOwnEvents) {
    writeQuests({quest("type='kill_creep' creep='c1' by_unit='ironhand' count='2'", 1),
                 quest("type='finish' task='life_robot' count_ad='20' count='5'", 2),
                 quest("type='finish' task='life_stars' count_ad='3' count='5'", 3)});
    activeTotals();
    EXPECT_EQ(at(0).getTask().getTaskKey(), "kill_creep_c1_ironhand__2_task");
    store().level_setCountPassed(2);
    const ParamCollection events[] = {
        {{"name", "ironhand"}},
        {{"name", "robot_tesla"}},
        {{"name", "life_robot_finish_20"}, {"count", "20"}, {"level", "0"}},
        {{"name", "life_robot_finish_19"}, {"count", "19"}, {"level", "0"}},
        {{"name", "life_stars_finish_3"}, {"count", "3"}, {"level", "0"}},
        {{"name", "life_stars_finish_3"}, {"count", "3"}, {"level", "2"}},
        {{"name", "life_stars_finish_3"}, {"count", "2"}, {"level", "2"}},
    };
    for (const ParamCollection& event : events) {
        manager().dispatch(event);
    }
    EXPECT_EQ(at(0).getProgressCurrent(), 1);
    EXPECT_EQ(at(1).getProgressCurrent(), 1);
    EXPECT_EQ(at(2).getProgressCurrent(), 1);
}

TEST_F(Quests, CountADailyStreakFromItsFirstClaimWithoutTouchingOtherQuests) {
    engine::freezeClocks(1'000'000);
    writeQuests({quest("type='other' task='reward' count='5'", 1), quest("type='other' task='waves' count='5'", 2),
                 quest("type='other' task='tournament' count='5'", 3)});
    activeTotals();
    const auto claim = [] { manager().dispatch({{"name", "reward_other"}}); };
    claim();
    engine::shiftWallClock(86400);
    claim();
    EXPECT_EQ(at(0).getProgressCurrent(), 2);
    engine::shiftWallClock(1);
    claim();
    EXPECT_EQ(at(0).getProgressCurrent(), 1);
    EXPECT_EQ(store().get<long>("other_reward_5_task_timer"), 1'000'000 + 86401);

    manager().dispatch({{"name", "waves_other"}});
    manager().dispatch({{"name", "tournament_other"}, {"count", "200"}});
    EXPECT_EQ(at(0).getProgressCurrent(), 1);
    EXPECT_EQ(at(1).getProgressCurrent(), 1);
    EXPECT_EQ(at(2).getProgressCurrent(), 3);
}

TEST_F(Quests, ShowTheBestTournamentTimeInMinutes) {
    write("lang/en.plist", R"(<plist><dict><key>q_desc</key><string>Win in %d min (%s)</string>
        <key>q_progress</key><string>%s min %d %n</string><key>q_count</key><string>%d of %d</string></dict></plist>)");
    writeQuests({"<task type='other' task='tournament' count='5'/><visual back='1' desc='q_desc' "
                 "desc_progress='q_progress'/>",
                 "<task type='other' task='tournament_waves' count='5'/><visual back='2' desc_progress='q_count'/>"});
    activeTotals();
    manager().dispatch({{"name", "tournament_other"}, {"count", "400"}});
    EXPECT_EQ(at(0).getDescriptionProgress(), "5 min %d %n");
    EXPECT_EQ(store().get_string("other_tournament_5_task_timer"), "300");
    EXPECT_EQ(at(0).getDescription(), "Win in 5 min (0)");
    EXPECT_EQ(at(1).getDescriptionProgress(), "0 of 5");
}

// A task whose words change with its count comes in the forms of a counted text, and reads in the one its total
// takes; a task given whole reads as written, whatever its count.
TEST_F(Quests, SayTheirTaskInTheFormOfItsCount) {
    write("lang/en.plist", R"(<plist><dict><key>plural_rule</key><string>one_many</string>
        <key>q_wins_one</key><string>Win a battle</string><key>q_wins_many</key><string>Win %d battles</string>
        <key>q_whole</key><string>Wins: %d</string></dict></plist>)");
    writeQuests({"<task type='other' task='a' count='1'/><visual back='1' desc='q_wins'/>",
                 "<task type='other' task='b' count='3'/><visual back='1' desc='q_wins'/>",
                 "<task type='other' task='c' count='1'/><visual back='1' desc='q_whole'/>"});
    EXPECT_EQ(at(0).getDescription(), "Win a battle");
    EXPECT_EQ(at(1).getDescription(), "Win 3 battles");
    EXPECT_EQ(at(2).getDescription(), "Wins: 1");
}

TEST_F(Quests, CompleteOnlyTheCheatedSlot) {
    writeQuests({quest("type='other' task='waves' count='3'", 1), quest("type='other' task='waves' count='4'", 2)});
    manager().cheateForQuest(1);
    EXPECT_EQ(at(0).getProgressCurrent(), 0);
    activeTotals();
    manager().cheateForQuest(2);
    EXPECT_EQ(at(0).getProgressCurrent(), 0);
    EXPECT_EQ(at(1).getProgressCurrent(), 4);
}

TEST_F(Quests, ComeToNothingWithAnEmptyFile) {
    writeQuests({});
    EXPECT_THAT(activeTotals(), IsEmpty());
    EXPECT_FALSE(manager().checkTask());
    EXPECT_FALSE(manager().getQuest().isAble());
    manager().dispatch({{"name", "any_earn"}, {"count", "1"}});
}

} // namespace

// Every shipped quest can be given out, says what it wants in words, shows a picture of it, and pays gold, stars or
// cards: currencies that buy nothing yet would be a reward that is none.
class ShippedQuests : public GameTest {};

TEST_F(ShippedQuests, FormThreeChainsOfDistinctTasksOfEveryKind) {
    std::set<std::string> keys;
    std::set<std::string> kinds;
    std::map<int, int> perSlot;
    for (const QuestContainer& quest : QuestManager::shared().getQuests()) {
        EXPECT_TRUE(quest.isValid()) << quest.getId();
        keys.insert(quest.getTask().getTaskKey());
        kinds.insert(typeid(quest.getTask()).name());
        ++perSlot[quest.getVisual().back];
        EXPECT_THAT(quest.getDescription(), Not(HasSubstr("%"))) << quest.getId();
        EXPECT_THAT(quest.getDescriptionProgress(), Not(HasSubstr("%"))) << quest.getId();
        const auto rewards = quest.getRewards().getRewards();
        ASSERT_FALSE(rewards.empty()) << quest.getId();
        EXPECT_TRUE(rewards.size() == 1 || rewards.front()->type() == Reward::Type::Card) << quest.getId();
        EXPECT_FALSE(quest.getVisual().icon.empty()) << quest.getId();
        for (const auto& reward : rewards) {
            if (const auto* score = dynamic_cast<const RewardScore*>(reward.get())) {
                EXPECT_THAT(score->getKind(), AnyOf(kScore::Gold, kScore::Star)) << quest.getId();
            }
        }
    }
    EXPECT_GE(keys.size(), 30u);
    EXPECT_EQ(keys.size(), QuestManager::shared().getQuests().size());
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_THAT(perSlot, ElementsAre(Pair(1, Ge(10)), Pair(2, Ge(10)), Pair(3, Ge(10))));
    // The daily streak and the tournament are "other" tasks too. A streak counts only within a day of its first
    // claim, and the next reward comes a day after a claim: only a streak of one can be done.
    EXPECT_THAT(keys, Contains("other_reward_1_task"));
    EXPECT_THAT(keys, Contains(StartsWith("other_tournament_")));
    EXPECT_THAT(keys, Not(Contains(AllOf(StartsWith("other_reward_"), Ne("other_reward_1_task")))));
}

// Each slot gives out the quests of its own chain in turn, so that a player who claims them at an even pace has the
// quests of one step of the three chains side by side: no two of them ask the same, which one battle would do for both.
TEST_F(ShippedQuests, AskSomethingElseInEachSlotAtOneStepOfTheirChains) {
    std::map<int, int> stepsOfSlot;
    std::map<std::pair<int, std::string>, int> slotAsking;
    for (const QuestContainer& quest : QuestManager::shared().getQuests()) {
        const int slot = quest.getVisual().back;
        const int step = ++stepsOfSlot[slot];
        const auto [other, fresh] = slotAsking.emplace(std::pair(step, quest.getVisual().desc), slot);
        EXPECT_TRUE(fresh) << "step " << step << " of slots " << other->second << " and " << slot << ": "
                           << quest.getVisual().desc;
    }
}

// A save keeps what was claimed by each task, wherever it stands in its chain: a task moved along its chain pays what
// it paid in its old place, so that a save that claimed the quest before it there, or holds it, is paid as it was told.
TEST_F(ShippedQuests, PayWhatTheyPaidBeforeTheyMovedAlongTheirChain) {
    const struct {
        const char* task;
        const char* pays; // "gold N" or "cards N of rarity R"
    } kMoved[] = {
        {"earn_any_600_task", "cards 2 of rarity 2"},
        {"kill_creep_any_tower_gunman__60_task", "gold 120"},
        {"earn_any_300_task", "cards 2 of rarity 0"},
        {"other_waves_4_task", "gold 50"},
    };
    for (const auto& [task, pays] : kMoved) {
        const auto& quests = QuestManager::shared().getQuests();
        const auto quest =
            std::ranges::find(quests, task, [](const QuestContainer& each) { return each.getTask().getTaskKey(); });
        ASSERT_NE(quest, quests.end()) << task;
        const auto rewards = quest->getRewards().getRewards();
        ASSERT_EQ(rewards.size(), 1u) << task;
        std::string paid;
        if (const auto* card = dynamic_cast<const RewardCard*>(rewards.front().get())) {
            paid = fmt::format("cards {} of rarity {}", card->getCount(), card->getRarity());
        } else if (const auto* score = dynamic_cast<const RewardScore*>(rewards.front().get())) {
            paid = fmt::format("{} {}", score->getKind() == kScore::Gold ? "gold" : "other", score->getCount());
        }
        EXPECT_EQ(paid, pays) << task;
    }
}

// A quest's title names its kind of work, so the next task of a slot never comes under the title of the last one.
// Each slot words it in its own way.
TEST_F(ShippedQuests, TitleEachKindOfWorkOnItsOwn) {
    std::map<std::string, std::set<std::string>> captionsByWork;
    std::map<std::string, std::set<std::string>> worksByCaption;
    for (const QuestContainer& quest : QuestManager::shared().getQuests()) {
        const std::string& desc = quest.getVisual().desc;
        // The kills of each tower are one kind of work: holding the road.
        const std::string work = desc.starts_with("quest_desc_kill_") ? "kill" : desc;
        captionsByWork[fmt::format("{} in slot {}", work, quest.getVisual().back)].insert(quest.getVisual().caption);
        worksByCaption[quest.getVisual().caption].insert(work);
    }
    for (const auto& [work, captions] : captionsByWork) {
        EXPECT_EQ(captions.size(), 1u) << work;
    }
    for (const auto& [caption, works] : worksByCaption) {
        EXPECT_EQ(works.size(), 1u) << caption;
        EXPECT_NE(Language::shared().string(caption), caption);
    }
}

// A quest's picture is the thing on the field that its task counts, one picture for each kind of work: a wave is
// called early with the skull, not with the speed button.
TEST_F(ShippedQuests, PictureWhatTheirTaskCounts) {
    std::map<std::string, std::set<std::string>> iconsByWork;
    for (const QuestContainer& quest : QuestManager::shared().getQuests()) {
        const std::string& desc = quest.getVisual().desc;
        iconsByWork[desc.starts_with("quest_desc_kill_") ? "kill" : desc].insert(quest.getVisual().icon);
    }
    EXPECT_THAT(iconsByWork["quest_desc_call_waves"], ElementsAre("icons::skull.png"));
    EXPECT_THAT(iconsByWork["kill"], ElementsAre("icons::sword.png"));
    EXPECT_THAT(iconsByWork["quest_desc_upgrade_tower"], ElementsAre("icons::tower.png"));
    std::set<std::string> seen;
    for (const auto& [work, icons] : iconsByWork) {
        EXPECT_EQ(icons.size(), 1u) << work;
        EXPECT_TRUE(seen.insert(*icons.begin()).second) << work << " shares its picture with another kind of work";
    }
}

// A task says how many in the words its count takes in each language: "Win a battle", "Win 3 battles", and in Russian
// "1 бой", "2 боя", "5 боёв". So a task that shows its count comes in the forms of a counted text.
TEST_F(ShippedQuests, SayTheirCountInTheFormItTakes) {
    const struct {
        int id;
        const char* language;
        const char* description;
    } cases[] = {
        {6, "en", "Win a battle without losing a life."},
        {10, "en", "Win 3 battles without losing a life."},
        {6, "de", "Gewinne einen Kampf, ohne ein Leben zu verlieren."},
        {10, "de", "Gewinne 3 Kämpfe, ohne ein Leben zu verlieren."},
        {6, "ru", "Выиграйте 1 бой без потери жизней."},
        {23, "ru", "Выиграйте 2 боя без потери жизней."},
        {29, "ru", "Выиграйте 5 боёв без потери жизней."},
        {4, "ru", "Вызовите 2 волны досрочно."},
        {2, "ru", "Заработайте в боях 150 шестерёнок."},
    };
    std::map<int, const QuestContainer*> byId;
    for (const QuestContainer& quest : QuestManager::shared().getQuests()) {
        byId[quest.getId()] = &quest;
    }
    for (const auto& [id, language, description] : cases) {
        Language::shared().set(language);
        ASSERT_TRUE(byId.contains(id)) << id;
        EXPECT_EQ(byId[id]->getDescription(), description) << language << " quest " << id;
    }
    for (const char* language : {"en", "de", "ru"}) {
        Language::shared().set(language);
        for (const QuestContainer& quest : QuestManager::shared().getQuests()) {
            const std::string& desc = quest.getVisual().desc;
            EXPECT_FALSE(Language::shared().isExist(desc) &&
                         Language::shared().string(desc).find('%') != std::string::npos)
                << language << " " << desc << " shows its count in one form for every count";
        }
    }
}
