/*
 * Drives a state machine through its transitions and reads the order of the callbacks from a log.
 * The fixture registers states and events first; a test adds transitions, starts the machine,
 * pushes events and processes them. The last test looks items up by id without the fixture.
 */
#include "zb/FiniteState.h"

#include <gtest/gtest.h>

namespace {

// States a, b and c have the ids 0 to 2; events 0 to 7 exist. Entering writes the letter, leaving writes "-".
class FiniteStateTest : public testing::Test {
protected:
    enum { kA, kB, kC };

    FiniteStateTest() {
        for (const int id : {kA, kB, kC}) {
            auto& state = _machine.add_state(id, [this, id] { _log += static_cast<char>('a' + id); });
            state.add_onDeactivateCallBack([this] { _log += '-'; });
        }
        for (int id = 0; id < 8; ++id) {
            _machine.add_event(id);
        }
    }

    FiniteState::Machine _machine;
    std::string _log;
};

// The own table of a ends at event 5. Event 3 lies within it, so its empty slot gives kNone
// although b has a transition there; event 7 lies beyond and is answered by b, even though b got
// it after the inheriting. A second transition for event 5 and one for the missing event 99 are
// refused.
TEST_F(FiniteStateTest, FirstTransitionWinsAndInheritanceStartsBeyondTheOwnTable) {
    auto& a = _machine.state(kA);
    EXPECT_TRUE(a.add_transition(5, kB));
    EXPECT_FALSE(a.add_transition(5, kC));
    EXPECT_FALSE(a.add_transition(99, kC));
    a.inherit_transitions(kB);
    _machine.state(kB).add_transition(3, kC);
    _machine.state(kB).add_transition(7, kC);

    EXPECT_EQ(a.process(_machine.event(5)), kB);
    EXPECT_EQ(a.process(_machine.event(3)), FiniteState::kNone);
    EXPECT_EQ(a.process(_machine.event(7)), kC);
    EXPECT_EQ(a.process(_machine.event("unknown")), FiniteState::kNone);
    EXPECT_EQ(_machine.state("unknown").get_string_name(), "dummy");
}

TEST_F(FiniteStateTest, EventsWaitWhileUnstartedOrInactive) {
    _machine.state(kA).add_transition(0, kB);
    _machine.state(kB).add_transition(1, kB);
    _machine.push_event(0);
    _machine.process();
    _machine.start(kA);
    _machine.setActive(false);
    _machine.push_event(6);
    _machine.push_event(1);
    _machine.process();
    EXPECT_EQ(_log, "a");
    // Activating works off the queue by itself: 0 leads from a to b, 6 has no transition and is
    // dropped, and 1 leads from b to b, which leaves and enters the state again.
    _machine.setActive(true);
    EXPECT_EQ(_log, "a-b-b");
}

TEST_F(FiniteStateTest, EventsPushedByCallbacksWaitForTheNextRound) {
    _machine.state(kA).add_transition(0, kB);
    _machine.state(kB).add_transition(0, kC);
    // Were this event handled in the same round, the first process would already run on to c.
    _machine.state(kB).add_onActivateCallBack([&] { _machine.push_event(0); });
    _machine.start(kA);
    _machine.push_event(0);
    _machine.process();
    EXPECT_EQ(_log, "a-b");
    _machine.process();
    EXPECT_EQ(_log, "a-b-c");
}

} // namespace

namespace {

// Small ids are looked up in a table and large ones along the list; both must find the first item given the id, and
// nothing for an id that no item has.
TEST(FiniteStateLookUp, FindsTheFirstItemOfAnIdSmallOrLarge) {
    FiniteState::Machine machine;
    for (const int id : {3, 3, 100000, 100000}) {
        // Asked before adding, so the first item of an id is named "first". Adding a repeated id
        // must not hand back that item, or it would be renamed.
        const std::string_view order = machine.is_exist_state(id) ? "second" : "first";
        machine.add_state(id).set_string_name(fmt::format("state {}", order));
        machine.add_event(id).set_string_name(fmt::format("event {}", order));
    }
    for (const int id : {3, 100000}) {
        EXPECT_EQ(machine.state(id).get_string_name(), "state first") << id;
        EXPECT_EQ(machine.event(id).get_string_name(), "event first") << id;
    }
    for (const int id : {0, 4, 255, 256, -1}) {
        EXPECT_FALSE(machine.is_exist_state(id)) << id;
        EXPECT_FALSE(machine.is_exist_event(id)) << id;
        EXPECT_EQ(machine.event(id).get_string_name(), "dummy") << id;
    }
}

} // namespace
