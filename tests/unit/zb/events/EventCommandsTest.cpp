/*
 * Builds small node trees from XML text, runs the commands in their event lists and checks what
 * those commands change. makeOwner puts the commands under an owner's list "go", and go() runs
 * that list, often more than once, since many commands must behave differently on a repeated run.
 * The effects are then read back from the nodes, the director, the shared audio engine or
 * takeReports. pass() lets time run for the commands that wait, so the order of go() and pass() in
 * a test is part of what it checks.
 */
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/skeletal/Clip.h"
#include "support/XmlTest.h"
#include "zb/NodeUtils.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/SpineNode.h"
#include "zb/ui/zbMenuItem.h"

#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

class EventCommandsTest : public XmlTest {
protected:
    // The owner has the children "a" (tag 1) and "b" (tag 2), and runs the commands as its list "go".
    void makeOwner(const std::string& commands, const std::string& more = "") {
        // The attributes use single quotes because this XML sits in C++ literals. The position and
        // rotation are not zero, so that a command which takes them over shows it. The extra XML
        // may also carry the owner's own actions and further events.
        _owner = showExt("<n type='layerext' pos='10x20' rotation='30'>"
                         "<node type='nodeext' name='a' tag='1'/><node type='node' name='b' tag='2'/>" +
                         more + "<events><e name='go'>" + commands + "</e></events></n>");
    }
    void go() { _owner->runEvent("go"); }
    // The result is dereferenced unchecked, so the path must exist. "." stands for the owner
    // itself.
    Node& child(const char* path) { return *_owner->getChildByPath(path); }
    // Counts the effects of the whole shared engine, not just those that the owner started.
    static std::size_t playing() { return AudioEngine::shared().getPlayingEffects().size(); }

    // Null until makeOwner has run, so go() and child() need that call first.
    NodeExt* _owner = nullptr;
};

TEST_F(EventCommandsTest, TargetsByTagsThenByPath) {
    // The first command names both a path and tags: x = 5 must land on "b", which has tag 2, and
    // leave "a" at x = 0. In the last one value_random wins over value, so the 9 is never seen.
    makeOwner(R"(<setproperty target="a" targettags="2" property="x" value="5"/>
                 <setproperty target="gone" property="x" value="6"/>
                 <setproperty target="spare" optional="yes" property="x" value="6"/>
                 <runevent target="a" event="own"/>
                 <setproperty target="b" property="z" value="9" value_random="1,2"/>)",
              R"(<node name="a"><events><e name="own"><setproperty property="y" value="7"/></e></events></node>)");
    std::vector<std::string> logged;
    // The sink writes into a local vector, so the previous sink must be put back before the test
    // ends.
    const LogSink before = setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    std::set<int> drawn;
    // With two equally likely values, 40 runs miss one of them with a chance of 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        go();
        drawn.insert(child("b").getLocalZOrder());
    }
    setLogSink(before);
    EXPECT_THAT(drawn, testing::ElementsAre(1, 2));
    EXPECT_EQ(child("a").getPosition(), Vec2(0, 7));
    EXPECT_EQ(child("b").getPosition(), Vec2(5, 0));
    EXPECT_EQ(child(".").getPosition(), Vec2(10, 20));
    // The command that finds no target does nothing, and says so once, however often its list runs; one whose target
    // may be missing says nothing.
    EXPECT_THAT(takeReports(), testing::ElementsAre(testing::MatchesRegex("node: .+/gone")));
    EXPECT_THAT(logged, testing::ElementsAre(testing::HasSubstr("no node gone")));
}

TEST_F(EventCommandsTest, StopTakesOneCopyOfTheNamedActionOnly) {
    // Both actions have the same value but different names, so a stop that matched by value would
    // show. "twin" is defined but never run.
    makeOwner(R"(<runaction action="one"/><runaction action="one"/>)",
              R"(<actions><a name="one" value="DelayTime[9]"/><a name="twin" value="DelayTime[9]"/></actions><events>
                 <e name="twin"><stopaction action="twin"/></e><e name="one"><action state="stop" action="one"/></e>
                 <e name="all"><stopallactions/><runaction action="typo"/></e></events>)");
    go();
    // The events run in this order on the same two running copies: stopping "twin" leaves 2,
    // stopping "one" takes a single copy and leaves 1, and "all" leaves 0, as the misspelt action
    // that follows it adds none.
    for (const auto& [event, left] : {std::pair{"twin", 2u}, {"one", 1u}, {"all", 0u}}) {
        _owner->runEvent(event);
        EXPECT_EQ(child(".").getRunningActionCount(), left) << event;
    }
    EXPECT_THAT(takeReports(), testing::ElementsAre("action: typo"));
}

TEST_F(EventCommandsTest, UnknownParameterComplains) {
    // The list is not run here: the complaint already comes when it is loaded. Just one report is
    // expected, so "abtests" must pass as a known parameter.
    makeOwner(R"(<runevent evnet="x" abtests="t:a"/>)");
    EXPECT_TRUE(director().getOverlay().getChildByName("messagebox"));
    EXPECT_THAT(takeReports(), testing::ElementsAre("property: evnet"));
}

TEST_F(EventCommandsTest, CreatesKeptNodesOnceAndFilesEachTime) {
    write("spark.xml", "<n type='node'/>");
    makeOwner(R"(<createnode target="b" additionalzorder="500" posinfo_offset="1x30" use_parent_rotation="yes">
                     <node type="node" name="kept" pos="0x50"/><path file="spark.xml"/></createnode>)");
    go();
    go();
    // Two runs give one kept node plus two nodes from the file.
    EXPECT_EQ(child("b").getChildrenCount(), 3u);
    // The sum of the node's own position, the owner's and the offset: x = 0 + 10 + 1 and y = 50 +
    // 20 + 30. The second run must not add them again.
    EXPECT_EQ(child("b/kept").getPosition(), Vec2(11, 100));
    // The additional 500 less the node's y of 100.
    EXPECT_EQ(child("b/kept").getLocalZOrder(), 400);
    EXPECT_EQ(child("b/kept").getRotation(), 30);
}

TEST_F(EventCommandsTest, PushedLayerUsesItsOwnersCallbacks) {
    write("popup.xml", "<n type='layerext' name='popup'><node type='menuitem' name='ok' sound='' callback='own'/></n>");
    struct Screen final : Layer, NodeExt {
        // The popup's item asks for "own", and the name that the screen ends up with proves that
        // the request came here.
        MenuCallback get_callback_by_description(const std::string& text) override {
            return [this, text](Ref*) { setName(text); };
        }
    };
    write("screen.xml", "<n><events><e name='go'><pushlayer path='popup.xml'/></e></events></n>");
    const auto screen = make<Screen>();
    screen->load("screen.xml");
    _stage->addChild(screen);
    screen->runEvent("go");
    // The popup is looked up from the scene, as it is not found under the screen that pushed it.
    getNodeByPath<zbMenuItem>(_scene, "popup/ok")->activate();
    EXPECT_EQ(screen->getName(), "own");
}

TEST_F(EventCommandsTest, CutscenePlaysAndPopsAndAMissingOneDoesNothing) {
    makeOwner("<cutscene path='film.csb'/>");
    go();
    pass(0.1f);
    EXPECT_EQ(director().getRunningScene(), _scene);
    EXPECT_THAT(takeReports(), testing::ElementsAre("file: film.csb"));

    // Written only after the failed run, so the same command must look for the file again.
    write("film.csb", "<scene><animation name='all' duration='1'/></scene>");
    director().pushScene(Scene::create());
    go();
    pass(0.5f);
    EXPECT_NE(director().getRunningScene(), _scene);
    // By now 1.2 seconds have passed since the command ran, more than the film's 1 second.
    pass(0.7f);
    EXPECT_EQ(director().getRunningScene(), _scene);
}

TEST_F(EventCommandsTest, DelayedLoopPlaysOnceAndStopsEvenWithoutItsOwner) {
    // The first run at 0 s sounds from 1 s to 4 s. The run at 0.5 s would sound until 4.5 s and
    // the one at 1.1 s would start at 2.1 s, so a count of 1 at 3.8 s and of 0 at 4.2 s shows that
    // neither added a sound.
    makeOwner("<playsound sound='audio/sound/coin.mp3' looped='yes' predelay='1' duration='3'/>");
    go();
    pass(0.5f);
    go();
    EXPECT_EQ(playing(), 0u);
    pass(0.6f);
    EXPECT_EQ(playing(), 1u);
    go();
    _stage->removeAllChildren();
    pass(2.7f);
    EXPECT_EQ(playing(), 1u);
    pass(0.4f);
    EXPECT_EQ(playing(), 0u);
}

TEST_F(EventCommandsTest, RandomSoundPlaysOneOfItsList) {
    // The first command has no list and plays nothing. The second must not draw the entry without
    // a sound, or the count could be 0.
    makeOwner("<playsound_random/><playsound_random><id/><id sound='audio/sound/coin.mp3'/></playsound_random>");
    go();
    EXPECT_EQ(playing(), 1u);
}

TEST_F(EventCommandsTest, SkeletonPlaysWhatItWasToldBeforeItLoaded) {
    makeOwner("<spineAnimate target='arm' play='wave' track='1' timeScale='2'/>", "<node type='spine' name='arm'/>");
    // The skeleton is not set yet, so the node has to remember the clip, its track and the time
    // scale.
    go();
    auto* arm = _owner->getChildByPath<SpineNode>("arm");
    files().addSearchPath(TINWALL_SOURCE_DIR "/tests/fixtures/gallery");
    arm->setProperty("spineAtlas", "arm.atlas");
    arm->setProperty("spineSkeleton", "arm.json");
    EXPECT_EQ(arm->getTimeScale(), 2);
    // The first round checks the clip that was asked for before loading. Clearing the tracks and
    // running the list again then gives the second round a clip started on the loaded skeleton.
    for (const char* when : {"deferred", "direct"}) {
        ASSERT_TRUE(arm->getCurrentClip(1)) << when;
        EXPECT_EQ(arm->getCurrentClip(1)->name, "wave");
        arm->clearTracks();
        go();
    }
}

} // namespace
