#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

// The game as it is after launch, with no window, for a new player whose save is thrown away when it goes. One to a
// process: the engine's services outlive it.
class WindowlessGame final {
public:
    // With the sprite sheets of every file in the folders, by default those that a battle draws with.
    explicit WindowlessGame(std::initializer_list<std::string_view> sheetFolders = {"images/ui", "images/units",
                                                                                    "images/shots", "images/effects"});
    WindowlessGame(const WindowlessGame&) = delete;
    WindowlessGame& operator=(const WindowlessGame&) = delete;
    ~WindowlessGame();

private:
    std::filesystem::path _saveFolder;
};
