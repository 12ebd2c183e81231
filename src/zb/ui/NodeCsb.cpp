/*
 * Loads an editor scene and notifies its root if that is a NodeCsb; a null node passes through
 * unnotified.
 */
#include "zb/ui/NodeCsb.h"

#include "engine/editor/EditorScenes.h"

IntrusivePtr<engine::Node> NodeCsb::loadScene(const std::string& path) {
    IntrusivePtr<engine::Node> node = engine::editorScenes().loadNode(path);
    if (auto* screen = dynamic_cast<NodeCsb*>(node.get())) {
        screen->onLoadedCsb(path);
    }
    return node;
}
