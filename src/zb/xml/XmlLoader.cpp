/*
 * Turns xml elements into node trees and applies them to nodes that exist. load_node() builds a
 * node, load() fills a given one, and load_child() finds or builds one below a parent; all of them
 * end in applyElement(), which takes the attributes and then descends into the child elements,
 * which may come back here. A template is applied before the element that names it, so the
 * element's own attributes have the last word. Macros set on the way, the chain of open templates
 * and the booked directories are shared by the whole descent, so the order of the steps matters.
 */
#include "zb/xml/XmlLoader.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/StringMap.h"
#include "zb/Factory.h"
#include "zb/NodeExt.h"
#include "zb/NodeUtils.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Elements.h"
#include "zb/xml/LoaderInternals.h"

namespace xmlLoader {
namespace {

using engine::Node;

// Marks a template as being applied, so that one which includes itself comes to an end.
class TemplateScope final {
public:
    // The scopes form a linked list through the stack: each one remembers the scope that was
    // innermost before it, and the destructor puts that one back. This holds only if they end in
    // the reverse order of their creation, as local variables do. The path is kept by reference
    // and must outlive the scope.
    explicit TemplateScope(const std::string& path) : _path(path), _outer(std::exchange(_innermost, this)) {}
    TemplateScope(const TemplateScope&) = delete;
    TemplateScope& operator=(const TemplateScope&) = delete;
    ~TemplateScope() { _innermost = _outer; }

    // A template may turn up inside itself in good faith, when a macro chooses its content; but not very often.
    bool mayApply() const {
        constexpr int kMaxRepeats = 3;
        int repeats = 0;
        // The count starts at the outer scope, so this one is not included. The first, second and
        // third nested use of a path find 0, 1 and 2 repeats and go ahead; the fourth finds 3 and
        // is refused. Paths are compared as text, so two spellings of one file count apart.
        for (const TemplateScope* scope = _outer; scope; scope = scope->_outer) {
            repeats += scope->_path == _path;
        }
        if (repeats < kMaxRepeats) {
            return true;
        }
        engine::log("{}: the template includes itself", _path);
        engine::reportMissing(engine::Missing::File, _path + " (includes itself)");
        return false;
    }

private:
    static inline const TemplateScope* _innermost = nullptr;

    const std::string& _path;
    const TemplateScope* _outer;
};

// A template that is not there leaves a hole in the layout, which a player sees without a word: the log says so.
bool isTemplateThere(const std::string& path) {
    if (engine::files().exists(path)) {
        return true;
    }
    engine::log("{}: no such template", path);
    engine::reportMissing(engine::Missing::File, path);
    return false;
}

// The scope has to live until load_node() returns, since the templates nested in this one are met
// during that call. A file that does not exist is reported once, as mayApply() is then not asked.
IntrusivePtr<Node> buildFromTemplate(const std::string& path, std::string_view type, int depth) {
    const TemplateScope scope(path);
    return isTemplateThere(path) && scope.mayApply() ? load_node(path, type, depth) : nullptr;
}

void applyTemplate(Node* node, const std::string& path, int depth) {
    if (const TemplateScope scope(path); isTemplateThere(path) && scope.mayApply()) {
        load(node, path, depth);
    }
}

// An attribute that is absent reads as an empty text, so callers cannot tell it from an empty one.
std::string readExpanded(pugi::xml_node element, const char* attribute) {
    return macros::parse(element.attribute(attribute).value());
}

void takeMacrosAttribute(pugi::xml_node element) {
    if (const pugi::xml_attribute attribute = element.attribute("macroses")) {
        for (const auto& [name, value] : ParamCollection(attribute.value())) {
            macros::set(name, value);
        }
        // Removed so that takeProperties() does not meet it as a property, and so that a second
        // call for the same element finds nothing to do.
        element.remove_attribute(attribute);
    }
}

void loadMacros(pugi::xml_node element) {
    forEachElement(element, [](pugi::xml_node macro) {
        macros::set(macro.attribute("name").value(), macro.attribute("value").value());
    });
}

IntrusivePtr<Node> buildByType(std::string_view type, pugi::xml_node element) {
    if (!type.empty()) {
        return Factory::shared().build<Node>(type);
    }
    // Most often the element was meant to change a child that is not there. No element at all is a missing file,
    // which has been reported.
    if (element) {
        // The report names the path if the element has one, otherwise the name.
        const char* name = element.attribute("path").as_string(element.attribute("name").value());
        engine::reportMissing(engine::Missing::Type, fmt::format("(none) for the node '{}'", name));
    }
    return nullptr;
}

// Attributes are applied in the order of the document, so where two affect the same thing the
// later one wins. They are removed together after the loop, because removing one inside it would
// pull it from under the iteration.
void takeProperties(Node& node, NodeExt* ext, pugi::xml_node element) {
    std::string name;
    std::string value;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        name = attribute.name();
        value = attribute.value();
        if (!detail::applyProperty(node, ext, name, value)) {
            detail::reportUnknownProperty(name);
        }
    }
    element.remove_attributes();
}

// Tags that the loader does not know itself go to the node's extension. On a plain node only
// actions and events are reported; any other tag is passed over in silence.
void loadExtEntity(Node& node, NodeExt* ext, std::string_view tag, pugi::xml_node element) {
    if (!ext) {
        if (tag == "actions" || tag == "events") {
            engine::reportMissing(engine::Missing::Property,
                                  fmt::format("<{}> on the plain node '{}'", tag, node.getName()));
        }
    } else if (tag == "actions") {
        ext->loadActions(element);
    } else if (tag == "events") {
        ext->loadEvents(element);
    } else {
        ext->loadXmlEntity(std::string(tag), element);
    }
}

void loadEntity(Node& node, NodeExt* ext, pugi::xml_node element, int depth) {
    const std::string_view tag = element.name();
    if (tag == "node") {
        load_child(&node, element, depth);
    } else if (tag == "children") {
        load_children(&node, element, depth);
    } else if (tag == "macroses") {
        loadMacros(element);
    } else if (tag == "items") {
        // The cast gives null for a node that is no ScrollMenu, and the called function then
        // returns at once.
        load_scrollmenu_items(dynamic_cast<ScrollMenu*>(&node), element, depth);
    } else if (tag == "children_nonscissor") {
        load_nonscissor_children(dynamic_cast<ScrollMenu*>(&node), element, depth);
    } else {
        loadExtEntity(node, ext, tag, element);
    }
}

// All of an element but its macros and its template.
void applyElement(Node& node, NodeExt* ext, pugi::xml_node element, int depth) {
    // Booked before the attributes are taken and until the last child is done, so that a
    // "callback" on this node or on a button below it can be found in this extension.
    const ScopedDirectory directory(ext);
    takeProperties(node, ext, element);
    forEachElement(element, [&](pugi::xml_node entity) { loadEntity(node, ext, entity, depth); });
}

// Climbs from the node towards the root and stops at the candidate; running past the root leaves
// null, which means no. Adding a node for which this is true would close the tree into a ring.
bool isAncestorOrSelf(const Node& candidate, const Node* node) {
    while (node && node != &candidate) {
        node = node->getParent();
    }
    return node != nullptr;
}

IntrusivePtr<Node> buildAndApply(Node* parent, pugi::xml_node element, int depth) {
    IntrusivePtr<Node> node = getorbuild_node(parent, element, depth);
    if (node) {
        applyElement(*node, dynamic_cast<NodeExt*>(node.get()), element, depth);
    }
    return node;
}

} // namespace

IntrusivePtr<Node> load_node(const std::string& path, std::string_view type, int depth) {
    // The elements are only handles into the document, which must therefore stay alive until the
    // call is over.
    const Document document = loadDoc(path);
    return load_node(document->document_element(), type, depth);
}

IntrusivePtr<Node> load_node(pugi::xml_node element, std::string_view type, int depth) {
    // Macros come first, because the template's path on this same element may use them.
    takeMacrosAttribute(element);
    if (type.empty()) {
        // This view points into the document, so it has to be used before applyElement() removes
        // the attributes.
        type = element.attribute("type").value();
    }
    const std::string templatePath = readExpanded(element, "template");
    const bool hasTemplate = !templatePath.empty();

    IntrusivePtr<Node> node =
        hasTemplate ? buildFromTemplate(templatePath, type, depth + 1) : buildByType(type, element);
    if (!node) {
        return nullptr;
    }
    if (hasTemplate) {
        element.remove_attribute("template");
    }
    auto* ext = dynamic_cast<NodeExt*>(node.get());
    // With a template there are two calls for one node. From depth 0 the inner load_node() runs at
    // depth 1 and does not call onLoaded(); this one calls it, once the element's own attributes
    // and children are in place too.
    applyElement(*node, ext, element, hasTemplate ? depth + 1 : depth);
    if (ext && depth == 0) {
        ext->onLoaded();
    }
    return node;
}

void load(Node* node, const std::string& path, int depth) {
    const Document document = loadDoc(path);
    load(node, document->document_element(), depth);
}

void load(Node* node, pugi::xml_node element, int depth) {
    if (!node) {
        return;
    }
    takeMacrosAttribute(element);
    if (const std::string templatePath = readExpanded(element, "template"); !templatePath.empty()) {
        applyTemplate(node, templatePath, depth + 1);
    }
    applyElement(*node, dynamic_cast<NodeExt*>(node), element, depth);
}

IntrusivePtr<Node> getorbuild_node(Node* parent, pugi::xml_node element, int depth) {
    const std::string type = readExpanded(element, "type");
    const std::string name = readExpanded(element, "name");
    const std::string path = readExpanded(element, "path");
    const std::string templatePath = readExpanded(element, "template");
    // The four attributes above are read before the element's own macros are set, so those macros
    // do not affect them. They do reach the content of the template, which is applied further
    // down.
    takeMacrosAttribute(element);

    // The path is tried first; the name is only looked up among the parent's direct children.
    IntrusivePtr<Node> node = path.empty() ? nullptr : getNodeByPath(parent, path);
    if (!node && parent && !name.empty()) {
        node = parent->getChildByName(name);
    }

    if (!templatePath.empty()) {
        if (node) {
            // The depth is passed on without adding 1, unlike in load_node(). A child built from a
            // template at depth 0 therefore gets its onLoaded() inside buildFromTemplate(), before
            // the attributes of this element are applied.
            applyTemplate(node, templatePath, depth);
        } else {
            node = buildFromTemplate(templatePath, type, depth);
        }
        element.remove_attribute("template");
    }
    // Also reached when the template could not be built: the type, if there is one, then still
    // yields a node.
    return node ? node : buildByType(type, element);
}

// The node is filled before it is added, so a new one has no parent while its attributes are
// applied. One that already has a parent stays where it is.
IntrusivePtr<Node> load_child(Node* parent, pugi::xml_node element, int depth) {
    IntrusivePtr<Node> node = buildAndApply(parent, element, depth);
    // A path can lead to the parent itself, or to the root above it.
    if (node && parent && !node->getParent() && !isAncestorOrSelf(*node, parent)) {
        parent->addChild(node);
    }
    return node;
}

void load_children(Node* parent, pugi::xml_node element, int depth) {
    // Whatever its value, this attribute makes the whole list be skipped.
    if (element.attribute("validate")) {
        return;
    }
    for (const pugi::xml_node child : element.children("node")) {
        load_child(parent, child, depth);
    }
}

void load_scrollmenu_items(ScrollMenu* menu, pugi::xml_node element, int depth) {
    if (!menu) {
        return;
    }
    // What getMenuItemByName() would answer, without a walk through a long list for every item.
    engine::StringMap<engine::MenuItem*> itemsByName;
    const auto learnName = [&](Node* item) {
        // Of several items with one name the first is kept. If that one is no MenuItem the name
        // leads to null, and the loop below pushes a new item.
        itemsByName.try_emplace(item->getName(), dynamic_cast<engine::MenuItem*>(item));
    };
    for (const auto& item : menu->getItems()) {
        learnName(item);
    }
    forEachElement(element, [&](pugi::xml_node child) {
        const auto read = [&](const char* attribute) { return readExpanded(child, attribute); };
        const std::string name = read("name");
        IntrusivePtr<Node> item;
        // An empty name matches nothing, so each element without a name adds an item.
        if (const auto known = itemsByName.find(name); !name.empty() && known != itemsByName.end()) {
            item = known->second;
        }
        if (!item) {
            // These attributes have to be read before load(), which removes them from the element.
            item = menu->push(read("imageN"), read("imageS"), read("imageD"), read("font"), read("text"), nullptr);
        }
        load(item, child, depth);
        // Learnt only after load() has applied the attributes, so that a later element can name an
        // item made earlier in the same list.
        learnName(item);
    });
    // One alignment for the whole list, once all items are in and filled.
    menu->align(menu->getAlignedColums());
}

void load_nonscissor_children(ScrollMenu* menu, pugi::xml_node element, int depth) {
    if (!menu) {
        return;
    }
    for (const pugi::xml_node child : element.children("node")) {
        const IntrusivePtr<Node> node = buildAndApply(menu, child, depth);
        // The test is for a parent other than the menu, not for none as in load_child(): a node
        // that a path found deeper down is handed to the menu as well.
        if (node && node->getParent() != menu && !isAncestorOrSelf(*node, menu)) {
            menu->addChildNotScissor(node, node->getLocalZOrder());
        }
    }
}

// Unlike a node's element, this one keeps its attributes here. Each value has its macros expanded
// at the time of loading, before the command sees it.
IntrusivePtr<EventBase> load_event(pugi::xml_node element) {
    IntrusivePtr<EventBase> command = EventBase::create(element.name());
    if (!command) {
        return nullptr;
    }
    std::string name;
    std::string value;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        name = attribute.name();
        // That one is for the document's preparer, not for the command.
        if (name == "abtests") {
            continue;
        }
        value = attribute.value();
        macros::expand(value);
        command->setParam(name, value);
    }
    forEachElement(element, [&](pugi::xml_node child) { command->loadXmlEntity(child.name(), child); });
    return command;
}

IntrusivePtr<engine::Action> load_action(pugi::xml_node element) {
    return load_action(std::string_view(element.attribute("value").value()));
}

IntrusivePtr<engine::Action> load_action_from_file(const std::string& path) {
    const Document document = loadDoc(path);
    return load_action(document->document_element());
}

void load_paramcollection(ParamCollection& params, pugi::xml_node element) {
    forEachElement(element, [&](pugi::xml_node entry) {
        const std::string_view name = entry.attribute("name").value();
        const std::string_view value = entry.attribute("value").value();
        // An entry can be written in two ways: with "name" and "value" attributes, or as a tag
        // with text. An element called speed that holds the text 5 sets speed to 5. An empty
        // attribute counts as a missing one.
        params.set(name.empty() ? entry.name() : name, value.empty() ? entry.child_value() : value);
    });
}

void load_paramcollection(ParamCollection& params, const std::string& path) {
    const Document document = loadDoc(path);
    load_paramcollection(params, document->document_element());
}

} // namespace xmlLoader
