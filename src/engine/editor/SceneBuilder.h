#pragma once

#include "engine/editor/EditorScenes.h"
#include "engine/editor/SceneFile.h"

namespace engine {

// Turns the elements of one editor scene file into nodes, from the top down: a node is in its parent before its
// attributes are set, so it can be measured against it and find its callbacks above it.
class SceneBuilder final {
public:
    SceneBuilder(EditorScenes& scenes, SceneFile& file, int depth = 0) : _scenes(scenes), _file(file), _depth(depth) {}

    // The result is of no use unless the file is still sound.
    IntrusivePtr<Node> buildRoot();

private:
    IntrusivePtr<Node> build(pugi::xml_node element, Node* parent, pugi::xml_node include = {});
    void buildChildren(pugi::xml_node element, Node& node);
    void buildInclude(pugi::xml_node element, Node& parent);
    IntrusivePtr<Node> createNode(pugi::xml_node element);
    void setAttributes(Node& node, pugi::xml_node element, pugi::xml_node include);
    void bindCallback(Node& node, pugi::xml_attribute attribute);

    EditorScenes& _scenes;
    SceneFile& _file;
    int _depth;
};

} // namespace engine
