#include "support/CrashReport.h"

#include <gtest/gtest.h>

// A crash prints its signal and backtrace, which CTest shows with the failed test.
int main(int argc, char** argv) {
    crashReport::install();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
