#pragma once

#include <string>

// Starts the game's services as a launch would, but with no window and no title screen: a save in `saveFolder`, the
// settings with their defaults, the macros and the registered types. The clocks stand still at noon UTC on Monday
// 6 January 2025, and chance is seeded. The resource folders must be set first.
void startGameServices(const std::string& saveFolder);

// Loads the sprite sheets that the title screen would, for what builds shipped layouts.
void loadTitleSheets();
