#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "zb/IntrusivePtr.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Macros.h"
#include "zb/xml/NineScale.h"
#include "zb/xml/Properties.h"

#include <string>
#include <string_view>

class EventBase;
class NodeExt;
class ParamCollection;
class ScrollMenu;

// Builds node trees from xml descriptions; docs/data-format.md gives the format.
//
// Applying an element consumes its attributes, so an element can be applied only once. `depth` counts template
// nesting: load_node() calls onLoaded() only at depth 0, and load() never does.
namespace xmlLoader {

// A new node, or null. A type given here replaces the one in the description.
IntrusivePtr<engine::Node> load_node(const std::string& path, std::string_view type = {}, int depth = 0);
IntrusivePtr<engine::Node> load_node(pugi::xml_node element, std::string_view type = {}, int depth = 0);

// Null also when the description makes something other than a T.
template <class T>
IntrusivePtr<T> load_node(const std::string& path) {
    return IntrusivePtr<T>(dynamic_cast<T*>(load_node(path).get()));
}

// Applies a description to a node that exists.
void load(engine::Node* node, const std::string& path, int depth = 0);
void load(engine::Node* node, pugi::xml_node element, int depth = 0);

// Finds the child that the element names, or builds it, applying its template but not the element itself.
IntrusivePtr<engine::Node> getorbuild_node(engine::Node* parent, pugi::xml_node element, int depth = 0);
// The same; then applies the element and adds a new child to the parent.
IntrusivePtr<engine::Node> load_child(engine::Node* parent, pugi::xml_node element, int depth = 0);
void load_children(engine::Node* parent, pugi::xml_node element, int depth = 0);
void load_scrollmenu_items(ScrollMenu* menu, pugi::xml_node element, int depth = 0);
void load_nonscissor_children(ScrollMenu* menu, pugi::xml_node element, int depth = 0);

// Null when the tag names no event command.
IntrusivePtr<EventBase> load_event(pugi::xml_node element);

// A new action from a text such as "Sequence[DelayTime[1],RemoveSelf[]]", or from an element's "value"; null when
// the text makes none. Each distinct text is parsed once.
IntrusivePtr<engine::Action> load_action(std::string_view text);
IntrusivePtr<engine::Action> load_action(pugi::xml_node element);
IntrusivePtr<engine::Action> load_action_from_file(const std::string& path);
// Texts are parsed once and kept, up to a bound: macros can put ever new numbers into them. This forgets them all.
void flushActionCache();

// Adds an entry for each child element.
void load_paramcollection(ParamCollection& params, pugi::xml_node element);
void load_paramcollection(ParamCollection& params, const std::string& path);

// The "callback" of a button is looked up in the booked nodes, the latest first. The loader books each node while it
// fills it; a screen that loads more parts later books itself with a ScopedDirectory.
void bookDirectory(NodeExt* directory);
void unbookDirectory(NodeExt* directory);

class [[nodiscard]] ScopedDirectory final {
public:
    // Null books nothing.
    explicit ScopedDirectory(NodeExt* directory) : _directory(directory) { bookDirectory(_directory); }
    ScopedDirectory(const ScopedDirectory&) = delete;
    ScopedDirectory& operator=(const ScopedDirectory&) = delete;
    ~ScopedDirectory() { unbookDirectory(_directory); }

private:
    NodeExt* _directory;
};

// The loader's step in the start-up self-check. It has nothing to check at run time.
inline bool tests() {
    return true;
}

} // namespace xmlLoader
