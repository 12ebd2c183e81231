#pragma once

#include "drive/Words.h"

#include <initializer_list>

namespace drive {

class Driver;

struct Command {
    // As a script writes it: "wait NODE [S]". Square brackets mark a word that may be left out, and three dots at the
    // end allow any number more.
    std::string_view usage;
    // Gets the words after the name, as many as the usage allows.
    void (*run)(Driver& driver, const Words& arguments);
    // The game is launched by the first command that needs it, so that those before it can prepare the save.
    bool needsLaunch = true;

    static constexpr bool kWithoutLaunch = false;
};

// Adds commands to the script language. Each file in commands/ defines one such table at namespace scope.
struct CommandTable {
    CommandTable(std::initializer_list<Command> commands);
};

// Runs the command that the first word names.
void runCommand(Driver& driver, const Words& words);

} // namespace drive
