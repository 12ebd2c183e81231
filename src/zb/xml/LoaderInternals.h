#pragma once

#include "zb/NodeExt.h"

#include <string>

// What the loader's own source files share.
namespace xmlLoader::detail {

// setProperty() by name for a caller that has found the node's mixin already; `ext` is null when it has none.
bool applyProperty(engine::Node& node, NodeExt* ext, const std::string& name, const std::string& value);
// Tells the diagnostics hook, unless the name is that of a plain attribute.
void reportUnknownProperty(const std::string& name);

// The generic setter, by subject. Each answers false for an id that is not its own.
bool setNodeProperty(engine::Node& node, int id, const std::string& value);
bool setImageProperty(engine::Node& node, int id, const std::string& value);
bool setTextProperty(engine::Node& node, int id, const std::string& value);
bool setControlProperty(engine::Node& node, int id, const std::string& value);
bool setScrollProperty(engine::Node& node, int id, const std::string& value);

// Calls the function when the node is a T, and says whether it was. Chained with ||, it tries kinds in turn.
template <class T, class Function>
bool ifKind(engine::Node& node, Function&& function) {
    T* typed = dynamic_cast<T*>(&node);
    if (typed) {
        function(*typed);
    }
    return typed != nullptr;
}

bool hasBookedDirectory();
// The first answer of the booked directories, the latest first. None is reported, and gives an empty callback.
MenuCallback findCallback(const std::string& description);

// The action of a text, possibly shared with others: it is for cloning, never for running.
IntrusivePtr<engine::Action> loadActionPrototype(std::string_view text);

} // namespace xmlLoader::detail
