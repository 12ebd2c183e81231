/*
 * Checks that actions written as text are parsed, cached and run as intended. Most tests load an
 * action from its text, run it on a node, let time pass and compare the node's state; others look
 * at the action itself, at frame lists or at the reports a broken text leaves. Typing and routes
 * are built directly, without a text.
 */
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "support/XmlTest.h"
#include "zb/actions/FrameAnimations.h"
#include "zb/actions/NodeActions.h"
#include "zb/actions/TextActions.h"
#include "zb/nodes/LayerExt.h"
#include "zb/ui/Text.h"
#include "zb/xml/XmlLoader.h"

#include <set>

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;
using xmlLoader::load_action;
using ActionParserTest = XmlTest;

// In the Repeat case each round moves by 5,5 and jumps by 1,0, so three rounds end at 18,15 after
// 1.8 of the 2 seconds. A missing second coordinate counts as 0, and the Bezier case ends halfway,
// at 4,4.
TEST_F(ActionParserTest, TextsMoveNodesAsWritten) {
    xmlLoader::macros::set("step", "MoveBy[0.5,5x5]");
    const std::pair<const char*, Vec2> cases[] = {
        {"MoveTo[1,100x200]", {100, 200}},
        {" Move To[1,\n\t100, 200] and the rest", {100, 200}},
        {"MoveBy[1,7]", {7, 0}},
        {"Repeat[Sequence[##step##,Show[],JumpBy[0.1,1,0,9,2]],3]", {18, 15}},
        {"Spawn[BackOut[MoveBy[1,4,0]],EaseIn[MoveBy[1,0,4],2]]", {4, 4}},
        {"Bezier[MoveBy[1,8,8],0,0,0,0.5]", {4, 4}},
        {"RepeatForever[MoveBy[1,1,0]]", {2, 0}},
    };
    for (const auto& [text, expected] : cases) {
        Node* node = show("<n type='node'/>");
        node->runAction(load_action(text));
        pass(2);
        EXPECT_NEAR(node->getPosition().distance(expected), 0, 0.05) << text;
    }
    xmlLoader::macros::set("step", "DelayTime[3]");
    // A text may consist of a macro alone and takes the value set last.
    EXPECT_TRUE(dynamicCast<DelayTime>(load_action("##step##")));
}

TEST_F(ActionParserTest, BrokenTextsGiveNothingAndAreReportedEveryTime) {
    EXPECT_FALSE(load_action(""));
    // "RemoveSelf" comes twice so that a failure remembered from the first time would show by its
    // missing report. The empty text before the loop leaves no report, or the first round would
    // count two.
    for (const char* text : {"RemoveSelf", "fadeIn[1]", "Sequence[Nope[]]", "SineIn[RepeatForever[Show[]]]",
                             "Animate[1,[frames:absent.png]]", "RemoveSelf"}) {
        EXPECT_FALSE(load_action(text)) << text;
        EXPECT_EQ(takeReports().size(), 1u) << text;
    }
}

TEST_F(ActionParserTest, CachedTextsStillDrawTheirRandomNumbersAnew) {
    std::set<float> durations;
    for (int i = 0; i < 5; ++i) {
        durations.insert(dynamicCast<FiniteAction>(load_action("Sequence[SineIn[DelayTime[1..2]]]"))->getDuration());
    }
    // A cached number would give the same duration again and shrink the set.
    EXPECT_EQ(durations.size(), 5u);
    // Each load must give an object of its own, since an action carries the progress of its run.
    EXPECT_NE(load_action("Show[]"), load_action("Show[]"));
}

TEST_F(ActionParserTest, FrameLists) {
    EXPECT_THAT(parseFrameNames("[folder:fx::,frames:a.png,b.png]"), ElementsAre("fx::a.png", "fx::b.png"));
    // A range may run up or down, here 9:10 and 3:2, and indexes are padded to two digits before
    // the extension.
    EXPECT_THAT(parseFrameNames("indexes:c.v.png,9:10,3:2,1"),
                ElementsAre("c.v09.png", "c.v10.png", "c.v03.png", "c.v02.png", "c.v01.png"));

    const auto addFrame = [](const char* name) {
        spriteFrames().add(name, make<SpriteFrame>(textures().load("images/square.png")));
    };
    const auto animation = [] {
        const auto action = dynamicCast<Animate>(load_action("Animate[1,[folder:fx::,indexes:a.png,9:10]]"));
        return IntrusivePtr<Animation>(action->getAnimation());
    };
    addFrame("fx::a09.png");
    // The missing frame is reported and left out, and the animation goes on with the one that
    // exists.
    EXPECT_EQ(animation()->getFrames().size(), 1u);
    EXPECT_THAT(takeReports(), ElementsAre("sprite frame: fx::a10.png"));
    // A sheet that is loaded later must not find the short list in the cache.
    addFrame("fx::a10.png");
    // Two frames now share the 1 second. The range from 10 down to 9 below puts a09 second, where
    // the rising list has it first.
    EXPECT_EQ(animation()->getSecondsPerFrame(), 0.5f);
    EXPECT_EQ(createAnimation("fx::a", 10, 9, ".png", 1)->getFrames().at(1), animation()->getFrames().at(0));
}

TEST_F(ActionParserTest, LabelCountsAndCountsBack) {
    auto* label = show<Text>("<n type='label' text='+40'/>");
    const auto count = load_action("Text[2,100,+,%]");
    label->runAction(count);
    // The count goes from 40 to 100 in 2 seconds: at 1.05 it stands at 40 + 60 x 0.525 = 71.5,
    // shown as 71.
    pass(1.05f);
    EXPECT_EQ(label->getString(), "+71%");
    pass(1);
    EXPECT_EQ(label->getString(), "+100%");
    // The way back starts from the number the label had, but keeps the percent sign that the
    // action added.
    label->runAction(count->reverse());
    pass(2.1f);
    EXPECT_EQ(label->getString(), "+40%");
}

// Each character takes the same time, however many bytes it has: "é" two and "€" three.
TEST_F(ActionParserTest, TypingShowsWholeCharactersAtAnEvenPace) {
    auto* label = show<Text>("<n type='label' text='Old'/>");
    label->runAction(TypeAction::create("aé€", 0.1f));
    // Running the action clears the old text at once, so the first entry is empty. At 0.1 seconds
    // a character, a change is due each 6 frames; one frame of rounding is allowed for the first
    // two.
    std::vector<std::string> seen{label->getString()};
    std::vector<int> changedAt;
    for (int frame = 1; frame <= 60; ++frame) {
        pass(1 / 60.f);
        if (label->getString() != seen.back()) {
            seen.push_back(label->getString());
            changedAt.push_back(frame);
        }
    }
    EXPECT_THAT(seen, ElementsAre("", "a", "aé", "aé€"));
    EXPECT_THAT(changedAt, ElementsAre(AllOf(Ge(6), Le(7)), AllOf(Ge(12), Le(13)), 18));

    label->runAction(TypeAction::create("At once", 0.f));
    pass(1 / 60.f);
    EXPECT_EQ(label->getString(), "At once");
    // Stopping the typing early must leave the whole text, not the part typed so far.
    label->stopAction(label->runAction(TypeAction::create("Skipped", 9.f)));
    EXPECT_EQ(label->getString(), "Skipped");
}

// The layer takes dispatchbackbutton, while visible is refused with a report and changes nothing.
// The remaining actions do not fit a layer and must pass without a report or a crash.
TEST_F(ActionParserTest, SetPropertyReachesOnlyTheNameHook) {
    Node* layer = show(R"(<n type="layerext" animation="Sequence[SetProperty[dispatchbackbutton,yes],
        SetProperty[visible,no],Text[0,1],GameCamera[0,2,1x1],SpineAnimate[a,b]]"/>)");
    pass(0.1f);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_THAT(takeReports(), ElementsAre("property: visible"));
}

// One point makes no route. The other has legs of 5 and 10, so 15 at speed 5 takes 3 seconds.
TEST_F(ActionParserTest, RouteTakesItsLengthOverTheSpeed) {
    EXPECT_FALSE(createRouteAction({{1, 1}}, 5));
    EXPECT_FLOAT_EQ(createRouteAction({{0, 0}, {3, 4}, {3, 14}}, 5)->getDuration(), 3);
}
