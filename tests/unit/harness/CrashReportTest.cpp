#include "support/CrashReport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>

namespace {

// An address in the unmapped first page, but not null, so that a build with the undefined-behaviour checks lets the
// store reach the processor and fault there, as it would in the shipped game.
[[gnu::noinline]] void writeThroughNull() {
    volatile std::uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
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
