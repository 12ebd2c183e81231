/*
 * Sends mouse, key and custom events through the shared dispatcher and reads the order of delivery
 * from one string. Each listener writes its own letter, so an expected text such as "abAB" states
 * who heard what and when. The tests cover the order from front to back, swallowing, changes to
 * the tree during a callback, and the lifetime of listeners.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class EventDispatcherTest : public testing::Test {
protected:
    // Nodes added below an entered root are entered too, and their listeners take part in the
    // dispatch.
    void SetUp() override { root->onEnter(); }

    // Writes its letter when a touch begins, and its capital when the touch ends.
    IntrusivePtr<TouchListener> telling(char letter) {
        auto listener = make<TouchListener>();
        // Returning true claims the touch; a listener that returns false does not hear its end.
        listener->onBegan = [this, letter](Touch&) {
            heard += letter;
            return true;
        };
        listener->onEnded = [this, letter](Touch&) { heard += static_cast<char>(std::toupper(letter)); };
        return listener;
    }

    static Node* add(Node* parent, IntrusivePtr<EventListener> listener, int z = 0) {
        const auto node = Node::create();
        parent->addChild(node, z);
        events().add(std::move(listener), node);
        return node;
    }

    // Empties the record as it returns it, so the next click starts from nothing.
    std::string click() {
        events().dispatchMouseButton(MouseButton::Left, true, {});
        events().dispatchMouseButton(MouseButton::Left, false, {});
        return std::exchange(heard, {});
    }

    const IntrusivePtr<Node> root = Node::create();
    std::string heard;
};

} // namespace

TEST_F(EventDispatcherTest, GoesFromFrontToBackBetweenTheFixedPriorities) {
    const ScopedListener last(telling('h'), 1);
    Node* parent = add(root, telling('e'));
    add(parent, telling('f'), -1);
    add(parent, telling('d'));
    add(root, telling('c'));
    add(root, telling('g'), -5);
    // The global order outranks the local -9, so "b" comes before the other nodes, yet still after
    // the fixed priority -1.
    add(root, telling('b'), -9)->setGlobalZOrder(1);
    const ScopedListener first(telling('a'), -1);
    EXPECT_EQ(click(), "abcdefghABCDEFGH");

    // Leaving the scene silences the parent's whole branch, "d", "e" and "f".
    parent->onExit();
    EXPECT_EQ(click(), "abcghABCGH");
}

TEST_F(EventDispatcherTest, ASwallowedTouchReachesNobodyBehind) {
    const auto watcher = make<MultiTouchListener>();
    watcher->onEnded = [&](const Touches&) { heard += '*'; };
    add(root, watcher, 9);
    add(root, telling('b'));
    const auto front = telling('a');
    add(root, front);
    EXPECT_EQ(click(), "abAB*");

    // The watcher stands in front at 9 but still hears nothing, because single-touch listeners are
    // served before it.
    front->swallowsTouches = true;
    EXPECT_EQ(click(), "aA");
    // A listener that refuses the touch does not swallow it either, so those behind hear it again.
    front->onBegan = [](Touch&) { return false; };
    EXPECT_EQ(click(), "bB*");
}

TEST_F(EventDispatcherTest, ACallbackMayRemoveAndAddNodesItsOwnIncluded) {
    Node* behind = add(root, telling('x'));
    const auto listener = telling('y');
    const WeakPtr<Node> own(add(root, listener));
    listener->onBegan = [&](Touch&) {
        root->removeChild(behind);
        own.get()->removeFromParent();
        EXPECT_TRUE(own);
        add(root, telling('n'));
        return true;
    };
    // The record stays empty: "x" was removed before its turn, the replaced callback of "y" writes
    // nothing and its node is gone by the end of the touch, and "n" joined too late for this one.
    EXPECT_EQ(click(), "");
    EXPECT_FALSE(own);
    EXPECT_EQ(click(), "nN");
}

TEST_F(EventDispatcherTest, AKeyStopsAtTheListenerThatTakesIt) {
    // The node added last lies in front, so the names are added backwards to be heard as "a", then
    // "b".
    for (const char name : {'c', 'b', 'a'}) {
        const auto listener = make<KeyListener>();
        listener->onReleased = [this, name](KeyEvent& event) {
            heard += name;
            if (name == 'b') {
                event.stopPropagation();
            }
        };
        add(root, listener);
    }
    events().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(heard, "ab");
}

TEST_F(EventDispatcherTest, ACustomEventIsHeardByNameWhileTheGuardLives) {
    {
        const ScopedListener guard("ping", [&] { heard += '!'; });
        events().dispatchCustom("ping");
        events().dispatchCustom("pong");
    }
    events().dispatchCustom("ping");
    EXPECT_EQ(heard, "!");
}

TEST_F(EventDispatcherTest, RemovingACustomEventsListenersLeavesOtherNamesAndTheirGuardsSafe) {
    const ScopedListener first("ping", [&] { heard += '1'; });
    const ScopedListener second("ping", [&] { heard += '2'; });
    const ScopedListener other("pong", [&] { heard += 'o'; });
    // The two "ping" guards are still in scope here, and they must end without harm after their
    // listeners are gone.
    events().removeCustom("ping");
    events().dispatchCustom("ping");
    events().dispatchCustom("pong");
    EXPECT_EQ(heard, "o");
}
