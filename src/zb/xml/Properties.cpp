/*
 * Brings a property to whoever takes it. A name is turned into an id, and the value is offered to
 * the node's id hook and then to the generic setters, until one answers true. The name hook is the
 * last resort, and only setProperty() by name reports a failure.
 */
#include "zb/xml/Properties.h"

#include "engine/base/Diagnostics.h"
#include "zb/xml/LoaderInternals.h"
#include "zb/xml/Macros.h"

#include <set>

namespace xmlLoader {
namespace {

using engine::Node;

std::set<std::string, std::less<>>& plainAttributes() {
    static std::set<std::string, std::less<>> names = {"path", "template", "abtests", "validate"};
    return names;
}

bool applyExpanded(Node& node, NodeExt* ext, int id, const std::string& value) {
    using namespace detail;
    // The order matters: a node whose hook answers true replaces the generic behaviour for that
    // id.
    return (ext && ext->setProperty(id, value)) || setNodeProperty(node, id, value) ||
           setImageProperty(node, id, value) || setTextProperty(node, id, value) ||
           setControlProperty(node, id, value) || setScrollProperty(node, id, value);
}

bool applyById(Node& node, NodeExt* ext, int id, const std::string& value) {
    // Spares most values the copy that parse() makes. A lone '#', as in "#ff0000", costs that copy
    // but comes back unchanged.
    if (value.find('#') == std::string::npos) {
        return applyExpanded(node, ext, id, value);
    }
    return applyExpanded(node, ext, id, macros::parse(value));
}

} // namespace

bool detail::applyProperty(Node& node, NodeExt* ext, const std::string& name, const std::string& value) {
    const int id = strToPropertyType(name);
    // The name hook is also tried when the name has an id but nobody took it.
    return (id != kNoProperty && applyById(node, ext, id, value)) || (ext && ext->setProperty(name, value));
}

void detail::reportUnknownProperty(const std::string& name) {
    if (!plainAttributes().contains(name)) {
        engine::reportMissing(engine::Missing::Property, name);
    }
}

bool setProperty(Node* node, int id, const std::string& value) {
    return node && applyById(*node, dynamic_cast<NodeExt*>(node), id, value);
}

bool trySetProperty(Node* node, const std::string& name, const std::string& value) {
    return node && detail::applyProperty(*node, dynamic_cast<NodeExt*>(node), name, value);
}

bool setProperty(Node* node, const std::string& name, const std::string& value) {
    const bool isTaken = trySetProperty(node, name, value);
    // A null node says nothing about the name, so it is not reported.
    if (node && !isTaken) {
        detail::reportUnknownProperty(name);
    }
    return isTaken;
}

void bookPlainAttribute(std::string_view name) {
    plainAttributes().emplace(name);
}

} // namespace xmlLoader
