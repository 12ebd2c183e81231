#pragma once

#include "zb/ParamCollection.h"

// PENDING: the bridge.
namespace amplitude {

inline void logEvent(const ParamCollection& /*parameters*/) {}

} // namespace amplitude
