#pragma once

#include "engine/scene/Node.h"

#include <optional>
#include <vector>

namespace drive {

// The front-most visible, running node whose path ends in `path` ("menu/start"), or null. Nodes with no name are left
// out of paths.
engine::Node* findNode(const std::string& path);

// Like findNode(), but fails when there is none, saying why.
engine::Node& getNode(const std::string& path);

// Every visible, running node whose path ends in `path`, front-most or not.
std::vector<engine::Node*> findNodes(const std::string& path);

// The centre of a node, or "X,Y", in design points.
engine::Vec2 getPlace(const std::string& place);

// What the node shows: its own text or, for a button and the like, the first visible text inside it.
std::optional<std::string> findText(const engine::Node& node);

// The points that a text shows at on the screen, after any shrinking to fit its box; null for a node that is no text.
std::optional<float> findShownFontSize(const engine::Node& node);

// A line for each node of the running scene and of the overlay: name, type, box on screen, text and state.
std::string describeTree();

} // namespace drive
