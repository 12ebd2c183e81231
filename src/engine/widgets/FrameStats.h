#pragma once

namespace engine {

// Shows frames a second, draw calls, quads and live objects in the lower left corner, above every scene.
void setFrameStatsVisible(bool visible);
bool isFrameStatsVisible();

} // namespace engine
