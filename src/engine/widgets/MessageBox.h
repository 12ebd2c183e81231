#pragma once

#include <string>

namespace engine {

// Shows a message above whatever scene is running, and returns at once. The game goes on behind the box but gets no
// input until the player closes it: with its button, Enter or the back key. Boxes wait their turn, and one that
// equals a box already shown or waiting is dropped.
//
// The box's node is named "messagebox", with the children "title", "message" and "ok".
void showMessageBox(const std::string& message, const std::string& title);
// Takes back a message that no longer holds: shown, its box closes as if the player had closed it; waiting, it is
// dropped. Nothing happens when no such message is there.
void withdrawMessageBox(const std::string& message, const std::string& title);

} // namespace engine
