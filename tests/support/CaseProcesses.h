#pragma once

#include <functional>

// The game's services last as long as the process (see GameTest), so no two cases may share one. CTest starts a
// process for each case; a test program that is run whole does the same here.
namespace caseProcesses {

// Runs the cases that the filter selects, each in a child process of its own started as this one is now, and sums
// them up: 0 when every one passed. With a single case selected, or when gtest is only to list them or to write a
// report file, runCases() is called here as usual and its result returned.
int run(const std::function<int()>& runCases);

} // namespace caseProcesses
