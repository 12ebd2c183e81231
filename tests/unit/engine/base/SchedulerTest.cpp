/*
 * Drives schedulers by hand with chosen frame lengths, so the expected calls follow from
 * arithmetic and not from a clock.
 */
#include "engine/base/Scheduler.h"

#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

TEST(Scheduler, AnIntervalLosesNoTimeAndAKeyNeverDoubles) {
    Scheduler timers;
    const int target = 0;
    std::vector<float> calls;
    for (int frame = 0; frame < 60; ++frame) {
        // Scheduling the same target and key again must keep the time already gathered: 60 frames
        // of 1/60 s then give four calls of 0.25 s.
        timers.schedule(&target, "beat", 0.25f, [&](float dt) { calls.push_back(dt); });
        timers.tick(1.f / 60);
    }
    EXPECT_EQ(calls, std::vector<float>(4, 0.25f));

    // A long tick catches up: 0.6 s holds two whole intervals, so 4 calls become 6.
    timers.tick(0.6f);
    EXPECT_EQ(calls.size(), 6u);
}

TEST(Scheduler, AOneShotMaySetItselfAgainForALaterFrame) {
    Scheduler timers;
    int calls = 0;
    Scheduler::Callback again = [&](float) {
        EXPECT_FALSE(timers.isScheduled(&calls, "again"));
        if (++calls < 2) {
            timers.scheduleOnce(&calls, "again", 0, again);
        }
    };
    timers.scheduleOnce(&calls, "again", 0, again);
    for (const int expected : {1, 2, 2}) {
        timers.tick(1);
        EXPECT_EQ(calls, expected);
    }
}

TEST(Scheduler, ATargetOutlivesItsOwnCallbackAndTakesItsTimersAlong) {
    auto node = Node::create();
    const WeakPtr<Node> weak(node);
    node->onEnter();
    node->schedule("first", 0, [&](float) {
        // This drops the test's only owning handle, so the scheduler itself must hold the target
        // until the callback returns.
        node.reset();
        EXPECT_TRUE(weak);
    });
    node->schedule("second", 0, [](float) { ADD_FAILURE() << "called on a dead node"; });
    scheduler().tick(1);
    EXPECT_FALSE(weak);
}

TEST(Scheduler, RunsWhatOtherThreadsPost) {
    Scheduler timers;
    std::thread::id ranOn;
    // The thread is joined before the tick, so the posted function is already waiting and must run
    // on the ticking thread.
    std::thread([&] { timers.runOnMainThread([&] { ranOn = std::this_thread::get_id(); }); }).join();
    timers.tick(0);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
