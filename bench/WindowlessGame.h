#pragma once

#include <filesystem>

// The game as it is after launch, with no window, for a new player whose save is thrown away when it goes. One to a
// process: the engine's services outlive it.
class WindowlessGame final {
public:
    WindowlessGame();
    WindowlessGame(const WindowlessGame&) = delete;
    WindowlessGame& operator=(const WindowlessGame&) = delete;
    ~WindowlessGame();

private:
    std::filesystem::path _saveFolder;
};
