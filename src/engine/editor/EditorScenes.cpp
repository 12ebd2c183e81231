/*
 * Loads editor scene files as nodes or timelines, and lays out again the nodes whose place or size
 * is relative. Those nodes are remembered across loads by weak pointer, so the list does not keep
 * them alive. A layout walks the whole list and picks the entries below the given root.
 */
#include "engine/editor/EditorScenes.h"

#include "engine/base/Immortal.h"
#include "engine/editor/SceneAnimation.h"
#include "engine/editor/SceneBuilder.h"
#include "engine/editor/SceneProperties.h"

namespace engine {
namespace {

// The walk starts at the parent, so the root does not count as below itself.
bool isBelow(const Node& node, const Node& root) {
    const Node* ancestor = node.getParent();
    while (ancestor && ancestor != &root)
        ancestor = ancestor->getParent();
    return ancestor;
}

} // namespace

// The pointer stays good while other readers are registered, since a std::map does not move its
// entries.
const EditorScenes::Reader* EditorScenes::findReader(const std::string& name) const {
    const auto found = _readers.find(name);
    return found == _readers.end() ? nullptr : &found->second;
}

IntrusivePtr<Node> EditorScenes::loadNode(const std::string& path) {
    // Drops the entries of dead nodes, so that the list does not grow with each load.
    std::erase_if(_relativeNodes, [](const RelativeNode& relative) { return !relative.node; });
    SceneFile file(path);
    const IntrusivePtr<Node> root = SceneBuilder(*this, file).buildRoot();
    // Callers trust a file that gave a node to give a timeline too.
    readSceneAnimations(file);
    // Asked after both reads, so that trouble found in the animations also refuses the node.
    return file.isSound() ? root : nullptr;
}

IntrusivePtr<Timeline> EditorScenes::loadTimeline(const std::string& path) {
    SceneFile file(path);
    const auto animations = std::make_shared<const Timeline::Animations>(readSceneAnimations(file));
    return file.isSound() ? make<Timeline>(animations) : nullptr;
}

void EditorScenes::layOut(Node& root) {
    for (const auto& [handle, position, size] : _relativeNodes) {
        Node* node = handle.get();
        if (!node || !isBelow(*node, root))
            continue;
        // Parents come earlier in the list, so a child measures against its parent's new size.
        if (size)
            setSceneNodeSize(*node, Size(size->resolveFor(*node)));
        if (position)
            node->setPosition(position->resolveFor(*node));
    }
}

EditorScenes& editorScenes() {
    return immortal<EditorScenes>();
}

} // namespace engine
