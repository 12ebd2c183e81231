/*
 * Drives a battle's loading scene from level text to the running battle and back to the map, and
 * checks what it loads, shows and lets go. The fixture's load() leaves the loading scene up for
 * inspection, while start() goes on until there is a board to play on. passUntil() then runs the
 * game until a condition holds, so the tests can look at states in between. Textures, sheets, the
 * language and the two online players live in shared objects, so a test sets what it relies on
 * before it triggers the code.
 */
#include "BattleSceneTest.h"

#include "battle/scene/LoadLevelScene.h"
#include "engine/base/WeakPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "online/OnlineConnector.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Language.h"
#include "zb/ui/Scroller.h"
#include "zb/xml/Documents.h"

#include <set>
#include <string>

using namespace engine;
using testing::ElementsAre;

struct LoadingTest : BattleSceneTest {
    static bool isLoaded(const std::string& unit) {
        // The lookup's result turns into a bool, so a sheet without a texture counts as not
        // loaded.
        return ImageManager::shared().textureForPLIST("images/units/" + unit + ".plist");
    }
};

TEST_F(LoadingTest, FindsTheUnitsThatTheModeReallyPlays) {
    const std::string level = R"(
        <waves><wave defaultname="a"/><wave defaultname="b"><creep name="c" defaultname="x"/></wave></waves>
        <waves_hard><wave defaultname="hard"/></waves_hard>
        <waves_survival><wave defaultname="survival"/></waves_survival>
        <waves_tournament><wave defaultname="tournament"/></waves_tournament>
        <units><unit name="props/keg"/><unit/></units>
        <units_hard><unit name="mine"/></units_hard>)";
    // Hard swaps in both its own waves and its own units, so "a" and "keg" are gone. Survival and
    // Tournament have no unit list of their own here and fall back to the common one, which gives
    // "keg". A creep's name wins over its defaultname ("c", not "x"), a path is cut to its last
    // part, and a unit without a name adds nothing.
    const std::pair<GameMode, std::set<std::string>> cases[] = {
        {GameMode::Normal, {"a", "b", "c", "keg"}},
        {GameMode::Hard, {"hard", "mine"}},
        {GameMode::Survival, {"survival", "keg"}},
        {GameMode::Tournament, {"tournament", "keg"}},
    };
    for (const auto& [mode, units] : cases) {
        load(level, mode);
        EXPECT_EQ(LoadLevelScene::getInstance()->getUnits(), units) << toStr(mode);
    }
}

TEST_F(LoadingTest, GroupsLevelsByFiveWithOneGroupOfTen) {
    // Plain division by five would put 25 in group 5 and 30 in group 6. The wide group 4 takes 25
    // as well as 24, and the groups after it move down by one, so 30 lands in 5.
    for (const auto& [index, group] : {std::pair{4, 0}, {5, 1}, {24, 4}, {25, 4}, {30, 5}}) {
        EXPECT_EQ(LoadLevelScene::getLevelGroup(LevelDescriptor(index, GameMode::Normal)), group) << index;
    }
}

TEST_F(LoadingTest, HoldsTheSheetsOfALevelUntilTheMapIsBack) {
    start();
    EXPECT_TRUE(isLoaded("creep_raider"));
    EXPECT_FALSE(isLoaded("archer"));
    // The level does not name the archer, so its sheet comes in only when the tower is built, in
    // the middle of the battle.
    board().createTower("archer", kPlace, false);
    EXPECT_TRUE(isLoaded("archer"));
    EXPECT_EQ(LoadLevelScene::getLoadingCount(0), 1);

    scene()->closeLevel();
    passUntil([] { return director().getRunningScene()->getName() == "MapScene"; });
    EXPECT_FALSE(LoadLevelScene::getInstance());
    // Both must be gone: the sheet loaded up front and the one that the tower brought in later.
    EXPECT_FALSE(isLoaded("creep_raider") || isLoaded("archer"));
    // Frames that do not belong to a level's units outlast it.
    EXPECT_TRUE(ImageManager::shared().spriteFrame("gamescene::circle.png"));
}

// The field's pictures are the largest of a battle: they are decoded while the bar is shown, and the battle draws
// those very textures. What the screens before it left, such as the world map's pictures, is let go, and decoded again
// before the map is back.
TEST_F(LoadingTest, LoadsTheFieldBehindTheBarAndLetsGoOfWhatTheMapLeft) {
    textures().load("images/map/world_0.jpg");
    load(kField, GameMode::Normal);
    // Both pictures are in the cache while there is still no battle scene, which shows that they
    // were loaded behind the bar.
    passUntil([] { return textures().find("images/maps/map0.jpg") && textures().find("images/maps/apron/map0.jpg"); });
    EXPECT_FALSE(scene());
    // Weak pointers keep the test from holding the textures alive itself. Had they been dropped
    // and decoded again on the way to the battle, lock() would give null.
    const WeakPtr<Texture> field(textures().find("images/maps/map0.jpg"));
    const WeakPtr<Texture> apron(textures().find("images/maps/apron/map0.jpg"));

    passUntil([] { return scene() != nullptr; });
    EXPECT_FALSE(textures().find("images/map/world_0.jpg"));
    ASSERT_TRUE(field.lock() && apron.lock()) << "loaded a second time";
    const Node* scroller = layer().getScroller();
    EXPECT_EQ(scroller->getChild<Sprite>("map")->getTexture(), field.lock().get());
    EXPECT_EQ(scroller->getChild<Sprite>("apron")->getTexture(), apron.lock().get());

    scene()->closeLevel();
    passUntil([] { return textures().find("images/map/world_0.jpg"); });
    // The map's picture is back while another scene still runs, so the map does not have to decode
    // it once it shows.
    EXPECT_NE(director().getRunningScene()->getName(), "MapScene");
}

TEST_F(LoadingTest, ShowsTheFiguresOfTheHeroOnItsPage) {
    write("ini/units/hero_test.xml", R"(<unit type="unit" health="250.5" damage="4-9"/>)");
    // The page bears the name of the hero's unit file and starts hidden, so it is visible later
    // only if the loading scene has picked it out.
    write("ini/gamescene/loading.xml", R"(
        <scene><node type="node" name="content"><node type="node" name="hero_test" visible="no">
            <node type="node" name="stats">
                <node type="node" name="atk"><node name="value" template="ini/templates/label.xml"/></node>
                <node type="node" name="hlt"><node name="value" template="ini/templates/label.xml"/></node>
            </node>
        </node></node></scene>)");
    load(kField, GameMode::Normal);

    LoadLevelScene& loading = *LoadLevelScene::getInstance();
    EXPECT_TRUE(loading.getChildByPath("content/hero_test")->isVisible());
    EXPECT_EQ(loading.getChildByPath<Label>("content/hero_test/stats/atk/value")->getString(), "4-9");
    // Health is shown without its fraction, 250.5 as 250, while the damage range appears as it is
    // written.
    EXPECT_EQ(loading.getChildByPath<Label>("content/hero_test/stats/hlt/value")->getString(), "250");
}

TEST_F(LoadingTest, PassesOverPicturesThatFailAndFinishesOnce) {
    write("broken.png", "no picture");
    int finishes = 0;
    const auto loader = LayerLoader::create(
        std::vector<std::string>(), [&] { ++finishes; }, false);
    // One good sheet, one whose picture does not exist, and one whose picture exists but holds
    // plain text.
    loader->addPlists({{"images/units/archer.plist", "archer"}, {"gone.plist", "gone"}, {"broken.plist", "broken"}});
    loader->setMinimumDuration(1);
    _stage->addChild(loader);
    // With an empty resource list the bar stands at about 70 before the first picture is asked
    // for.
    EXPECT_NEAR(loader->getLoadingPercent(), 70, 0.1);

    loader->loadCurrentTexture();
    passUntil([] { return isLoaded("archer"); });
    EXPECT_EQ(finishes, 0) << "the bar has not been seen for a second";
    // Two seconds are well past the minimum of one, so a second call of the callback would show in
    // the count.
    pass(2);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(loader->getLoadingPercent(), 100);
    // Just the missing picture is reported; the undecodable one is passed over without an entry
    // here.
    EXPECT_THAT(takeReports(), ElementsAre("file: gone.png"));
}

TEST_F(LoadingTest, ACutSceneThatDoesNotLoadIsSkipped) {
    // start() has to reach the battle although the scene file is missing, and the data file named
    // beside it brings no report of its own.
    start(kField + R"(<cutscene scene="gone.csb" data="gone.xml"/>)");
    EXPECT_THAT(takeReports(), ElementsAre("file: gone.csb"));
}

TEST_F(LoadingTest, NamesTheBotFromTheNamesThereAreAndScoresItNearThePlayer) {
    // Empty names are never drawn, a missing half leaves no stray space, and with neither half the
    // word for an opponent stands in.
    const struct {
        const char* language;
        const char* first;
        const char* last;
        const char* expected;
    } cases[] = {
        {"en", R"(<name value=""/><name value="Rusty"/>)", R"(<name value=""/><name value="Cogwright"/>)",
         "Rusty Cogwright (bot)"},
        {"en", R"(<name value="Rusty"/>)", R"(<name value=""/>)", "Rusty (bot)"},
        {"en", "", R"(<name value="Cogwright"/>)", "Cogwright (bot)"},
        {"en", R"(<name value=""/>)", "", "Opponent (bot)"},
        // The shipped names are text keys, so that a player reads them in his own language; the mark says, as the
        // lobby's does, that a computer plays the other side.
        {"en", R"(<name value="bot_name_rusty"/>)", R"(<name value="bot_surname_cogwright"/>)",
         "Rusty Cogwright (bot)"},
        {"ru", R"(<name value="bot_name_rusty"/>)", R"(<name value="bot_surname_cogwright"/>)",
         "Ржавый Шестернёв (бот)"},
    };
    // With a scatter of 10 percent, a score of 1000 allows the bot 900 to 1100, the bounds checked
    // below.
    OnlineConnector::shared().localPlayer.score = 1000;
    OnlineConnector::shared().localPlayer.hasScore = true;
    for (const auto& [language, first, last, expected] : cases) {
        Language::shared().set(language);
        write("ini/multiplayer/bots.xml", fmt::format(R"(<bots><names><first>{}</first><last>{}</last></names>)"
                                                      R"(<rating scatter="10"/></bots>)",
                                                      first, last));
        // Each case rewrites the same path, so without the flush the names parsed for the case
        // before could be used again.
        xmlLoader::flushDocumentCache();
        // The draw is random, so one lucky result would prove little.
        for (int draw = 0; draw < 20; ++draw) {
            LoadLevelScene::generateBotInfo();
            const OnlineConnector::PlayerInfo& bot = OnlineConnector::shared().opponentPlayer;
            EXPECT_EQ(bot.nickname, expected);
            EXPECT_GE(bot.score, 900);
            EXPECT_LE(bot.score, 1100);
        }
    }
}

// The player's own name is made up from the same lists, so a free draw would now and then seat him across from
// himself, or from a namesake. The bot takes another first name then, another last name where the lists hold no other
// first one, and the word for an opponent where they hold no other pair.
TEST_F(LoadingTest, NeverNamesTheBotAsThePlayer) {
    const struct {
        const char* first;
        const char* last;
        std::set<std::string> expected;
    } cases[] = {
        {R"(<name value="Rusty"/><name value="Dusty"/>)",
         R"(<name value="Cogwright"/><name value="Kettleby"/>)",
         {"Dusty Cogwright (bot)", "Dusty Kettleby (bot)"}},
        {R"(<name value="Rusty"/>)", R"(<name value="Cogwright"/><name value="Kettleby"/>)", {"Rusty Kettleby (bot)"}},
        {R"(<name value="Rusty"/>)", R"(<name value="Cogwright"/>)", {"Opponent (bot)"}},
    };
    Language::shared().set("en");
    // The nickname has no "(bot)" mark, so the clash must be found on the bare name, before the
    // mark is added.
    OnlineConnector::shared().localPlayer.nickname = "Rusty Cogwright";
    for (const auto& [first, last, expected] : cases) {
        write("ini/multiplayer/bots.xml",
              fmt::format(R"(<bots><names><first>{}</first><last>{}</last></names></bots>)", first, last));
        xmlLoader::flushDocumentCache();
        std::set<std::string> drawn;
        // The sets must match exactly, so there are enough draws for each allowed pair to turn up
        // as well as for a forbidden one to show. In the first case "Rusty Kettleby" is forbidden
        // too, because another first name is free.
        for (int draw = 0; draw < 200; ++draw) {
            LoadLevelScene::generateBotInfo();
            drawn.insert(OnlineConnector::shared().opponentPlayer.nickname);
        }
        EXPECT_EQ(drawn, expected) << first;
    }
}
