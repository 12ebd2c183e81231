/*
 * Puts the start of the game through its paces: window and design size, search path, saved
 * settings, functions posted from a thread, the title scene and the factory of named types. The
 * size tests run tables through free functions; the others act on shared objects such as Config,
 * Factory and UserData and read the outcome back from them or from disk. Time moves by hand, as a
 * test steps the director or updates a job itself. DamagedTitle reuses the fixture's runTitle with
 * broken data files.
 */
#include "app/AppArguments.h"
#include "app/GameApplication.h"
#include "app/JobInitializeFirebase.h"
#include "app/LayerGDPR.h"
#include "app/MainThreadFunc.h"
#include "app/TitleLayer.h"
#include "battle/units/kinds/TowerSpawner.h"
#include "battle/units/kinds/UnitWithFadeEffects.h"
#include "engine/base/Files.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"
#include "zb/Config.h"
#include "zb/Factory.h"
#include "zb/events/ActionEvents.h"
#include "zb/ui/AudioEngine.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Macros.h"

#include <span>
#include <thread>

namespace {

using testing::ElementsAre;

class StartUp : public GameTest {
protected:
    // Answers whether the title gave way within two seconds.
    bool runTitle() {
        // The test keeps its own hold on the title for the whole loop, so its address cannot be
        // reused by the next scene and the comparison below stays meaningful.
        const auto title = TitleLayer::scene();
        engine::director().runScene(title);
        // 120 frames make the two seconds at 60 frames a second. Waiting for the textures before
        // each step keeps the result independent of how fast the disk is.
        for (int frame = 0; frame < 120; ++frame) {
            engine::textures().waitForLoads();
            engine::director().step();
            if (engine::director().getRunningScene() != title.get()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(StartUp, ChoosesTheWindowAndTheDesignSize) {
    // The width is the ratio applied to a height of 768, cut to whole pixels: 768 * 16 / 9 =
    // 1365.33 gives 1365, and 768 * 4 / 3 gives 1024. A ratio that is empty, lacks its second
    // half, holds a zero or a negative number, or is absurdly large falls back to 1366.
    const std::pair<const char*, int> widths[] = {{"16:9", 1365}, {"4:3", 1024},         {"", 1366},
                                                  {"16", 1366},   {"16:0", 1366},        {"0:9", 1366},
                                                  {"-4:3", 1366}, {"2000000000:1", 1366}};
    for (const auto& [ratio, width] : widths) {
        EXPECT_EQ(chooseWindowWidth(ratio), width) << ratio;
    }

    // Before the setting changes, the height stays at 768 and the width follows the screen: 768 *
    // 2340 / 1080 = 1664.
    EXPECT_EQ(chooseDesignSize({2340, 1080}), engine::Size(1664, 768));
    Config::shared().set("designresolution", "default");
    // With "default" the width is held between 1024 and 1136 and the height follows the screen's
    // shape: 1920 is cut to 1136, and 1136 * 1080 / 1920 = 639; 800 is raised to 1024, which gives
    // 512. A width of 1080 lies within the limits and stays.
    EXPECT_EQ(chooseDesignSize({1920, 1080}), engine::Size(1136, 639));
    EXPECT_EQ(chooseDesignSize({800, 400}), engine::Size(1024, 512));
    EXPECT_EQ(chooseDesignSize({1080, 720}), engine::Size(1080, 720));
}

// Without a shape asked for, the window takes the desktop's, within the shapes that the layouts are made for; one that
// is asked for wins.
TEST_F(StartUp, TheWindowTakesTheDesktopsShape) {
    // Widths again belong to a height of 768. 1680x1050 gives 1228.8, cut to 1228; 3440x1440 would
    // give 1834 and is held at 1792; 1280x1024 would give 960 and is raised to 1024, as is an
    // upright desktop. A desktop of 0x0 has no shape, so the fallback of 1366 applies and nothing
    // is divided by zero.
    const struct {
        const char* ratio;
        engine::Size desktop;
        int width;
    } cases[] = {
        {"", {1024, 768}, 1024},  {"", {1920, 1080}, 1365}, {"", {1680, 1050}, 1228},
        {"", {3440, 1440}, 1792}, {"", {5120, 1440}, 1792}, {"", {1280, 1024}, 1024},
        {"", {1080, 1920}, 1024}, {"", {0, 0}, 1366},       {"16:9", {1024, 768}, 1365},
    };
    for (const auto& [ratio, desktop, width] : cases) {
        EXPECT_EQ(chooseWindowWidth(ratio, desktop), width) << ratio << " " << desktop.width << "x" << desktop.height;
    }
}

TEST_F(StartUp, NarrowScreensGetTheNarrowLayouts) {
    // At a height of 768 the change from narrow to wide lies somewhere above 1229 and no higher
    // than 1365, so a 16:9 window cut down to 1365 must still count as wide.
    const std::pair<float, std::string_view> shapes[] = {
        {1366, "wide"}, {1365, "wide"}, {1664, "wide"}, {1229, "narrow"}, {1024, "narrow"}};
    for (const auto& [width, shape] : shapes) {
        EXPECT_EQ(chooseScreenShape({width, 768}), shape) << width;
    }
}

TEST_F(StartUp, TheLanguageFolderOfTheRootComesFirst) {
    const TemporaryFolder root;
    root.write("note.txt", "plain");
    root.write("en/note.txt", "English");
    // The first argument is the program's name, and "-root" takes the next one as its value.
    // "-unpaired" stands last with no value after it, so the parser must drop it without reading
    // past the end of the array.
    const char* const arguments[] = {"tinwall", "-root", root.getPath().c_str(), "-unpaired"};
    AppArguments::inst.parse(std::size(arguments), arguments);
    GameApplication::configurePath();
    // Both files answer to the same name, so the text shows which folder was searched first.
    EXPECT_EQ(engine::files().read("note.txt"), "English");
    EXPECT_FALSE(AppArguments::inst.has("-unpaired"));
}

TEST_F(StartUp, SettingsFilesWinOverDefaultsAndBothAreMacros) {
    EXPECT_EQ(xmlLoader::macros::parse("##levelMapSize## ##hardRate##"), "1366x768 1.5");
}

TEST_F(StartUp, AudioSettingsAreSavedAtOnce) {
    AudioEngine::shared().setMusicVolume(0.333f);
    // The file is read straight from disk with no call to save in between. A missing file or node
    // gives an empty value in pugixml, so a volume that was not written fails the comparison.
    pugi::xml_document save;
    save.load_file(getSavePath().c_str());
    EXPECT_STREQ(save.child("root").child("music_volume").attribute("value").value(), "0.33");
}

TEST_F(StartUp, PostedFunctionsRunInOrderAndTheirOwnPostsAFrameLater) {
    std::vector<int> calls;
    // The thread is joined before the first step, so 1 and 2 are both waiting by then. 3 is posted
    // while the queue is being worked off and must wait for the next step; otherwise a function
    // that posts itself again could hold up a frame forever.
    std::thread([&] {
        MainThreadFunc::shared().post([&] {
            calls.push_back(1);
            MainThreadFunc::shared().post([&] { calls.push_back(3); });
        });
        MainThreadFunc::shared().post([&] { calls.push_back(2); });
    }).join();
    engine::director().step();
    EXPECT_THAT(calls, ElementsAre(1, 2));
    engine::director().step();
    EXPECT_THAT(calls, ElementsAre(1, 2, 3));
}

TEST_F(StartUp, ASilentRemoteConfigurationIsGivenUp) {
    // The job gives up once the updates add up to its limit: 9 of 10 is not enough, 9 + 1 is.
    JobInitializeFirebase job(10);
    job.update(9);
    EXPECT_FALSE(job.isFinished());
    job.update(1);
    EXPECT_TRUE(job.isFinished());
}

// The parameter is the path of a data file and the damaged text to put in its place.
class DamagedTitle : public StartUp, public testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(DamagedTitle, DoesNotHang) {
    loadSheets();
    write(GetParam().first, GetParam().second);
    // Documents read earlier are forgotten here, so that the title reads the damaged file and not
    // a cached copy.
    xmlLoader::flushDocumentCache();
    EXPECT_TRUE(runTitle());
    // Damage may well be reported, so the reports are taken without a check; what counts is that
    // the title gives way.
    takeReports();
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedTitle,
    testing::Values(std::pair{"ini/title/layer.xml", "<node/>"},
                    std::pair{"ini/title/layer.xml",
                              "<node><resources><atlases><a path='no.plist'/></atlases></resources></node>"},
                    std::pair{"titlelayer/TitleLayer.csb", "<scene class='TitleLayer'/>"},
                    std::pair{"titlelayer/TitleLayer.csb", "<scene/>"}));

TEST_F(StartUp, TheTitleStoresADifficultyAndQuitsOnTheBackKey) {
    const auto title = TitleLayer::create();
    const auto button = engine::Node::create();
    // The handler knows the choice by the name of the node that sends it, so one button renamed
    // between the calls plays both. The rate is compared as text, with its two decimals.
    for (const auto& [name, rate] : {std::pair{"hard", "1.50"}, {"speed", "1.00"}}) {
        button->setName(name);
        title->get_callback_by_description("difficultSelected")(button);
        EXPECT_EQ(UserData::shared().get_string("difficult_rate"), rate);
    }
    title->get_callback_by_description("select_difficult")(button);

    // The title joins the stage before the key is sent, and the key is both pressed and released,
    // as a player would do it.
    _stage->addChild(title);
    engine::events().dispatchKey(engine::KeyCode::Back, true);
    engine::events().dispatchKey(engine::KeyCode::Back, false);
    EXPECT_TRUE(engine::director().isQuitRequested());
}

TEST_F(StartUp, AConsentLayerWithoutItsPartsReportsThem) {
    // The layer is built from a bare node, and its handler even gets no sender. It must survive
    // both and leave three reports.
    show<LayerGDPR>("<node type='layer_gdpr'/>")->get_callback_by_description("check")(nullptr);
    EXPECT_EQ(takeReports().size(), 3u);
}

TEST_F(StartUp, EveryTypeNameThatDataMayUseBuilds) {
    loadSheets();
    const char* const core[] = {"node",          "sprite",         "bmlabel",       "label",        "menu",
                                "scrollmenu",    "menuitem",       "layer",         "layerext",     "nodeext",
                                "spriteext",     "menuext",        "progresstimer", "slider",       "draggable",
                                "spine",         "particles",      "clipping_node", "layer_gdpr",   "ui_layout",
                                "ui_image",      "ui_text",        "ui_editbox",    "ui_textfield", "ui_scroll",
                                "ui_button",     "action",         "runaction",     "runevent",     "stopaction",
                                "stopallaction", "stopallactions", "setproperty",   "playsound",    "playsound_random",
                                "createnode",    "pushlayer",      "cutscene",      "spineAnimate", "spineReset",
                                "setuserdata"};
    const char* const game[] = {"createunit",
                                "createunit_reverseroute",
                                "areadamage",
                                "createeffect",
                                "destroytarget",
                                "ratetowers",
                                "herotestsrive",
                                "heromove",
                                "jumptonearestunit",
                                "spineAnimateRobot",
                                "playsound_robot",
                                "stun",
                                "eventgrid",
                                "eventchangecreep",
                                "unit",
                                "hero",
                                "heroincognito",
                                "desant",
                                "towerspawner",
                                "unitspawn",
                                "unit_jumper",
                                "boss_teslafist",
                                "boss_gorilla",
                                "boss_digger",
                                "charger",
                                "bombing_airship",
                                "robot",
                                "creep",
                                "bullet",
                                "bullet_firehair_bumerang",
                                "unitrocket",
                                "indicator_node",
                                "progressindicator_node",
                                "rewardscore",
                                "rewardcard",
                                "uicard",
                                "uicardinfo",
                                "cardstack",
                                "herobutton",
                                "menutowerupgrade",
                                "deckcontroller",
                                "nodeparameters",
                                "layerallcards",
                                "settingslayer",
                                "freereward_notificationlayer",
                                "cardpackopening",
                                "notificationslayer",
                                "unit_visual_effects",
                                "map_locations",
                                "hero_bear",
                                "hero_roboboy",
                                "hero_spacemarine",
                                "hero_jatgirl",
                                "hero_flamer",
                                "hero_dino",
                                "hero_bombgirl",
                                "hero_sniper",
                                "hero_bugay",
                                "hero_medic",
                                "hero_valkiriya",
                                "hero_room",
                                "hero_button",
                                "special_offer_notofication",
                                "abtest_cheat_node",
                                "notifier",
                                "createbullet",
                                "createunit_in_position",
                                "show_damage_component"};
    // The counts guard the lists themselves: a name lost or added by an edit of the tables shows
    // up here.
    ASSERT_EQ(std::size(core), 41);
    ASSERT_EQ(std::size(game), 68);
    for (const auto& names : {std::span<const char* const>(core), std::span<const char* const>(game)}) {
        for (const char* name : names) {
            // The first object is still held while the second is built, so two equal pointers can
            // only mean that the factory handed out one shared object.
            const auto first = Factory::shared().build(name);
            EXPECT_TRUE(first) << name;
            EXPECT_NE(first, Factory::shared().build(name)) << name;
        }
    }
    // A name that builds something is not enough where the code asks for a certain class, so these
    // are requested by their type as well.
    EXPECT_TRUE(Factory::shared().build<UnitWithFadeEffects>("creep"));
    EXPECT_TRUE(Factory::shared().build<TowerSpawner::UnitSpawn>("unitspawn"));
    EXPECT_TRUE(Factory::shared().build<EventStopAllAction>("stopallactions"));
}

} // namespace
