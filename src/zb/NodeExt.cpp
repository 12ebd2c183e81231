/*
 * Adds to scene nodes what XML descriptions can give them: parameters, components, named actions
 * and event lists. load() reads the file, has xmlLoader fill the node and then calls onLoaded(),
 * which passes on to the children. loadEvents() and loadActions() fill the maps that runEvent()
 * and getAction() read later. Text descriptions become callbacks; those that need their node hold
 * it weakly, and a runevent callback climbs the parents until a node has the event.
 */
#include "zb/NodeExt.h"

#include "engine/app/Device.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Director.h"
#include "zb/Config.h"
#include "zb/Factory.h"
#include "zb/NodeUtils.h"
#include "zb/nodes/LayerExt.h"
#include "zb/text/Strings.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/Elements.h"
#include "zb/xml/LoaderInternals.h"
#include "zb/xml/XmlLoader.h"

using engine::Node;

namespace {

void runNearestEvent(Node* from, const std::string& name) {
    for (Node* node = from; node; node = node->getParent()) {
        // A node that is no NodeExt is passed over and does not end the climb.
        if (auto* ext = dynamic_cast<NodeExt*>(node); ext && ext->runEvent(name)) {
            return;
        }
    }
    engine::reportMissing(engine::Missing::Callback, "runevent:" + name);
}

} // namespace

NodeExt::~NodeExt() = default;

Node* NodeExt::as_node_pointer() {
    if (!_node) {
        // NodeExt is no Node itself, so this casts across to the object's other base. A null
        // result is not kept and is tried again next time.
        _node = dynamic_cast<Node*>(this);
    }
    return _node;
}

void NodeExt::load(const std::string& directory, const std::string& file) {
    const bool needsSlash = !directory.empty() && !directory.ends_with('/');
    // "ini" and "a.xml" give "ini/a.xml"; an empty directory gets no leading slash.
    NodeExt::load(directory + (needsSlash ? "/" : "") + file);
}

void NodeExt::load(const std::string& path) {
    if (path.empty()) {
        return;
    }
    const xmlLoader::Document document = xmlLoader::loadDoc(path);
    load(document->document_element());
}

void NodeExt::load(pugi::xml_node element) {
    {
        const xmlLoader::ScopedDirectory directory(this);
        xmlLoader::load(as_node_pointer(), element);
    }
    onLoaded();
}

void NodeExt::onLoaded() {
    const Node* node = as_node_pointer();
    if (!node) {
        return;
    }
    // Walks a copy of the list, so that an onLoaded() may add or remove children. Nodes below a
    // child that is no NodeExt are not reached, and a child that was itself loaded earlier gets
    // the call again.
    for (const auto& child : Node::Children(node->getChildren())) {
        if (auto* ext = dynamic_cast<NodeExt*>(child.get())) {
            ext->onLoaded();
        }
    }
}

bool NodeExt::setProperty(int, const std::string&) {
    return false;
}

bool NodeExt::setProperty(const std::string&, const std::string&) {
    return false;
}

bool NodeExt::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag == "paramcollection") {
        loadParams(element);
    } else if (tag == "components") {
        loadComponents(element);
    }
    return false;
}

MenuCallback NodeExt::get_callback_by_description(const std::string& description) {
    std::string argument;
    if (startsWith(description, "runevent:", argument)) {
        return [weakNode = engine::WeakPtr(as_node_pointer()), argument](engine::Ref*) {
            if (const auto node = weakNode.lock()) {
                runNearestEvent(node, argument);
            }
        };
    }
    if (startsWith(description, "openurl:", argument)) {
        // The argument names a setting, which is read now: a later change to it does not reach the
        // callback.
        return [url = Config::shared().get(argument)](engine::Ref*) { engine::openUrl(url); };
    }
    if (description == "popscene") {
        return [](engine::Ref*) { engine::director().popScene(); };
    }
    if (startsWith(description, "pushlayer:", argument)) {
        // The plain this is used only after the lock has shown that the node still exists.
        return [this, weakNode = engine::WeakPtr(as_node_pointer()), argument](engine::Ref*) {
            if (const auto keepAlive = weakNode.lock()) {
                pushLayerFromFile(getSmartScene(), argument);
            }
        };
    }
    return nullptr;
}

bool NodeExt::runEvent(std::string_view name) {
    const auto list = _events.find(name);
    if (list == _events.end()) {
        return false;
    }
    // A command may take this node out of the scene.
    const IntrusivePtr<Node> keepAlive(as_node_pointer());
    list->second.execute(this);
    return true;
}

IntrusivePtr<engine::Action> NodeExt::getAction(std::string_view name) {
    const auto entry = _actions.find(name);
    if (entry == _actions.end()) {
        return nullptr;
    }
    // Running copies are tagged with the prototype's id, so no two names may have the same prototype.
    auto& [prototype, isShared] = entry->second;
    // The flag is cleared at the first request, so a stored action is cloned at most once and
    // later calls return that same copy.
    if (std::exchange(isShared, false) && prototype) {
        prototype = prototype->clone();
    }
    return prototype;
}

void NodeExt::setAction(const std::string& name, IntrusivePtr<engine::Action> prototype) {
    _actions[name] = {std::move(prototype)};
}

Node* NodeExt::getChildByPath(std::string_view path) {
    return getNodeByPath(as_node_pointer(), path);
}

Node* NodeExt::getChildByPath(const std::vector<int>& tags) {
    return getNodeByTagsPath(as_node_pointer(), tags);
}

void NodeExt::reportMissingPart(std::string_view path) {
    engine::reportMissing(engine::Missing::Node, getNodeFullPath(as_node_pointer()).append(path));
}

SmartScene* NodeExt::getSmartScene() {
    const Node* node = as_node_pointer();
    return node ? dynamic_cast<SmartScene*>(node->getScene()) : nullptr;
}

void NodeExt::loadActions(pugi::xml_node element) {
    forEachElement(element, [this](pugi::xml_node action) {
        // A repeated name replaces the earlier action, whereas repeated events add up.
        _actions[action.attribute("name").value()] = {
            xmlLoader::detail::loadActionPrototype(action.attribute("value").value())};
    });
}

void NodeExt::loadEvents(pugi::xml_node element) {
    forEachElement(element, [this](pugi::xml_node event) {
        const auto [list, isNew] = _events.try_emplace(xmlLoader::macros::parse(event.attribute("name").value()));
        // A list that exists already is added to, unless override asks for a fresh start.
        if (!isNew && strToBool(event.attribute("override").value())) {
            list->second.clear();
        }
        list->second.load(event);
        // Without an entry, runEvent() answers false and the climb goes on to the parents. A list
        // emptied by override stays and still counts as found, so the climb ends there.
        if (isNew && list->second.empty()) {
            _events.erase(list);
        }
    });
}

void NodeExt::loadParams(pugi::xml_node element) {
    xmlLoader::load_paramcollection(_params, element);
}

void NodeExt::loadComponents(pugi::xml_node element) {
    forEachElement(element, [this](pugi::xml_node child) {
        if (IntrusivePtr<NodeComponent> component = Factory::shared().build<NodeComponent>(child.name())) {
            component->load(child);
            addNodeComponent(std::move(component));
        }
    });
}

void NodeExt::addNodeComponent(IntrusivePtr<NodeComponent> component) {
    if (!component) {
        return;
    }
    component->_owner = this;
    // Copied, not moved, so that the component outlives onAdded() even if it is removed there. By
    // then it already has its owner and its place in the list.
    _components.push_back(component);
    component->onAdded();
}

void NodeExt::removeComponent(const NodeComponent* component) {
    // A component that is not in the list is ignored; erasing drops this node's reference, which
    // may destroy the object.
    const auto entry = std::ranges::find(_components, component, &IntrusivePtr<NodeComponent>::get);
    if (entry != _components.end()) {
        _components.erase(entry);
    }
}
