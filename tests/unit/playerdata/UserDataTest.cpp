/*
 * Tests the player's stored values, from the text of the save file up to the rules for levels,
 * heroes, bonus items, scores and achievements built on them. Most tests write through the shared
 * store and read the result back from it. Where it matters what reached the disk, they read the
 * file itself or build a NextStart, which sees only what was saved. Several write their starting
 * values before they first touch ScoreCounter or load Achievements, since those take up what is
 * stored.
 */
#include "playerdata/UserData.h"

#include "playerdata/Achievements.h"
#include "playerdata/ScoreCounter.h"
#include "support/GameTest.h"
#include "zb/Config.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

// The store as the next start would find it.
struct NextStart : UserDataBase {};

class PlayerData : public GameTest {
protected:
    // Gives the raw text, and an empty string when there is no file.
    std::string readSave() const {
        std::ifstream input(getSavePath());
        return {std::istreambuf_iterator<char>(input), {}};
    }

    UserData& _store = UserData::shared();
};

TEST_F(PlayerData, WritesKeysInTheirOrderAndRefusesThoseThatWouldBreakTheFile) {
    // The whole file is compared below, so no earlier key may remain in it.
    _store.clear();
    _store.write("b", 1);
    // Empty, beginning with a digit, holding a space, holding a markup sign: none could be the
    // name of an XML element. The colon in "ach:3" is allowed.
    for (const char* key : {"", "1st", "two words", "a<b"}) {
        _store.write(key, "lost");
    }
    _store.write("ach:3", "<&\"");
    _store.write("empty", "");
    // Writing a key again replaces its value but keeps its place, so "b" still comes first in the
    // file.
    _store.write("b", true);
    _store.save();

    EXPECT_EQ(readSave(), R"(<root><b value="yes"/><ach:3 value="&lt;&amp;&quot;"/><empty value=""/></root>)");
    // An empty value counts as missing in the running store, so the default is given, but after a
    // new start the same key gives the empty text.
    EXPECT_EQ(_store.get_string("empty", "default"), "default");
    const NextStart next;
    EXPECT_EQ(next.get_string("ach:3"), "<&\"");
    EXPECT_EQ(next.get_string("empty", "default"), "");
}

TEST_F(PlayerData, ClearingIsNotUndoneByTheBackupOrByLeaving) {
    // Two saves, so that a backup with count 1 lies behind the save with count 2. Neither may come
    // back once the store is cleared.
    for (const int count : {1, 2}) {
        _store.level_setCountPassed(count);
        _store.save();
    }
    _store.clear();
    _store.write("late", true);
    // Something was written after the clearing, and still this call must not bring a file back.
    _store.saveUnlessCleared();
    EXPECT_EQ(readSave(), "");
    EXPECT_EQ(NextStart().get<int>("level_passed"), 0);
}

TEST_F(PlayerData, AFailedSaveIsTriedAgain) {
    // A folder in the draft's place keeps the draft from being opened, so the first save fails.
    std::filesystem::create_directory(getSavePath() + ".tmp");
    _store.write("kept", 5);
    _store.save();
    std::filesystem::remove(getSavePath() + ".tmp");
    // Nothing new was written since the failure, so the store must still know that it has
    // something to save.
    _store.save();
    EXPECT_EQ(NextStart().get<int>("kept"), 5);
}

// The player is to be told once that his progress is not being kept, not at every save.
TEST_F(PlayerData, SavesThatStartToFailAreToldOnceAndGoOnTrying) {
    int told = 0;
    const Subscription failure = _store.saveFailureObservers.subscribe([&] { ++told; });
    const std::string draft = getSavePath() + ".tmp";
    const auto saveOnAFullDisk = [&](int gold) {
        // This throws if the draft still exists, so the second call also relies on the failed save
        // having removed it.
        std::filesystem::create_symlink("/dev/full", draft);
        _store.write("gold", gold);
        _store.save();
    };
    saveOnAFullDisk(1);
    saveOnAFullDisk(2);
    EXPECT_TRUE(_store.isFailing());
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(std::filesystem::exists(draft)) << "each save tries, and leaves no torn draft";

    // The link to the full disk is gone, so this save succeeds and writes the 2 that the failed
    // one could not.
    _store.save();
    EXPECT_FALSE(_store.isFailing());
    EXPECT_EQ(NextStart().get<int>("gold"), 2);
    saveOnAFullDisk(3);
    EXPECT_EQ(told, 2) << "failing again after a save that worked is news";
}

TEST_F(PlayerData, AStorylineLevelCountsOnceASubLevelNotAtAllAndStarsOnlyRise) {
    const LevelDescriptor storyline(4, GameMode::Normal);
    _store.level_setComplete(storyline);
    // The same level in another mode: the count must stay at 1.
    _store.level_setComplete({storyline, GameMode::Hard});
    EXPECT_EQ(_store.level_getCountPassed(), 1);

    const LevelDescriptor level(4, 2, GameMode::Normal);
    _store.level_setComplete(level);
    for (const int stars : {1, 3, 2}) {
        _store.level_setStars(level, stars);
    }
    EXPECT_EQ(_store.level_getCountPassed(), 1) << "a sub-level would open the next unlock early";
    EXPECT_EQ(_store.get_string("level_4_2complite_"), "complite_yes");
    EXPECT_EQ(_store.get_string("level_4_2scores_"), "3");
    // The star balance grows only by the improvement: 1 star pays 1, 3 stars pay 2 more, and
    // falling back to 2 pays nothing, which makes 3.
    EXPECT_EQ(_store.get_string("scores_5"), "3");
}

TEST_F(PlayerData, SelectsHeroes) {
    // In turn: hero 5 moves to slot 0 and leaves its old place; slot -1 appends; a full list drops
    // its first hero; a most of 0 still keeps the one selected; a least of 3 fills an empty list
    // to 0,1,2 before slot 1 is replaced; slot 3 lies past the end, and the gap shows as a single
    // 0.
    const struct {
        const char *least, *most, *before;
        int slot;
        unsigned hero;
        const char* after;
    } cases[] = {
        {"0", "3", "2,5", 0, 5, "5"}, {"0", "3", "2,5", -1, 7, "2,5,7"}, {"0", "2", "2,5", -1, 7, "5,7"},
        {"0", "0", "", -1, 7, "7"},   {"3", "3", "", 1, 7, "0,7,2"},     {"0", "4", "3", 3, 7, "3,0,7"},
    };
    for (const auto& [least, most, before, slot, hero, after] : cases) {
        Config::shared().set("heroesCountSelectMin", least);
        Config::shared().set("heroesCountSelectMax", most);
        _store.write("hero_current", before);
        _store.hero_setActiveSlot(slot);
        _store.hero_select(hero);
        EXPECT_EQ(_store.get_string("hero_current"), after) << before << " at " << slot;
    }
}

TEST_F(PlayerData, GrantsTheStartingItemsOnce) {
    // The attribute "default" is the item's number and "initcount" how many are given, 2 when it
    // is left out.
    write("ini/bonusitems.xml",
          R"(<items><a default="2"/><b default="3" initcount="0"/><c default="4" initcount="3"/></items>)");
    checkDefaultBonusesItems();
    // A second call must grant nothing more: item 2 stays at 2 rather than 4.
    checkDefaultBonusesItems();
    // Item 4 starts with 3, and taking away 10 stops at 0.
    _store.bonusitem_sub(4, 10);
    EXPECT_EQ(_store.bonusitem_count(2), 2);
    EXPECT_EQ(_store.bonusitem_count(3), 0);
    EXPECT_EQ(_store.get_string("bonusitem4"), "0");
}

TEST_F(PlayerData, RestoresOnlyPositiveScoresAndSavesWhatObserversLeave) {
    // Written before the first use of ScoreCounter in this test, so that it finds them when it
    // reads its balances.
    _store.write("scores_8", 3);
    _store.write("scores_5", -2);
    ScoreCounter& scores = ScoreCounter::shared();
    EXPECT_EQ(scores.getMoney(kScore::Key), 3);
    EXPECT_EQ(scores.getMoney(kScore::Star), 0);

    std::vector<int> heard;
    const Subscription cap = scores.observer(kScore::Key).subscribe([&](int keys) {
        heard.push_back(keys);
        // The observer changes the balance while it is being told of it: 3 and 4 make 7, which is
        // heard first, and then the 5 set here.
        if (keys > 5) {
            scores.setMoney(kScore::Key, 5, false);
        }
    });
    scores.addMoney(kScore::Key, 0, false, "");
    scores.addMoney(kScore::Key, 4, true, "");
    scores.subMoney(kScore::Key, 6, false, "");
    EXPECT_THAT(heard, ElementsAre(3, 7, 5, -1));
    // The addition with true stores the balance after its observers have run, so 5 and not 7. The
    // subtraction with false reaches -1 but is not stored.
    EXPECT_EQ(_store.get_string("scores_8"), "5");
}

TEST(ScoreKind, ReadsNamesLeniently) {
    // Plurals are understood, but "lifes", a capital letter or an empty text falls back to Gold.
    const std::pair<const char*, kScore> cases[] = {
        {"gears", kScore::Gear}, {"crystals", kScore::Gold},  {"lives", kScore::Life}, {"lifes", kScore::Gold},
        {"stars", kScore::Star}, {"tickets", kScore::Ticket}, {"Key", kScore::Gold},   {"", kScore::Gold}};
    for (const auto& [text, kind] : cases) {
        EXPECT_EQ(strTo<kScore>(text), kind) << text;
    }
}

TEST_F(PlayerData, AchievementsAdvanceUntilTheirTarget) {
    write("ini/achievements.xml",
          R"(<a><a name="few" event="kill" value="10"/><a name="many" event="kill" value="99"/></a>)");
    // Saved before load(), which takes it as the progress made so far.
    _store.write("few", 9);
    Achievements::shared().load();
    std::vector<std::string> obtained;
    const Subscription hearing =
        Achievements::shared().obtainedObserver.subscribe([&](const std::string& name) { obtained.push_back(name); });
    for (const char* event : {"kill", "build", "kill"}) {
        Achievements::shared().process(event, 5);
    }
    // The first kill brings 9 to 14, past the target of 10, and the second no longer counts.
    // "many" is still short of 99 and takes both, 5 and 5; "build" moves neither.
    EXPECT_EQ(_store.get<int>("few"), 14);
    EXPECT_EQ(Achievements::shared().info("many").progress, 10);
    EXPECT_EQ(obtained, std::vector<std::string>{"few"}) << "once, as it reached its target";
}

} // namespace
