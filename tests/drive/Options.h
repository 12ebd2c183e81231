#pragma once

#include "desktop/Launch.h"
#include "drive/Words.h"

#include <cstdint>

namespace drive {

struct Options {
    LaunchOptions launch;
    std::uint32_t seed = 1;
    bool drawsEveryFrame = false;
    // A real window on the display, in place of an offscreen one.
    bool showsWindow = false;
    // The test stage to start on; empty for the game.
    std::string stage;
    // "-" is standard input.
    std::string script;
    // All of it as it was given, for a restart.
    Words commandLine;
};

// Reads the command line, and before it the script's first line if that is like "# options: -seed 7 -root ../data".
// A folder named there is relative to the script.
Options readOptions(const Words& commandLine);

} // namespace drive
