#pragma once

#include "engine/base/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
} // namespace engine

namespace drive {

// A word of the label that a line broke other than after a hyphen: its text is wider than its line.
std::optional<std::string> findBrokenWord(const engine::Label& label);

// Whether the node is a panel or a well that texts are laid on.
bool isPanel(const engine::Node& node);

// Where the opening of a window's frame lies on the screen, inside its rim and brass corners; none for a node that is
// not the picture of a window's frame.
std::optional<engine::Rect> findFrameOpeningOnScreen(const engine::Node& node);
// How far a box on the screen reaches out of that opening, its rounded corners too, as "the bottom edge by 2 points";
// empty when it keeps inside, within the tolerance, and none for a node that is not such a picture.
std::optional<std::string> describeFrameOpeningSpill(const engine::Node& frame, const engine::Rect& box,
                                                     float tolerance);

// What is wrong with the layout of the screen as it stands, one line for each fault, naming the node and saying why;
// empty when it all fits. It looks at what is visible and running, so it is worth asking only once windows have
// moved in:
// - a text or button that the screen's edge cuts (content that scrolls aside, in a scrolling menu or a scroller, is
//   exempt);
// - a text that overlaps another text of its window, an icon beside it, or a control of its window that is not the
//   button that it captions: a button, a switch or a slider;
// - two texts of one window side by side, not of one group, that stand so close that they read as one phrase;
// - a text that is wider or taller than the box its layout gives it: its stretch rule, or one that shrinks it below
//   a size that reads, its line width (a word broken in two), its button, or the rounded ends of its button;
// - a panel, icon, text or button of a window that lies over the window's frame rather than in its opening, whose
//   corners are rounded;
// - a text on a panel or a well that comes within a few points of its rim;
// - a badge of a card, such as its cost or its level, that comes within a few points of a badge of the card beside it;
// - a badge of a card wholly in its grid's view, such as its new mark, that the grid's clip cuts;
// - a badge of a card that reaches under the next card, drawn in front of it;
// - a button that stands over a card that it is no part of, a row's arrow over the corner of a card in view;
// - a card's kind icon that a plate or a word of the same card, drawn in front of it, covers;
// - a panel that opens on the battle field, a tower's upgrade described say, under a button of the HUD;
// - a text on the battle field, the lives lost at the gate say, under a text, a button or the score bar of the HUD;
// - a tutorial's hint that shows while a window, a question or the pause say, stands over its screen;
// - a ribbon of the world map that stands over a level's flag, and would take the taps meant for it, or the daily
//   reward's panel, ready or waiting, over what is seen of one.
std::vector<std::string> findLayoutFaults();

// Only the last of those rules: the map's ribbons, and the daily reward's panel, ready or waiting, that stand over a
// flag on the screen.
std::vector<std::string> findRibbonsOverFlags();

} // namespace drive
