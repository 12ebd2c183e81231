#pragma once

#include "engine/base/IntrusivePtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/editor/Measure.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Builds node trees and timelines from editor scene files, which docs/editor-scenes.md describes.
class EditorScenes final {
public:
    // Makes an initialised node of one of the game's classes.
    using Reader = std::function<IntrusivePtr<Node>()>;
    using Translator = std::function<std::string(const std::string& key)>;

    // An element with class="Title" is made by the reader named "TitleReader".
    void registerReader(const std::string& name, Reader reader) { _readers[name] = std::move(reader); }
    // Null when there is none.
    const Reader* findReader(const std::string& name) const;

    // Without one, a label shows its key.
    void setTranslator(Translator translator) { _translator = std::move(translator); }
    std::string translate(const std::string& key) const { return _translator ? _translator(key) : key; }

    // Both give null when the file is missing (which is reported) or malformed (which is logged).
    IntrusivePtr<Node> loadNode(const std::string& path);
    // The timeline is to be run on the node of the same file. That of a still scene ends as soon as it is played.
    IntrusivePtr<Timeline> loadTimeline(const std::string& path);

    // Places and sizes again those descendants that their file measures against the parent or the screen.
    // loadNode() has done this once; call it after resizing the root.
    void layOut(Node& root);

private:
    friend class SceneBuilder;

    struct RelativeNode {
        WeakPtr<Node> node;
        std::optional<Measure> position;
        std::optional<Measure> size;
    };

    std::map<std::string, Reader> _readers;
    Translator _translator;
    std::vector<RelativeNode> _relativeNodes; // Parents come before their children.
};

EditorScenes& editorScenes();

} // namespace engine
