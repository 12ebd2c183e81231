/*
 * Writes small scene files to a temporary folder, loads them through the editor scene reader and
 * checks the resulting nodes, pixels, reports and timeline events. The fixture gathers everything
 * reported as missing in one list and everything a timeline calls back in one string, so a test
 * can compare the whole sequence at once. Timeline tests first load the film, then choose what
 * happens at its middle event, and then step the director by hand.
 */
#include "engine/editor/EditorScenes.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/editor/WidgetCallbackHandler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "support/PixelTest.h"
#include "support/TemporaryFolder.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// Stands in for a game class that a scene file names. It knows the single callback "skip"; for
// other names it returns an empty callback, which the loader reports as missing.
struct Stage final : Node, WidgetCallbackHandler {
    ClickCallback onLocateClickCallback(const std::string& name) override {
        return name == "skip" ? [this](Ref*) { ++skips; } : ClickCallback();
    }
    int skips = 0;
};

constexpr const char* kFilm = R"(<scene>
  <node name="set"><node name="actor"/></node>
  <animation name="walk">
    <track node="set/actor">
      <key time="0" pos="0, 0" opacity="0" ease="in"/>
      <key time="0.5" visible="false"/>
      <key time="1" pos="50%screen, 0"/>
    </track>
    <event time="0" name="a"/><event time="0.5" name="b"/><event time="1" name="c"/>
  </animation>
  <animation name="bow" duration="1"><event time="0.25" name="d"/></animation>
</scene>)";

class EditorScene : public PixelTest {
protected:
    EditorScene() {
        files().setResourceRoot(TINWALL_SOURCE_DIR "/data");
        files().addSearchPath(folder.getPath());
        setDiagnosticsHook([this](Missing, std::string_view name) { missing.emplace_back(name); });
    }
    // The hook captures this fixture, so it has to be taken off before the fixture is gone.
    ~EditorScene() override { setDiagnosticsHook({}); }

    // Each call overwrites the same scene.csb, so a later loadTimeline("scene.csb") refers to the
    // text written last.
    IntrusivePtr<Node> load(std::string_view xml) { return editorScenes().loadNode(folder.write("scene.csb", xml)); }

    // Leaves a readable trace in heard: a letter for an event, "/" for the end of "walk" and "."
    // for the end of the play. The trace is not emptied between plays; a test that needs a fresh
    // one clears it.
    void loadFilm() {
        root = show(load(kFilm));
        actor = root->getChildByName("set")->getChildByName("actor");
        timeline = editorScenes().loadTimeline("scene.csb");
        root->runAction(timeline);
        timeline->setEventCallback([this](const std::string& event) {
            heard += event;
            if (event == "b" && atMiddle)
                atMiddle();
        });
        timeline->setAnimationEndCallback("walk", [this] { heard += "/"; });
        timeline->setEndCallback([this] { heard += "."; });
    }

    TemporaryFolder folder;
    std::vector<std::string> missing;
    Node* root = nullptr;
    Node* actor = nullptr;
    IntrusivePtr<Timeline> timeline;
    std::function<void()> atMiddle;
    std::string heard;
};

TEST_F(EditorScene, MeasuresFollowTheParentAndTheScreen) {
    const auto scene = load(R"(<scene size="100%, 100%">
      <node name="panel" size="50%, 100% - 20"><node name="corner" pos="100% - 5, -50%screen + 1"/></node>
    </scene>)");
    const Node* corner = scene->getChildByName("panel")->getChildByName("corner");
    // The screen is 200x100, so the panel is 100 wide and the corner lies at 100 - 5 = 95 across
    // and -50 + 1 = -49 up. Widening the scene to 400 makes the panel 200 and moves x to 195, but
    // y follows the screen and stays.
    EXPECT_EQ(corner->getPosition(), Vec2(95, -49));
    scene->setContentSize({400, 100});
    editorScenes().layOut(*scene);
    EXPECT_EQ(corner->getPosition(), Vec2(195, -49));
}

TEST_F(EditorScene, BuildsTheGamesClassWithWorkingButtonsAndTranslatedText) {
    // The reader's name is the scene's class with "Reader" added, and it must be registered before
    // the load that needs it.
    editorScenes().registerReader("StageReader", [] { return make<Stage>(); });
    editorScenes().setTranslator([](const std::string& key) { return "<" + key + ">"; });
    const auto stage = dynamicCast<Stage>(load(R"(<scene class="Stage" name="stage">
      <node><button size="40, 20" pos="50, 50" onClick="skip"/><button onClick="dance"/></node>
      <label name="line" textKey="hello" font="fonts/display.ttf" outlineColor="#ff0000" outline="2" glitter="1"/>
    </scene>)"));
    ASSERT_TRUE(stage);
    show(stage);
    // The point lies in the 40x20 button around (50, 50). The button sits in an unnamed node below
    // the stage, so its callback must be found on the scene's root and not on its direct parent.
    events().dispatchTouch(TouchPhase::Began, {60, 55});
    events().dispatchTouch(TouchPhase::Ended, {60, 55});
    EXPECT_EQ(stage->skips, 1);

    const Label* line = stage->getChild<Label>("line");
    EXPECT_EQ(line->getString(), "<hello>");
    EXPECT_EQ(line->getEffects().outlineColor, kRed);
    EXPECT_EQ(line->getEffects().outlineWidth, 2);
    EXPECT_THAT(missing, testing::ElementsAre("dance", testing::EndsWith("glitter")));
}

TEST_F(EditorScene, DrawsSlicedSheetFramesClipsAndIncludedScenes) {
    Image picture(12, 12);
    // The left 4 of 12 columns are red. Stretched whole to 90 points, red would reach x = 30; with
    // a slice border of 5 it ends at 4, so x = 10 must be green.
    for (int i = 0; i < 144; ++i)
        picture.at(i % 12, i / 12) = i % 12 < 4 ? kRed : kGreen;
    picture.savePng(folder.getPath() + "/kit.png");
    folder.write("kit.plist", R"(<plist><dict><key>frames</key><dict><key>box.png</key><dict>
      <key>frame</key><string>{{0,0},{12,12}}</string><key>sourceSize</key><string>{12,12}</string>
      <key>offset</key><string>{0,0}</string></dict></dict>
      <key>metadata</key><dict><key>textureFileName</key><string>kit.png</string></dict></dict></plist>)");
    // The root's own pos gives way to the one on the include, which places the lamp at the corner
    // of the clip.
    folder.write("lamp.csb", R"(<scene pos="50%, 0"><rectangle name="bulb" size="60, 60"/>
      <animation name="blue"><track node="bulb"><key color="#0000ff"/></track></animation></scene>)");
    show(load(R"(<scene>
      <sheet name="kit" file="kit.plist"/>
      <sprite size="90, 40" slice="5, 5, 5, 5" image="kit::box.png" anchor="0, 0"/>
      <clip pos="150, 50" size="20, 20"><include file="lamp.csb" pos="0, 0" loop="blue"/></clip>
    </scene>)"));
    drawFrame();
    EXPECT_THAT(colorAt({2, 20}), IsColor(kRed));
    EXPECT_THAT(colorAt({10, 20}), IsColor(kGreen));
    EXPECT_THAT(colorAt({152, 60}), IsColor(kBlue));
    // The bulb is 60 points wide but its clip only 20, so this point stays empty while x = 152
    // shows the blue set by the looping animation.
    EXPECT_THAT(colorAt({175, 60}), IsColor(kNothing));
    EXPECT_THAT(missing, testing::IsEmpty());
}

TEST_F(EditorScene, MalformedFilesGiveNull) {
    for (const char* xml : {
             "<scene><node></scene>",
             "<layer/>",
             "<scene><spaceship/></scene>",
             R"(<scene class="Unknown"/>)",
             R"(<scene pos="1, left"/>)",
             R"(<scene color="red"/>)",
             R"(<scene onClick="skip"/>)",
             R"(<scene><skeleton file="absent.json"/></scene>)",
             R"(<scene><include file="scene.csb"/></scene>)",
             R"(<scene><animation><event time="-1"/></animation></scene>)",
             R"(<scene><animation><track><key ease="wobbly"/></track></animation></scene>)",
             R"(<scene><animation><track><key loop="default"/></track></animation></scene>)",
         }) {
        // Emptied for each text, so that a report left by an earlier one cannot satisfy the check
        // below. The text that includes scene.csb names its own file and must be refused instead
        // of loading itself without end.
        missing.clear();
        EXPECT_FALSE(load(xml)) << xml;
        EXPECT_THAT(missing, testing::Contains(testing::HasSubstr("scene.csb (malformed: "))) << xml;
    }
    // The file still holds the last malformed text, so the timeline is refused as the node was.
    EXPECT_FALSE(editorScenes().loadTimeline("scene.csb"));
    EXPECT_FALSE(editorScenes().loadNode("absent.csb"));
}

// A cut-scene whose figure cannot be read is skipped in the game; a test hears of the figure and of its scene.
TEST_F(EditorScene, ReportsASkeletonThatCannotBeRead) {
    const auto rig = [](std::string_view animatedBone) {
        // Doubled braces come out of fmt as single ones; the one plain pair takes the name of the
        // bone.
        return fmt::format(R"({{"bones": [{{"name": "root"}}], "slots": [{{"name": "face", "bone": "root"}}],
          "animations": {{"talk": {{"bones": {{"{}": {{"rotate": [{{"time": 0, "angle": 5}}]}}}}}}}}}})",
                           animatedBone);
    };
    const std::string scene = R"(<scene><skeleton name="speaker" file="speaker.json"
                                   atlas="animations/speakers/gunner.atlas"/></scene>)";
    folder.write("speaker.json", rig("root"));
    EXPECT_TRUE(load(scene));
    EXPECT_THAT(missing, testing::IsEmpty());

    // The slot is moved as if it were a bone.
    folder.write("speaker.json", rig("face"));
    EXPECT_FALSE(load(scene));
    EXPECT_THAT(missing, testing::ElementsAre(testing::HasSubstr("speaker.json (malformed: "),
                                              testing::HasSubstr("scene.csb (malformed: cannot make <skeleton")));
}

TEST_F(EditorScene, ATimelineMissesNoEventOrEndAtAnyFrameLength) {
    loadFilm();
    // The lengths are far below the gaps between events, uneven to them, and longer than the whole
    // run. In 3.05 s the loop plays "walk", "bow" and "walk" again, and stops short of the second
    // "d" at 3.25 s.
    for (const float dt : {0.01f, 0.17f, 3.1f}) {
        heard.clear();
        timeline->playFromStart(true);
        for (float time = 0; time < 3.05f; time += dt)
            director().step(dt);
        EXPECT_EQ(heard, "abc/d.abc/") << "at " << dt;
    }
}

TEST_F(EditorScene, AnEventMayPauseTheTimelineAtItsOwnMoment) {
    loadFilm();
    atMiddle = [this] { timeline->pause(); };
    timeline->play("walk", false);
    EXPECT_EQ(actor->getOpacity(), 0);
    // The frame crosses the event at 0.5 s, and the pause must hold the actor there instead of at
    // 0.9 s. The second step then changes nothing.
    director().step(0.9f);
    director().step(0.9f);
    EXPECT_EQ(actor->getPosition(), Vec2(25, 0));
    EXPECT_FALSE(actor->isVisible());
    EXPECT_FALSE(timeline->isPlaying());

    timeline->resume();
    director().step(5);
    // The play has ended by now, so resuming again must not repeat its end callbacks.
    timeline->resume();
    director().step(5);
    EXPECT_EQ(actor->getPosition(), Vec2(100, 0));
    EXPECT_EQ(heard, "abc/.");
}

TEST_F(EditorScene, AnEventMayPlaySomethingElseOrRemoveTheScene) {
    loadFilm();
    atMiddle = [this] { timeline->play("bow", false); };
    timeline->play("walk", true);
    // The event at 0.5 s replaces "walk" in the middle of a frame, so "c" and "/" must not be
    // heard although the frame reaches past them.
    director().step(2);
    director().step(2);
    EXPECT_EQ(heard, "abd.");

    atMiddle = [this] { root->removeFromParent(); };
    timeline->play("walk", true);
    director().step(2);
    director().step(2);
    EXPECT_EQ(heard, "abd.ab");
}

TEST_F(EditorScene, AStillSceneEndsAtOnce) {
    root = show(load("<scene/>"));
    timeline = editorScenes().loadTimeline("scene.csb");
    timeline->setAnimationEndCallback("default", [this] { heard += "/"; });
    // Even when looped, an animation without length must report its end once in a frame and not
    // spin. Here the play also starts before a node runs the timeline.
    timeline->playFromStart(true);
    root->runAction(timeline);
    director().step();
    EXPECT_EQ(heard, "/");
}

} // namespace
