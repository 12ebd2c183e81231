#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace drive {

// Ends the script: a line did not hold, or made no sense. The text says what the driver saw.
template <typename... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

// The faults that a check found, each on a line of its own, to follow a failure's first line; empty for none.
inline std::string listFaults(const std::vector<std::string>& faults) {
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    return list;
}

} // namespace drive
