/*
 * Checks the player that runs the game by itself: when a run counts as active, what it holds back
 * meanwhile, and how it picks and merges cards. The run lives in one shared object that the
 * scheduler calls, and its state decides whether it is active. The deck, merging and hangar
 * functions are static and work on the shared collection, which each test fills first. Where the
 * choice among equal cards is left open, the tests compare sets and not orders.
 */
#include "devtools/AutoPlayer.h"

#include "engine/base/Scheduler.h"
#include "meta/tutorial/TutorialManager.h"
#include "unit/cards/CardsTest.h"

#include <climits>
#include <numeric>

namespace {

class AutoPlayerTest : public CardsTest {
protected:
    AutoPlayerTest() {
        // The deck has four slots from the start, with no stars needed. The ghost is marked fake,
        // two heroes stand apart from the battle cards, and the two guns differ in rarity, so each
        // rule of choice has a card to leave out.
        writeCards(R"(<tower name="archer"/> <tower name="bomber" rarity="1"/> <tower name="cannon"/>
                      <tower name="ghost" fake="yes"/> <ability name="bomb"/> <ability name="freeze"/>
                      <hero name="smith"/> <hero name="valk"/>
                      <hangar name="gun_1"/> <hangar name="gun_2" rarity="2"/> <hangar name="arm_1" rarity="1"/>
                      <hangar name="legs"/>)",
                   R"(<slots><s slots="4" stars="0"/></slots> <upgradetime><t>60</t><t>300</t></upgradetime>)");
    }

    static int gears() { return ScoreCounter::shared().getMoney(kScore::Gear); }
    // Adds one copy at level 1 for each name, so a name given twice, or in two calls, adds up to
    // two copies.
    static void collect(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            cards().addToCollection(name, 1);
        }
    }
};

} // namespace

TEST_F(AutoPlayerTest, IsActiveOnlyWhileARunIsScheduled) {
    AutoPlayer& player = AutoPlayer::shared();
    EXPECT_FALSE(player.isActive());
    player.start(0, AutoPlayer::Mode::cheats, AutoPlayer::State::startLevel);
    EXPECT_TRUE(player.isActive());
    EXPECT_TRUE(player.useCheats());
    EXPECT_TRUE(engine::scheduler().isScheduled(&player, "AutoPlayer::update"));
    // Started again, it goes on from the new values with the one callback.
    player.start(3, AutoPlayer::Mode::normal, AutoPlayer::State::idle);
    // Started in the idle state the player is not active, although its callback remains scheduled
    // until the next update.
    EXPECT_FALSE(player.isActive());
    EXPECT_FALSE(player.useCheats());
    EXPECT_EQ(player.getLevelIndex(), 3U);
    // Stands for the speed of a run. The update that finds the player idle takes the callback off
    // and puts the time scale back to 1; as nothing is scheduled after it, the second start added
    // no second callback.
    engine::scheduler().setTimeScale(7);
    player.update(0.1f);
    EXPECT_FALSE(engine::scheduler().isScheduled(&player, "AutoPlayer::update"));
    EXPECT_EQ(engine::scheduler().getTimeScale(), 1);
}

TEST_F(AutoPlayerTest, NoTutorialOpensDuringARun) {
    write("ini/tutorial/p.xml", "<node/>");
    // A forced tutorial that opens on the event "go". The same event is sent twice, so only the
    // state of the player can make the difference.
    write("ini/tutorial/tutorials.xml", "<tutorials><list><hint filename='ini/tutorial/p.xml' forced='yes'/></list>"
                                        "<events><run><go value='hint'/></run><close/></events></tutorials>");
    TutorialManager& tutorials = TutorialManager::shared();
    AutoPlayer::shared().start(0, AutoPlayer::Mode::normal, AutoPlayer::State::startLevel);
    EXPECT_FALSE(tutorials.dispatch("go"));
    EXPECT_EQ(tutorials.getCurrent(), nullptr);
    AutoPlayer::shared().stop();
    // An idle start is not a run, so the tutorial may open again.
    AutoPlayer::shared().start(0, AutoPlayer::Mode::normal, AutoPlayer::State::idle);
    EXPECT_TRUE(tutorials.dispatch("go"));
    EXPECT_NE(tutorials.getCurrent(), nullptr);
}

TEST_F(AutoPlayerTest, DoublesTheBattleMoneyUpToTheMost) {
    const struct {
        // Debts and zero stay as they are. INT_MAX / 2 + 1 is 1073741824, whose double is one more
        // than an int can hold, so the result stops at INT_MAX.
        int before, after;
    } cases[] = {{-20, -20}, {0, 0}, {150, 300}, {INT_MAX / 2 + 1, INT_MAX}, {INT_MAX, INT_MAX}};
    for (const auto& [before, after] : cases) {
        ScoreCounter::shared().setMoney(kScore::Gear, before, false);
        AutoPlayer::doubleBattleMoney();
        EXPECT_EQ(gears(), after) << "from " << before;
    }
}

TEST_F(AutoPlayerTest, ADeckIsCollectedTowersFirstThenAbilities) {
    // Two towers and two abilities fill the four slots exactly; the hero and the fake tower are
    // collected as well and must not appear.
    collect({"archer", "cannon", "bomb", "freeze", "smith", "ghost"});
    const std::vector<std::string> deck = AutoPlayer::chooseDeckNames(false);
    ASSERT_EQ(deck.size(), 4U);
    // The order within the towers and within the abilities is free, so each half is compared as a
    // set.
    EXPECT_EQ(std::set<std::string>(deck.begin(), deck.begin() + 2), (std::set<std::string>{"archer", "cannon"}));
    EXPECT_EQ(std::set<std::string>(deck.begin() + 2, deck.end()), (std::set<std::string>{"bomb", "freeze"}));

    collect({"bomber"});
    const std::vector<std::string> fuller = AutoPlayer::chooseDeckNames(false);
    ASSERT_EQ(fuller.size(), 4U);
    EXPECT_EQ(std::set<std::string>(fuller.begin(), fuller.begin() + 3),
              (std::set<std::string>{"archer", "bomber", "cannon"}));
    EXPECT_TRUE(fuller.back() == "bomb" || fuller.back() == "freeze") << "three towers leave room for one ability";
    // Asked for heroes, the function names both, although only smith was collected.
    EXPECT_EQ(AutoPlayer::chooseDeckNames(true), (std::vector<std::string>{"smith", "valk"}));
}

TEST_F(AutoPlayerTest, MergesCopiesUntilEachLevelHasOne) {
    // Five archers of level 1 make two of level 2 with one left over, and those two make one of
    // level 3: 4 + 1 keeps the worth of 5. The two bombs of level 2 become one of level 3, worth
    // 4.
    cards().addToCollection("archer", 1);
    for (int i = 0; i < 4; ++i) {
        cards().addToCollection("archer", 1);
    }
    cards().addToCollection("bomb", 2);
    cards().addToCollection("bomb", 2);
    AutoPlayer::mergeDuplicateCards();

    for (const char* name : {"archer", "bomb"}) {
        const Card::Copies& copies = card(name).getCollected();
        // A copy of level n is worth two of level n - 1: merging keeps the worth.
        const int worth = std::accumulate(copies.begin(), copies.end(), 0, [](int sum, const auto& entry) {
            return sum + (entry.second << (entry.first - 1));
        });
        EXPECT_EQ(worth, std::string(name) == "archer" ? 5 : 4) << name;
        // A level may remain in the map with a count of zero, so the check is for at most one
        // copy.
        for (const auto& [level, count] : copies) {
            EXPECT_LE(count, 1) << name << " at level " << level;
        }
    }
}

TEST_F(AutoPlayerTest, FitsOneHangarPartOfEachKindTheRarestFirst) {
    collect({"gun_1", "gun_2", "arm_1", "legs"});
    AutoPlayer::fitHangarDeck();
    // Of the two guns only gun_2, the rarer, is fitted. The parts stand in the deck by rising
    // rarity: legs with none set, arm_1 with 1 and gun_2 with 2.
    EXPECT_EQ(names(cards().getDeck(Card::Type::Hangar)), (std::vector<std::string>{"legs", "arm_1", "gun_2"}));
}
