/*
 * Tests the scene node: its transform, child order, opacity, and the life of actions and timers as
 * nodes enter, exit, pause and are removed. The fixture runs an empty scene, and tests hang nodes
 * on it and step the director by chosen times to move the clock.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Actions.h"
#include "engine/base/Scheduler.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class NodeTest : public testing::Test {
protected:
    void SetUp() override {
        director().runScene(scene);
        // The scene only starts running at a step, and nodes added later rely on a running parent.
        director().step();
    }
    void TearDown() override { director().shutDown(); }

    // The parent keeps the child alive; the returned pointer lasts only as long as that hold.
    static Node* add(Node* parent, std::string_view name = {}, int z = 0) {
        const auto child = Node::create();
        parent->addChild(child, z, name);
        return child;
    }

    const IntrusivePtr<Scene> scene = Scene::create();
};

} // namespace

TEST_F(NodeTest, TurnsClockwiseAndScalesAboutItsAnchor) {
    Node* parent = add(scene);
    parent->setPosition(100, 0);
    Node* node = add(parent);
    node->setContentSize({20, 10});
    node->setAnchorPoint(kAnchorMiddle);
    node->setScale(2);
    node->setRotation(90);

    // The point lies (10, 0) from the anchor. Doubled it is (20, 0), and a clockwise quarter turn
    // makes it (0, -20), seen from the parent at (100, 0).
    const Vec2 rightEdge = node->convertToWorldSpace({20, 5});
    EXPECT_LT(rightEdge.distance({100, -20}), 1e-3f);
    EXPECT_LT(node->convertToNodeSpace(rightEdge).distance({20, 5}), 1e-3f);
    EXPECT_LT(node->getBoundingBox().origin.distance({-10, -20}), 1e-3f);

    node->setScale(0);
    // A scale of zero has no inverse, yet the conversion must not give a point inside the node, or
    // it could be hit.
    EXPECT_FALSE(Rect({}, node->getContentSize()).contains(node->convertToNodeSpace({100, 0})));
}

TEST_F(NodeTest, SortsByZThenArrivalWithoutBeingDrawn) {
    Node* a = add(scene, "a", 1);
    add(scene, "b", 0);
    add(scene, "c", -1);
    add(scene, "d", 0);
    // Moving to z 0 keeps the first arrival, so a goes ahead of b and d.
    a->setLocalZOrder(0);
    director().step();

    std::string order;
    for (const auto& child : scene->getChildren()) {
        order += child->getName();
    }
    EXPECT_EQ(order, "cabd");
}

TEST_F(NodeTest, OpacityCascadesOnlyThroughParentsThatAskForIt) {
    Node* top = add(scene);
    top->setCascadeOpacityEnabled(true);
    top->setOpacity(51);
    Node* middle = add(top);
    Node* bottom = add(middle);
    EXPECT_EQ(middle->getDisplayedOpacity(), 51);
    EXPECT_EQ(bottom->getDisplayedOpacity(), 255);

    middle->setCascadeOpacityEnabled(true);
    top->setOpacity(102);
    EXPECT_EQ(bottom->getDisplayedOpacity(), 102);
}

TEST_F(NodeTest, AnExitedSubtreeWaitsAndCarriesOnAtItsNextEntry) {
    Node* layer = add(scene);
    Node* inner = add(layer);
    int ticks = 0;
    inner->runAction(make<MoveBy>(2.f, Vec2(20, 0)));
    director().step(1);

    layer->onExit();
    // Scheduled while the layer is out, so it must wait like the half-finished move does.
    inner->schedule("count", 0, [&](float) { ++ticks; });
    director().step(1);
    EXPECT_EQ(inner->getPositionX(), 10);
    EXPECT_EQ(ticks, 0);

    layer->onEnter();
    director().step(1);
    EXPECT_EQ(inner->getPositionX(), 20);
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, APausedNodeRunsANewActionOnceTheOldOnesAreStopped) {
    Node* node = add(scene);
    int calls = 0;
    node->runAction(callAfter(0, [&] { calls += 10; }));
    node->pause();
    director().step();
    node->stopAllActions();
    // No resume follows: stopping the old actions is enough for this one to run. A total of 1, not
    // 11, shows the first was dropped.
    node->runAction(callAfter(0, [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    director().step();
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeTest, RemovalTellsACoveredNodeAndSurvivesItsExitCallback) {
    Node* covered = add(scene);
    Node* sibling = add(scene);
    const WeakPtr<Node> weak(covered);
    // The node has already exited, but its callback must still hear of the removal below.
    covered->onExit();
    int exits = 0;
    covered->setOnExitCallback([&] {
        ++exits;
        covered->removeFromParent();
        sibling->removeFromParent();
        // Clearing the callback destroys the closure that is running, so this comes after the last
        // use of its captures.
        covered->setOnExitCallback({});
    });

    scene->removeAllChildren();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(weak);
}

TEST_F(NodeTest, TheTimeScaleSpeedsActionsUp) {
    Node* node = add(scene);
    node->runAction(make<MoveBy>(4.f, Vec2(40, 0)));
    scheduler().setTimeScale(2);
    director().step(1);
    // The scheduler is shared, so its speed is put back for later tests.
    scheduler().setTimeScale(1);
    EXPECT_EQ(node->getPositionX(), 20);
}
