#include "support/CaseProcesses.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <string>

using testing::HasSubstr;
using testing::Not;

namespace {

// What a process has done before, as a service that lasts the process remembers it.
int casesRunHere = 0;

// Stands in for gtest: lists four cases, and runs the one that the filter names. The two that share a suite pass only
// in a process of their own.
int runCases() {
    if (GTEST_FLAG_GET(list_tests)) {
        std::printf("Shared.\n  First\n  Second\nBroken.\n  Fails\n  Dies  # GetParam() = 1\n");
        return 0;
    }
    const std::string name = GTEST_FLAG_GET(filter);
    if (name.starts_with("Shared.")) {
        return ++casesRunHere == 1 ? 0 : 1;
    }
    if (name == "Broken.Dies") {
        std::raise(SIGKILL);
    }
    return 1;
}

} // namespace

TEST(CaseProcesses, ARunOfManyCasesGivesEachItsOwnProcessAndCountsFailuresAndDeaths) {
    const std::string filter = GTEST_FLAG_GET(filter);
    GTEST_FLAG_SET(filter, "*");
    testing::internal::CaptureStdout();
    const int status = caseProcesses::run(runCases);
    const std::string output = testing::internal::GetCapturedStdout();
    GTEST_FLAG_SET(filter, filter);

    EXPECT_EQ(status, 1);
    EXPECT_THAT(output, HasSubstr("4 cases, each in a process of its own: 2 passed, 2 failed"));
    EXPECT_THAT(output, HasSubstr("[  FAILED  ] Broken.Fails (exit status 1)\n"));
    EXPECT_THAT(output, HasSubstr("[  FAILED  ] Broken.Dies (died of Killed)\n"));
    EXPECT_THAT(output, Not(HasSubstr("FAILED  ] Shared.")));
    EXPECT_EQ(casesRunHere, 0) << "nothing ran in this process";
}
