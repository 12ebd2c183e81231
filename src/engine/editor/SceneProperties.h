#pragma once

#include "engine/base/Rect.h"
#include "engine/editor/SceneFile.h"

#include <cstdint>
#include <functional>

namespace engine {

class Node;

// The tag under which an included scene runs its own timeline, where "play" and "loop" find it.
constexpr int kIncludedTimelineTag = 0x7131;

using NodeSetter = std::function<void(Node&)>;

// What an attribute does to a node, be it on the node's element or on a key of a timeline. An unknown attribute is
// reported as missing and gives no setter; so is a setter used on the wrong kind of node.
NodeSetter readNodeProperty(SceneFile& file, pugi::xml_attribute attribute);

// Lower ranks are to be set first: a picture comes before its size, a clip before the one that follows it.
std::size_t getPropertyRank(std::string_view name);

// For a label, this is the box that its text wraps in.
void setSceneNodeSize(Node& node, Size size);

std::uint8_t toOpacity(float value);

} // namespace engine
