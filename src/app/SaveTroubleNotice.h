#pragma once

#include <string>

// Tells the player, once a run, that his progress is not being kept: at the start when the save's folder cannot be
// written, or else the first time that a save fails, on a full disk say. The game plays on, and each later save tries
// again. The dialog waits for a screen that stays, the map or a battle, rather than the title that is about to go.
class SaveTroubleNotice final {
public:
    // Once the save store is open.
    static void install();

private:
    static void tell(const std::string& layout);
    static void showWhenPossible();
};
