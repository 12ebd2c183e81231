#pragma once

// Books the type names by which data files ask for the game's classes, and then calls registerCustomReaders().
void registration();

// Does the same for the classes that editor scene files name.
void registerCustomReaders();
