#pragma once

#include <string>
#include <string_view>

// The server's one way of writing to its log (standard error, which a service manager keeps). A line of one kind is
// written at most once a second, however often it happens: those held back meanwhile are counted in the next one,
// so that a fault repeated at the rate of requests cannot fill a disk.
void logLine(std::string_view kind, const std::string& text);
