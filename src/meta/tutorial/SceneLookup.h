#pragma once

#include "engine/base/Rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Text;
namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

// How a tutorial page finds and measures the nodes of the running scene that it points at.
namespace tutorial {

engine::Node* findFromRunningScene(const std::string& path);

// The paths written one after another with "|" between them.
std::vector<std::string_view> splitPaths(std::string_view paths);

// The first node found of such paths, so that a page can stand on whichever of several nodes the player made.
engine::Node* findFirstFromRunningScene(std::string_view paths);

engine::Vec2 getWorldPosition(const engine::Node& node);

// Whether one of the two nodes holds the other, or they are the same: a button and its picture.
bool isSameOrWithin(const engine::Node& first, const engine::Node& second);

// Whether the node is a button or a card, rather than something on the field such as a tower or a hero.
bool isControl(const engine::Node& node);

// Whether the node is a flag of the world map, which a hand presses on its pole, beside its cloth.
bool isMapFlag(const engine::Node& node);

// The cloth of a flag of the map, which bears the level's number or mark: the right of its picture above the middle,
// where the pole is in the left. None for any other node.
std::optional<engine::Rect> findFlagCloth(const engine::Node& flag);

// The box of the button's face, its words and marks beside it left out.
engine::Rect getFaceBox(const engine::Node& button);

// Whether the text, laid out on more than one line, ends on a line of one word: a lone "it." under a full line.
bool endsOnALoneWord(const engine::Label& label);

// Whether its last line is left over: one word alone, or a few short words under a third of the widest line.
bool endsOnAShortLine(const engine::Label& label);

// Lays the text out within `width`, as narrow as it goes without taking another line or shrinking, so that its last
// line is not a word or two left over; where even that leaves one, the text keeps the whole width. Screens' notes
// wrap so as well as the pages' bubbles.
void wrapEvenly(Text& text, float width);

// The hand's picture pointing up, around its fingertip, in the points of the hand's parent.
engine::Rect getHandPicture(const engine::Sprite& picture);

} // namespace tutorial
