#include <gtest/gtest.h>

#include <cstdint>

namespace {

// An address in the unmapped first page, but not null, so that the undefined-behaviour checks let the store fault.
[[gnu::noinline]] void writeThroughNull() {
    volatile std::uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
}

} // namespace

// The server's tests are a program of their own: one that crashes says where, as the game's test programs do.
TEST(ServerTests, ACrashPrintsItsSignalAndBacktrace) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(writeThroughNull(), "\\*\\*\\* crashed: .*\n\\*\\*\\* backtrace:\n.*writeThroughNull");
}
