#include "support/CrashReport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

[[gnu::noinline]] void writeThroughNull() {
    *static_cast<volatile int*>(nullptr) = 1;
}

[[gnu::noinline]] void abortOnPurpose() {
    std::abort();
}

void crashWhilePlaying(void (*crash)()) {
    crashReport::install();
    crashReport::setPosition("battles.journey:12: include battle.steps\nbattle.steps:3: play-out victory\n");
    crash();
}

} // namespace

// A crash names its signal, the journey's lines and the functions it went through, and still dies of that signal.
TEST(CrashReport, ACrashPrintsThePositionAndTheNamedFramesAndDiesOfItsSignal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        void (*crash)();
        int signal;
        const char* frame;
    } cases[] = {{writeThroughNull, SIGSEGV, "writeThroughNull"}, {abortOnPurpose, SIGABRT, "abortOnPurpose"}};
    for (const auto& [crash, signal, frame] : cases) {
        EXPECT_EXIT(crashWhilePlaying(crash), testing::KilledBySignal(signal),
                    std::string("\\*\\*\\* crashed: .*\n"
                                "\\*\\*\\* while playing:\nbattles.journey:12: include battle.steps\n"
                                "battle.steps:3: play-out victory\n"
                                "\\*\\*\\* backtrace:\n.*") +
                        frame + ".*crashWhilePlaying.*main");
    }
}
