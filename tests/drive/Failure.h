#pragma once

#include <fmt/core.h>

#include <stdexcept>

namespace drive {

// Ends the script: a line did not hold, or made no sense. The text says what the driver saw.
template <typename... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

} // namespace drive
