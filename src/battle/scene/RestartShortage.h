#pragma once

#include <string>

class GameScene;

// What the pause and the statistics do when the player has too little gold to play a duel again.

// The value of their property "usedialog", which only counts while the setting "useDialogs" is on.
bool readUseDialog(const std::string& value);
// Asks, as the duel's lobby does, whether to go where more gold is to be had; with `useDialog`, a question whose yes
// restarts the level.
void offerGoldForRestart(GameScene& scene, bool useDialog);
