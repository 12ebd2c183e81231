#pragma once

#include "zb/ParamCollection.h"

namespace amplitude {

// Sends the event's name, and its other entries as a JSON object in which texts that read as numbers are numbers. It
// heeds no switch.
void logEvent(const ParamCollection& params);

} // namespace amplitude
