/*
 * Tests skeletal figures from file to screen. The fixture paints a small page, writes an atlas and
 * a rig beside it, and shows one figure whose events and completions are gathered in a string.
 * Tests play clips on tracks, advance them with update, and then check where the hand bone lies,
 * what was heard or which colours were drawn. The later tests measure solid areas and feed in
 * damaged files.
 */
#include "engine/base/Diagnostics.h"
#include "engine/skeletal/SkeletonNode.h"
#include "support/PixelTest.h"
#include "support/TemporaryFolder.h"

using namespace engine;

namespace {

// The page's left half is red and its right half green, but for a blue top row.
constexpr const char* kAtlas = R"(
page.png
size: 8,4
repeat: none
red
  xy: 1, 2
  size: 2, 1
green
  xy: 5, 2
  size: 2, 1
  orig: 4, 1
  offset: 2, 0
turned
  rotate: true
  xy: 0, 0
  size: 4, 2
)";

// The bones form a chain along x, so in the setup pose the hand lies at 10 + 20 = 30. Clips are
// told by where they move it: "raise" turns the arm, "grow" stretches it and "reach" shifts the
// hand.
constexpr const char* kRig = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10}, {"name": "hand", "parent": "arm", "x": 20}],
  "slots": [{"name": "body", "bone": "root", "attachment": "red"}, {"name": "tool", "bone": "root"}],
  "skins": {
    "default": {"body": {"red": {"width": 80, "height": 40}},
                "tool": {"green": {"width": 80, "height": 20}, "turned": {"width": 80, "height": 40}}},
    "moss": {"body": {"red": {"path": "green", "width": 80, "height": 40}}}},
  "animations": {
    "raise": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
              "events": [{"time": 0, "name": "begin"}, {"time": 0.5, "name": "half"}]},
    "reach": {"bones": {"hand": {"translate": [{"time": 0, "x": 10, "curve": "stepped"}, {"time": 2, "x": 50}]}}},
    "grow": {"bones": {"arm": {"scale": [{"time": 0}, {"time": 1, "x": 3}]}}},
    "stow": {"slots": {"tool": {"attachment": [{"time": 0.5, "name": null}]}}},
    "dim": {"slots": {"body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"}]}},
            "drawOrder": [{"time": 0, "offsets": [{"slot": "body", "offset": 1}]}]}}
})";

class Skeleton : public PixelTest {
protected:
    // The page has to be on disk before the atlas that names it is loaded, and the atlas before
    // the rig that takes its pictures from it.
    Skeleton() {
        Image page(8, 4);
        for (int i = 0; i < 32; ++i)
            page.at(i % 8, i / 8) = i < 8 ? kBlue : i % 8 < 4 ? kRed : kGreen;
        page.savePng(folder.getPath() + "/page.png");
        atlas = SkeletonAtlas::load(folder.write("figure.atlas", kAtlas));
        figure = show(SkeletonNode::create(Rig::load(folder.write("figure.json", kRig), atlas)), {100, 50});
        figure->setEventListener([this](int, const std::string& name) { heard += name + " "; });
        figure->setCompletionListener([this](int, const std::string& name) { heard += "/" + name + " "; });
    }

    // The position is in the figure's own space, so its place at (100, 50) does not count, but a
    // flip does.
    void expectHandAt(Vec2 expected) const {
        const Vec2 hand = figure->getBoneTransform("hand")->apply(Vec2());
        EXPECT_LT(hand.distance(expected), 0.01) << "the hand is at " << hand.x << ", " << hand.y;
    }

    TemporaryFolder folder;
    IntrusivePtr<SkeletonAtlas> atlas;
    // Held by the scene it is shown in, not by this pointer.
    SkeletonNode* figure = nullptr;
    std::string heard;
};

TEST_F(Skeleton, TracksLayerTheirClipsOverTheSetupPose) {
    figure->play(0, "raise", false);
    // The clip lasts one second and does not loop, so it holds its last pose: the arm at 90
    // degrees puts the hand at (10, 20).
    figure->update(5);
    expectHandAt({10, 20});
    figure->play(1, "reach", true);
    figure->update(1);
    // The first key of "reach" is stepped, so its x of 10 holds until 2 seconds. The hand is 20 +
    // 10 = 30 along the arm that the lower track has raised.
    expectHandAt({10, 30});
    figure->setTrackWeight(1, 0.5f);
    figure->setFlippedX(true);
    figure->update(0);
    // Half the weight adds 5 instead of 10, and the flip mirrors x. An update of 0 applies both
    // without moving time.
    expectHandAt({-10, 25});

    // Clearing the tracks leaves the last pose standing; only resetting the bones brings back the
    // setup pose, here mirrored to -30.
    figure->clearTracks();
    figure->update(1);
    expectHandAt({-10, 25});
    figure->resetBones();
    expectHandAt({-30, 0});
}

TEST_F(Skeleton, ANewClipFadesInAndLeavesNothingOfTheOld) {
    figure->play(0, "grow", false);
    figure->update(1);
    expectHandAt({70, 0});
    figure->setFadeTime("grow", "reach", 0.5f);
    figure->play(0, "reach", false);
    figure->update(0.25f);
    // Halfway through the fade, the arm's scale is between 3 and 1, so 2, and the hand's shift is
    // half of 10, so it lies 20 + 5 = 25 along the arm.
    expectHandAt({10 + 2 * 25, 0});
    figure->update(0.25f);
    expectHandAt({40, 0});
}

TEST_F(Skeleton, EventsAndQueuedClipsKeepTheirOrderAtAnyFrameLength) {
    // "raise" starts over at 1 and 2 seconds and gives way at 2.25, before its third "half".
    // "grow" then ends at 3.25 and "stow" at 3.75. The same story must come from 400 short updates
    // or a single one of 4 seconds.
    for (const float dt : {0.01f, 0.17f, 0.5f, 4.f}) {
        heard.clear();
        figure->play(0, "raise", true);
        figure->enqueue(0, "grow", false, 2.25f);
        figure->enqueue(0, "stow", false);
        for (float time = 0; time < 4; time += dt)
            figure->update(dt);
        EXPECT_EQ(heard, "begin half /raise begin half /raise begin /grow /stow ") << "at " << dt;
    }
}

TEST_F(Skeleton, AListenerMaySwapTheRigOrRemoveTheNode) {
    figure->setEventListener([this](int, const std::string& name) {
        heard += name + " ";
        figure->setRig(nullptr);
        // This ends the scene's hold on the node in the middle of its update, so the test does not
        // use the figure after that update. "half" must still be heard although the rig went at
        // "begin".
        figure->removeFromParent();
    });
    figure->play(0, "raise", false);
    figure->update(0.6f);
    EXPECT_EQ(heard, "begin half ");
}

TEST_F(Skeleton, AChosenAttachmentOutlastsClipsUntilTheSlotsAreReset) {
    std::vector<std::string> missing;
    // The hook captures a local list, so the previous hook is put back before the list dies.
    const auto previous = setDiagnosticsHook([&](Missing, std::string_view name) { missing.emplace_back(name); });
    figure->setAttachment("tool", "green");
    EXPECT_FALSE(figure->setAttachment("tool", "saw"));
    EXPECT_FALSE(figure->play(0, "dance", true));
    setDiagnosticsHook(previous);
    EXPECT_THAT(missing, testing::ElementsAre("attachment tool:saw", "dance"));

    figure->play(0, "stow", false);
    figure->update(1);
    EXPECT_EQ(figure->getAttachment("tool"), "");
    figure->play(0, "raise", false);
    // The null key in "stow" hid the tool only while that clip held the slot. Playing another clip
    // brings the chosen picture back at once, with no update needed.
    EXPECT_EQ(figure->getAttachment("tool"), "green");
    figure->resetSlots();
    figure->update(0.1f);
    EXPECT_EQ(figure->getAttachment("tool"), "");
}

TEST_F(Skeleton, DrawsTrimmedAndTurnedRegionsSkinsColoursAndOrder) {
    // Nearest sampling keeps neighbouring colours of the tiny page from blending at region edges.
    atlas->getPages()[0].texture->setSampling({Sampling::Filter::Nearest, Sampling::Filter::Nearest});
    figure->setAttachment("tool", "green");
    drawFrame();
    // The tool is drawn over x 60 to 140, but only the right half of its picture was kept when
    // trimmed. The body shows through on the left, and also above y = 60, where the tool ends.
    EXPECT_THAT(colorAt({80, 50}), IsColor(kRed));
    EXPECT_THAT(colorAt({120, 50}), IsColor(kGreen));
    EXPECT_THAT(colorAt({120, 65}), IsColor(kRed));

    figure->play(0, "dim", false);
    figure->update(0.25f);
    drawFrame();
    // The draw order key puts the body over the tool. At 0.25 its opacity is 0.75, so red gives
    // 191 and the green behind it 64.
    EXPECT_THAT(colorAt({120, 50}), IsColor({191, 64, 0, 255}));

    // Stored counter-clockwise, a picture has its right edge along the top.
    figure->play(0, "raise", false);
    figure->setAttachment("tool", "turned");
    drawFrame();
    // The picture is four pixels long over 80 points, so its last pixel, the blue one, starts at x
    // = 120.
    EXPECT_THAT(colorAt({122, 50}), IsColor(kBlue));
    EXPECT_THAT(colorAt({118, 50}), IsColor(kRed));

    figure->setAttachment("tool", "");
    figure->setSkin("moss");
    figure->setDebugSlots(true);
    figure->setDebugBones(true);
    drawFrame();
    EXPECT_THAT(colorAt({120, 60}), IsColor(kGreen));
    EXPECT_THAT(colorAt({80, 60}), IsColor(kNothing));
    // The skin's picture is clear on its left half, so any colour here comes from the debug
    // drawing.
    EXPECT_THAT(colorAt({98.5f, 50}), testing::Not(IsColor(kNothing)));
}

// Measured by what is solid of it, a figure leaves out the soft shadow and clear margin of each of its pictures.
TEST_F(Skeleton, ItsSolidBoxLeavesOutShadowAndMargin) {
    // The top left quarter of the page is the figure, the bottom half its shadow.
    Image page(8, 8);
    for (int i = 0; i < 64; ++i)
        page.at(i % 8, i / 8) = i % 8 < 4 && i / 8 < 4 ? kRed : i / 8 >= 4 ? Color4B{0, 0, 0, 90} : Color4B{0, 0, 0, 0};
    page.savePng(folder.getPath() + "/shadowed.png");
    const auto shadowed = SkeletonAtlas::load(folder.write("shadowed.atlas", R"(
shadowed.png
size: 8,8
repeat: none
padded
  xy: 0, 0
  size: 8, 8
)"));
    const auto rig = Rig::load(folder.write("shadowed.json", R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "padded"}],
  "skins": {"default": {"body": {"padded": {"width": 80, "height": 80}}}}
})"),
                               shadowed);
    const auto node = SkeletonNode::create(rig);
    EXPECT_EQ(node->getPictureBox(), Rect(-40, -40, 80, 80));
    // One pixel covers 10 points. The solid quarter spans x -40 to 0 and y 0 to 40, and the
    // shadow's alpha of 90 does not count as solid.
    EXPECT_EQ(node->getSolidPictureBox(), Rect(-40, 0, 40, 40));
    // A page that is solid throughout counts whole.
    EXPECT_EQ(figure->getSolidPictureBox(), figure->getPictureBox());
}

TEST_F(Skeleton, MalformedFilesGiveNull) {
    // Each pair swaps the first match in the good rig for one fault. The text to find must match
    // the rig exactly, since replacing at a failed search throws. With two slots, moving the first
    // by 2 runs past the end.
    const std::pair<std::string, std::string> damage[] = {
        {R"("parent": "root")", R"("parent": "hand")"},
        {R"("bone": "root")", R"("bone": 7)"},
        {R"("path": "green")", R"("path": "pink")"},
        {R"("offset": 1)", R"("offset": 2)"},
        {R"("offset": 1)", R"("offset": -1e30)"},
        {R"("ffffff00")", R"("clear")"},
        {R"("stepped")", "[1, 2]"},
        {R"({"tool": {"attachment")", R"({"tail": {"attachment")"},
        {R"([{"name": "root"},)", "[3,"},
        {"}}\n}", ""},
    };
    std::vector<std::string> missing;
    const auto previous = setDiagnosticsHook([&](Missing, std::string_view name) { missing.emplace_back(name); });
    for (const auto& [from, to] : damage) {
        std::string json = kRig;
        json.replace(json.find(from), from.size(), to);
        missing.clear();
        EXPECT_FALSE(Rig::load(folder.write("bad.json", json), atlas)) << to;
        EXPECT_THAT(missing, testing::ElementsAre(testing::HasSubstr("bad.json (malformed: "))) << to;
    }
    for (const char* text : {"", "absent.png\n", "page.png\nred\n  xy: 1\n", "page.png\nred\n  xy: 1, 1\n"}) {
        missing.clear();
        EXPECT_FALSE(SkeletonAtlas::load(folder.write("bad.atlas", text))) << text;
        // An absent page may be reported under its own name too, so this asks only that the atlas
        // is among the reports.
        EXPECT_THAT(missing, testing::Contains(testing::HasSubstr("bad.atlas (malformed: "))) << text;
    }
    // The hook refers to the local list and must go before it does.
    setDiagnosticsHook(previous);
}

} // namespace
