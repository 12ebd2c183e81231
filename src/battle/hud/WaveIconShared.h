#pragma once

#include "engine/base/Vec2.h"

// What the two files of the skull that calls a wave share, the one that builds and runs the icon and the one that
// works out where it stands: how far its arrow swings out.

namespace wave_icon {

// The arrow swings this far out from the icon and back as it pulses.
inline constexpr engine::Vec2 kArrowSwing{10, 0};

} // namespace wave_icon
