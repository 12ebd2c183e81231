#pragma once

#include "engine/scene/Node.h"
#include "zb/Strech.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Follows child names separated by "/": ".." is the parent, "." the node itself, and a leading "/" the scene (the
// running one when the node is in none). Null when a step is missing.
engine::Node* getNodeByPath(engine::Node* node, std::string_view path);
// The same, but a step that names several children goes on from each of them in turn, the first first, until the
// rest of the path is found: "faces/face/gyro/.." is the face that holds the gyro, however many stand before it.
engine::Node* findNodeByPathThroughEach(engine::Node* node, std::string_view path);

// Null also when the node there is not a T.
template <class T>
T* getNodeByPath(engine::Node* node, std::string_view path) {
    return dynamic_cast<T*>(getNodeByPath(node, path));
}

engine::Node* getNodeByTagsPath(engine::Node* node, const std::vector<int>& tags);

// The names from the root down, each followed by "/".
std::string getNodeFullPath(const engine::Node* node);

// Breadth first, from the node itself. A node's children are read after the function has had the node.
void recursiveApply(engine::Node* node, const std::function<void(engine::Node*)>& function);

// Whether the node and all its ancestors are visible, and the point, in the parent's space, is strictly inside its box.
bool checkPointInNode(const engine::Node* node, engine::Vec2 point);

// Where the node shows on the screen: the upright box round its own picture or text and those of its visible
// descendants (a picture without its transparent margin). Empty when nothing of it is visible.
engine::Rect getShownBox(const engine::Node& node);
// The same round what is drawn solid of it: a picture's soft shadow and clear padding left out, as a player sees a
// figure. A picture whose texture does not tell counts as getShownBox() counts it.
engine::Rect getFigureBox(const engine::Node& node);
// The boxes on the screen of the node's own picture or text and of each visible descendant's, one apiece: a button's
// price tag below it and its caption counted where they stand, not the room between them.
std::vector<engine::Rect> getShownPartBoxes(const engine::Node& node);

// A mirrored node stays mirrored. A Text also keeps the rule, and applies it again whenever its text changes.
void strechNode(engine::Node* node, const Strech& rule);
// The scale, without signs, that the rule gives a node of that content size whose scale is now `current`; none when
// the content or the rule's size has no area.
std::optional<engine::Vec2> strechedScale(engine::Size content, engine::Vec2 current, const Strech& rule);
