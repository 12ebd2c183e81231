#pragma once

#include <string>

// PENDING: the other events, and sending them.
namespace analytics::monetisation {

inline void gems_add(const std::string& /*place*/, int /*count*/, int /*balanceBefore*/) {}
inline void gems_spent(const std::string& /*place*/, int /*count*/, int /*balanceBefore*/) {}

} // namespace analytics::monetisation
