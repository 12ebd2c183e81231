#pragma once

#include "engine/app/Application.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What a launcher tells the game.
struct LaunchOptions {
    // A folder whose files hide the shipped ones of the same name.
    std::string root;
    // "W:H", the shape of the window.
    std::string screenRatio;
    // Keys and values that override the configuration files.
    std::vector<std::pair<std::string, std::string>> settings;
};

// Tells the engine where the game's data and the player's files are, and makes `options.root` absolute. Throws
// std::runtime_error, with one line for the player, when there is no data.
void setUpFolders(LaunchOptions& options);

// The game, ready to be launched. Every desktop program that runs it gets it here.
std::unique_ptr<engine::Application> makeGameApplication(const LaunchOptions& options);
