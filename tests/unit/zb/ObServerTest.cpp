/*
 * Checks the list of observers: calling order, muting, changes made during a notification, and
 * subscriptions that end by themselves. Callbacks append letters to a log, which notify returns
 * and empties. A last test covers the creation hook of the singleton.
 */
#include "zb/ObServer.h"
#include "zb/Singlton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class ObServerTest : public testing::Test {
protected:
    std::function<void()> writes(char letter) {
        return [this, letter] { _log += letter; };
    }
    std::string notify() {
        _list.pushevent();
        return std::exchange(_log, {});
    }

    ObServer<void, std::function<void()>> _list;
    std::string _log;
};

// Outside a notification, adding a taken id replaces its callback, so x is never heard. Mutes are
// counted, and what is pushed while muted is lost, not delayed.
TEST_F(ObServerTest, CallsInIdOrderUnlessMuted) {
    _list.add(7, writes('x'));
    _list.add(3, writes('a'));
    _list.add(7, writes('b'));
    _list.mute();
    _list.mute();
    _list.unmute();
    EXPECT_EQ(notify(), "");
    _list.unmute();
    EXPECT_EQ(notify(), "ab");
}

// The nested push runs through the unchanged list and logs "bc", then the outer one goes on with
// "bc". The changes take effect after that.
TEST_F(ObServerTest, ChangesWaitForTheOutermostNotification) {
    bool isFirst = true;
    _list.add(1, [&] {
        if (std::exchange(isFirst, false)) {
            _list.remove(2);
            _list.add(3, writes('X')); // present already: dropped
            _list.add(4, writes('d'));
            _list.remove(5); // removals come last, whatever the order of the calls
            _list.add(5, writes('e'));
            _list.pushevent();
        }
    });
    _list.add(2, writes('b'));
    _list.add(3, writes('c'));
    EXPECT_EQ(notify(), "bcbc");
    EXPECT_EQ(notify(), "cd");
}

TEST_F(ObServerTest, SubscriptionFallsSilentAtOnceAndMayOutliveItsList) {
    Subscription guard = _list.subscribe(writes('a'));
    guard = _list.subscribe(writes('b'));
    EXPECT_EQ(notify(), "b");
    // The reset happens in the middle of a notification and must still silence b, whose turn comes
    // later.
    _list.add(1, [&] { guard.reset(); });
    EXPECT_EQ(notify(), "");

    auto shortLived = std::make_unique<ObServer<void, std::function<void()>>>();
    guard = shortLived->subscribe(writes('c'));
    shortLived.reset();
    guard.reset();
}

TEST(Singlton, RunsItsHookOnceEvenWhenTheHookAsksForIt) {
    struct Service : Singlton<Service> {
        // Asking for the instance inside the hook must find it without starting the hook again.
        void onCreate() override { ++shared().creations; }
        int creations = 0;
    };
    Service::shared();
    EXPECT_EQ(Service::shared().creations, 1);
}

} // namespace
