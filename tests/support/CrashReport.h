#pragma once

#include <string_view>

// What a test program prints when it crashes: the signal, what it was doing (a journey's line) and a backtrace with
// the functions' names, on standard error, which CTest shows for a failed test. The program then dies of the same
// signal, so the test still fails as a crash.
namespace crashReport {

// Takes over the signals of a crash, on a stack of its own so that an overflow is reported too.
void install();

// Kept in a buffer of fixed size, since a crash may come at any moment; a longer text keeps its end.
void setPosition(std::string_view position);

} // namespace crashReport
