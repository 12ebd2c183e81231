/*
 * Runs actions on a node in a live scene and moves time by stepping the director by hand, so
 * positions and callback order can be worked out exactly. The fixture owns the scene, the node and
 * a string to which callbacks add one letter each, which turns order and count into plain text to
 * compare. Actions are often cloned before they run, so that one prototype can serve several runs.
 * The easing curves are tested last, without a scene.
 */
#include "engine/actions/Actions.h"

#include "engine/render/ProgressTimer.h"
#include "engine/scene/Director.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class Actions : public testing::Test {
protected:
    Actions() {
        director().runScene(scene);
        director().step(0);
        scene->addChild(node);
    }
    // The body runs before the members are released, so the director lets go of the scene while
    // the fixture still holds it.
    ~Actions() override { director().shutDown(); }

    static void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            director().step(dt);
    }
    IntrusivePtr<CallFunc> note(char mark) {
        // The callback holds a plain pointer to the fixture, and clones of the action write to the
        // same string.
        return make<CallFunc>([this, mark] { notes += mark; });
    }
    static IntrusivePtr<DelayTime> wait(float seconds) { return make<DelayTime>(seconds); }

    IntrusivePtr<Scene> scene = Scene::create();
    IntrusivePtr<Node> node = Node::create();
    std::string notes;
};

TEST_F(Actions, ChangeTheirPropertyFromWhereItStands) {
    using Read = float (*)(const Node&);
    const Read x = [](const Node& n) { return n.getPositionX(); };
    const Read y = [](const Node& n) { return n.getPositionY(); };
    const Read scaleY = [](const Node& n) { return n.getScaleY(); };
    const Read skewY = [](const Node& n) { return n.getSkew().y; };
    const Read rotation = [](const Node& n) { return n.getRotation(); };
    const Read opacity = [](const Node& n) -> float { return n.getOpacity(); };
    const Read green = [](const Node& n) -> float { return n.getColor().g; };
    // The expected values follow from the state set before each case: position 10, scale 2, skew
    // 10, rotation 350, opacity and color 100. ScaleBy multiplies, so 2 goes to 8 by way of 5.
    // BezierTo weighs its points 1, 3, 3, 1 over 8 at half time: (10 + 270 + 270 + 10) / 8 = 70.
    // EaseIn with rate 3 has covered 0.5 cubed, an eighth of 80, so x is 20. The last curve
    // returns to its start, so its move ends at 10.
    const struct {
        const char* name;
        IntrusivePtr<Action> action;
        Read read;
        float halfway, end;
    } cases[] = {
        {"MoveTo", make<MoveTo>(1.f, Vec2{30, 0}), x, 20, 30},
        {"MoveBy", make<MoveBy>(1.f, Vec2{30, 0}), x, 25, 40},
        {"JumpTo", make<JumpTo>(1.f, Vec2{0, 30}, 50.f, 1), y, 70, 30},
        {"JumpBy", make<JumpBy>(1.f, Vec2{0, 30}, 50.f, 2), y, 25, 40},
        {"BezierTo", make<BezierTo>(1.f, Vec2{0, 90}, Vec2{0, 90}, Vec2{0, 10}), y, 70, 10},
        {"ScaleTo", make<ScaleTo>(1.f, 1.f, 4.f), scaleY, 3, 4},
        {"ScaleBy", make<ScaleBy>(1.f, 1.f, 4.f), scaleY, 5, 8},
        {"SkewTo", make<SkewTo>(1.f, 0.f, 20.f), skewY, 15, 20},
        {"SkewBy", make<SkewBy>(1.f, 0.f, 20.f), skewY, 20, 30},
        {"RotateTo, the short way", make<RotateTo>(1.f, 30.f), rotation, 10, 30},
        {"RotateBy", make<RotateBy>(1.f, 720.f), rotation, 710, 1070},
        {"FadeIn", make<FadeIn>(1.f), opacity, 178, 255},
        {"FadeOut", make<FadeOut>(1.f), opacity, 50, 0},
        {"an overshoot does not wrap", make<EaseBackOut>(make<FadeIn>(1.f)), opacity, 255, 255},
        {"TintTo", make<TintTo>(1.f, Color3B{0, 200, 0}), green, 150, 200},
        {"TintBy", make<TintBy>(1.f, 0, -150, 0), green, 25, 0},
        {"EaseIn", make<EaseIn>(make<MoveBy>(1.f, Vec2{80, 0}), 3.f), x, 20, 90},
        {"EaseOut", make<EaseOut>(make<MoveBy>(1.f, Vec2{80, 0}), 2.f), x, 70, 90},
        {"EaseBezier", make<EaseBezier>(make<MoveBy>(1.f, Vec2{80, 0}), 0.f, 1.f, 1.f, 0.f), x, 70, 10},
    };
    // Every property is reset for each case, as the node is shared and the actions start from its
    // current values.
    for (const auto& [name, action, read, halfway, end] : cases) {
        node->setPosition(10, 10);
        node->setScale(2);
        node->setSkew({10, 10});
        node->setRotation(350);
        node->setOpacity(100);
        node->setColor({100, 100, 100});
        node->runAction(action->clone());
        step(0.5f);
        EXPECT_FLOAT_EQ(read(*node), halfway) << name;
        step(0.5f);
        // Compared exactly, unlike the halfway value: an action must land on its end without a
        // rounding error, and be gone from the node after that step.
        EXPECT_EQ(read(*node), end) << name;
        EXPECT_EQ(node->getRunningActionCount(), 0u) << name;
    }
}

TEST_F(Actions, OverlappingMovesAddUp) {
    node->runAction(make<MoveTo>(1.f, Vec2{100, 0}));
    step(0.5f);
    // The second move starts at x 50 while the first still runs. Each must add its own change to
    // the position; if either wrote absolute positions, the other's part would be lost.
    node->runAction(make<MoveBy>(1.f, Vec2{0, 40}));
    step(0.25f, 4);
    EXPECT_EQ(node->getPosition(), Vec2(100, 40));
}

TEST_F(Actions, EveryInstantRunsOnceAndInOrderAtAnyFrameLength) {
    // The parts take 0.05, 0.12, 0.1, 0.4 and 0.2 seconds, 0.87 in all. The bounce and back curves
    // run backwards or past their ends on the way, which must neither repeat nor drop a letter.
    const auto prototype =
        sequence(note('a'), wait(0.05f), note('b'), note('c'), make<Repeat>(sequence(wait(0.04f), note('r')), 3),
                 spawn(note('s'), sequence(wait(0.1f), note('t'))), make<Repeat>(note('i'), 2),
                 make<EaseBounceOut>(sequence(wait(0.3f), note('u'), wait(0.1f), note('v'))),
                 make<EaseBackInOut>(sequence(note('w'), wait(0.2f), note('x'))), note('z'));
    for (const float dt : {0.001f, 1 / 60.f, 0.05f, 0.17f, 5.f}) {
        notes.clear();
        node->runAction(prototype->clone());
        // Running an action fires nothing by itself; even a leading instant waits for the next
        // step.
        EXPECT_EQ(notes, "");
        // The frame count always covers more than the 0.87 seconds: 0.17 gives 6 frames or 1.02
        // seconds, and 5 gives a single frame that must play everything.
        step(dt, static_cast<int>(1 / dt) + 1);
        EXPECT_EQ(notes, "abcrrrstiiuvwxz") << "at " << dt;
    }
}

TEST_F(Actions, TimeCarriesOverFromPartToPartAndLapToLap) {
    const auto stride = [] { return make<MoveBy>(0.05f, Vec2{5, 0}); };
    node->runAction(make<RepeatForever>(sequence(stride(), note('.'), stride())));
    // Seven frames make 1.19 seconds. At 5 units per 0.05 seconds that is 119, and with a note in
    // the middle of each 0.1 second lap, at 0.05, 0.15 and so on to 1.15, there are 12. Time
    // dropped at a seam would lower both.
    step(0.17f, 7);
    EXPECT_NEAR(node->getPositionX(), 119, 0.01);
    EXPECT_EQ(notes.size(), 12u);
}

TEST_F(Actions, ATimelessLoopRunsOnceAFrame) {
    // A lap takes no time, so a loop that tried to use up the frame would never return.
    node->runAction(make<RepeatForever>(sequence(note('a'))));
    step(1, 3);
    EXPECT_EQ(notes, "aaa");
}

TEST_F(Actions, ACallbackThatStopsTheActionOrRemovesTheNodeCallsOffTheRest) {
    const std::function<void(Node*)> interruptions[] = {&Node::stopAllActions,
                                                        [](Node* target) { target->removeFromParent(); }};
    for (const auto& interrupt : interruptions) {
        // The step is much longer than the wait, so the interruption and the notes after it fall
        // into the same frame. One mark follows inside the body and, in the first wrapper, another
        // outside it; neither may appear.
        const auto body = sequence(wait(0.01f), note('a'), make<CallWithTarget>(interrupt), note('!'));
        const IntrusivePtr<Action> wrappers[] = {sequence(body, note('!')), spawn(body, make<MoveBy>(1.f, Vec2{1, 1})),
                                                 make<Repeat>(body, 5), make<RepeatForever>(body),
                                                 make<EaseSineIn>(body)};
        for (const auto& wrapper : wrappers) {
            notes.clear();
            auto victim = Node::create();
            victim->runAction(wrapper->clone());
            // The pointer is moved so that the test gives up its own reference, and the callback
            // may then remove the node in the middle of its action.
            scene->addChild(std::move(victim));
            step(0.17f, 2);
            EXPECT_EQ(notes, "a");
        }
    }
}

TEST_F(Actions, ACallbackMayRestartItsOwnSequence) {
    Action* self = nullptr;
    // The lambda refers to self, which is filled in only when the sequence is run; that is early
    // enough, since callbacks wait for a step. The check on the notes limits it to one restart, as
    // they read "aa" the second time.
    const auto restartOnce = make<CallFunc>([&] {
        if (notes == "a") {
            node->stopAllActions();
            node->runAction(self);
        }
    });
    self = node->runAction(sequence(note('a'), restartOnce, note('b')));
    step(0.17f);
    // The restarted sequence is not advanced in the frame that restarted it, and the rest of the
    // old run is dropped.
    EXPECT_EQ(notes, "a");
    step(0.17f, 2);
    EXPECT_EQ(notes, "aab");
}

TEST_F(Actions, ACloneOfARunningActionStartsAfreshAndSharesNothing) {
    Action* original = node->runAction(sequence(make<MoveBy>(1.f, Vec2{10, 0}), make<MoveBy>(1.f, Vec2{0, 10})), 7);
    // At 1.5 seconds the original is halfway through its second move. The clone takes the tag but
    // not the progress: half a second later it stands at x 5, in its first move, while the
    // original finishes.
    step(1.5f);
    const auto other = Node::create();
    scene->addChild(other);
    EXPECT_EQ(other->runAction(original->clone())->getTag(), 7);
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(other->getPosition(), Vec2(5, 0));
}

TEST_F(Actions, AnActionRunAgainLeavesTheNodeItWasRunningOn) {
    Action* move = node->runAction(make<MoveBy>(1.f, Vec2{10, 0}));
    step(0.5f);
    // The first half second gave 5 and the restart begins from there, so a quarter second more
    // gives 7.5. Were the action listed twice, it would be stepped twice and reach further.
    node->runAction(move);
    step(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(7.5f, 0)) << "started over, and stepped once a frame";
    EXPECT_EQ(node->getRunningActionCount(), 1u);

    const auto other = Node::create();
    scene->addChild(other);
    // An action has one target at a time, so running it here must take it off the first node,
    // which then stays where it is.
    other->runAction(move);
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(7.5f, 0));
    EXPECT_EQ(node->getRunningActionCount(), 0u);
    EXPECT_EQ(other->getPosition(), Vec2(5, 0));
}

TEST_F(Actions, OneStoppedByWhoeverHoldsItLeavesItsNode) {
    const IntrusivePtr<Action> held = make<RepeatForever>(sequence(wait(1), note('a')));
    node->runAction(held);
    step(0.5f);
    // Stopped through the action and not through the node, which must still drop it; the note due
    // at one second never comes.
    held->stop();
    step(1);
    EXPECT_EQ(notes, "");
    EXPECT_EQ(node->getRunningActionCount(), 0u);
}

// A screen may keep an action that outlives the node it ran on, and stop it or run it again later.
TEST_F(Actions, OneHeldPastItsNodesDeathIsStoppedAndCanRunAgain) {
    // The blink switches visibility, so a restart must not carry over a hidden state from the dead
    // node.
    const IntrusivePtr<Action> held = sequence(make<Blink>(1.f, 4), make<MoveBy>(1.f, Vec2{10, 0}));
    {
        const auto victim = Node::create();
        scene->addChild(victim);
        victim->runAction(held);
        step(0.1f);
        victim->removeFromParent(false);
    }
    // The target is cleared when the node dies, so the later stop has no dangling pointer to
    // follow.
    EXPECT_EQ(held->getTarget(), nullptr);
    held->stop();
    node->runAction(held);
    // The new run starts from zero: one second of blinking, then half of the move, which makes x
    // 5.
    step(1.5f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 0));
}

TEST_F(Actions, AReverseRetracesTheWay) {
    const auto there = sequence(spawn(make<EaseBackIn>(make<MoveBy>(1.f, Vec2{80, 0})), make<RotateBy>(0.5f, 90.f)),
                                make<Repeat>(make<ScaleBy>(0.25f, 2.f), 2), make<Hide>());
    node->runAction(there);
    step(0.25f);
    const Vec2 early = node->getPosition();
    step(1.25f);
    node->runAction(there->reverse());
    // The way there takes 1.5 seconds, so 1.25 seconds back meets the point it passed at 0.25. The
    // rotation fills only the first half of its one second spawn, so its reverse must wait for the
    // second half; at this point it is back at 45 degrees. The two doublings are undone, and the
    // hide has turned into a show.
    step(1.25f);
    EXPECT_NEAR(node->getPositionX(), early.x, 1e-3);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_TRUE(node->isVisible());
    // A move to a fixed place does not know where it came from, so it has no reverse, and neither
    // has a sequence that contains it.
    EXPECT_FALSE(sequence(wait(1), make<MoveTo>(1.f, Vec2()))->reverse());
}

TEST_F(Actions, AStoppedBlinkLeavesTheNodeVisible) {
    node->runAction(sequence(make<Blink>(1.f, 2)));
    step(0.1f);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, FramesAndProgressReachOnlyTheirKindOfNode) {
    const auto texture = make<Texture>(8, 8, Size(8, 8));
    const Animation::Frames frames = {make<SpriteFrame>(texture), make<SpriteFrame>(texture)};
    // Both nodes get both actions, so each meets one that does not fit its kind and must pass it
    // over. The timer goes from 20 to 100 in a second and stands at 40 after a quarter.
    const auto both = spawn(make<Animate>(make<Animation>(frames, 0.5f)), make<ProgressTo>(1.f, 100.f));
    const auto sprite = Sprite::create();
    const auto timer = ProgressTimer::create();
    timer->setPercentage(20);
    for (const IntrusivePtr<Node>& each : std::initializer_list<IntrusivePtr<Node>>{sprite, timer}) {
        scene->addChild(each);
        each->runAction(both->clone());
    }
    step(0.25f);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[0].get());
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
    step(2);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[1].get());
}

TEST_F(Actions, FollowKeepsTheViewInBoundsUntilItsSubjectDies) {
    director().setDesignSize({200, 100});
    scene->runAction(make<Follow>(node.get(), Rect(0, 0, 1000, 100)));
    // The view is 200 wide, so centering x 500 moves the scene to 100 - 500 = -400. Near the edges
    // the bounds win: x 20 gives 0, and x 990 gives 200 - 1000 = -800. The bounds are as high as
    // the view, so y stays 0.
    for (const auto [x, expected] : {Vec2{20, 0}, {500, -400}, {990, -800}}) {
        node->setPosition(x, 90);
        step(0.1f);
        EXPECT_EQ(scene->getPosition(), Vec2(expected, 0));
    }
    // The exchange empties the fixture's pointer, and the temporary releases the node at the end
    // of this statement.
    std::exchange(node, nullptr)->removeFromParent();
    step(0.1f);
    EXPECT_EQ(scene->getRunningActionCount(), 0u);
}

TEST(Easing, CurvesRunFromZeroToOneWithoutJumps) {
    std::vector<Easing> curves = {Easing::handles(0.25f, 0.1f, 0.25f, 1)};
    for (const std::string family : {"sine", "back", "bounce"}) {
        for (const char* side : {"In", "Out", "InOut"})
            curves.push_back(Easing::named(family + side).value());
    }
    for (const Easing& curve : curves) {
        // Samples a thousandth apart may differ by at most 0.01, so a break between two pieces of
        // a curve shows up. The message gives the curve's index in the list.
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(curve(i / 1000.f), curve((i + 1) / 1000.f), 0.01) << &curve - curves.data() << " at " << i;
    }
    EXPECT_NEAR(curves.front()(0.5f), 0.8024, 1e-3);
    EXPECT_NEAR(Easing(Easing::Kind::BackOut)(0.58f), 1.1, 1e-3);
}

} // namespace
