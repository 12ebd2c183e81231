#pragma once

#include <string>

namespace fuzz {

// Starts the game's services once for the whole process, on the shipped data, with a new save in a folder of its
// own and a layered scene running. The log is kept quiet, as fuzzing would drown in it. Later calls do nothing.
void startGameOnce();

// The folder that the save lives in.
const std::string& getSaveFolder();

// Lets frames of 1/60 s pass, and the clocks with them.
void passFrames(int frames);

} // namespace fuzz
