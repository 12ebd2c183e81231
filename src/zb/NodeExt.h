#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "zb/IntrusivePtr.h"
#include "zb/NodeComponent.h"
#include "zb/ParamCollection.h"
#include "zb/events/EventBase.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class SmartScene;

// What a button calls when it is clicked.
using MenuCallback = std::function<void(engine::Ref* sender)>;

// The mixin that makes an engine node data-driven: it can be filled from xml, and keeps named actions, named event
// lists, parameters and components. Code raises a list with runEvent(), and the data decides what happens.
//
// Always the second base of a node class. A class that overrides one of the overloads of load() or setProperty()
// brings the others back with a using-declaration.
class NodeExt {
public:
    NodeExt() = default;
    NodeExt(const NodeExt&) = delete;
    NodeExt& operator=(const NodeExt&) = delete;
    virtual ~NodeExt();

    virtual bool init() { return true; }

    // This object as a node; null when it is none.
    virtual engine::Node* as_node_pointer();

    // Applies a description to this node and then calls onLoaded(). An empty path does nothing.
    virtual void load(const std::string& directory, const std::string& file);
    virtual void load(const std::string& path);
    virtual void load(pugi::xml_node element);
    // The place to find one's parts. Overrides call the base, which passes it on to the children; a node can so hear
    // it more than once.
    virtual void onLoaded();

    // Hooks of the property setter; true means "taken". The id hook comes before the generic setter and gets the value
    // macro-expanded. The name hook comes last and gets it as written; what it refuses is reported missing.
    virtual bool setProperty(int id, const std::string& value);
    virtual bool setProperty(const std::string& name, const std::string& value);
    // Receives the child elements that the loader does not know. The base reads `paramcollection` and `components`.
    virtual bool loadXmlEntity(const std::string& tag, pugi::xml_node element);

    // What a button with callback="description" does; empty when this node does not know. The base knows
    // "runevent:", "openurl:", "pushlayer:" and "popscene".
    virtual MenuCallback get_callback_by_description(const std::string& description);

    // False when there is no list of that name, which is no error: code offers events, and data need not use them.
    bool runEvent(std::string_view name);
    bool hasEvent(std::string_view name) const { return _events.contains(name); }
    const std::map<std::string, EventsList, std::less<>>& getEvents() const { return _events; }
    // The prototype, or null. Run a clone of it.
    IntrusivePtr<engine::Action> getAction(std::string_view name);
    void setAction(const std::string& name, IntrusivePtr<engine::Action> prototype);

    ParamCollection& getParamCollection() { return _params; }
    const ParamCollection& getParamCollection() const { return _params; }

    // Null when nothing is there, or nothing of that type. See getNodeByPath().
    engine::Node* getChildByPath(std::string_view path);
    engine::Node* getChildByPath(const std::vector<int>& tags);
    template <class T>
    T* getChildByPath(std::string_view path) {
        return dynamic_cast<T*>(getChildByPath(path));
    }
    // For a part that the layout must have: when the result is null, the path is reported missing.
    template <class T = engine::Node>
    T* getPart(std::string_view path) {
        T* part = getChildByPath<T>(path);
        if (!part) {
            reportMissingPart(path);
        }
        return part;
    }
    // The part whose path the layout gives in a parameter such as "pathto_title"; null without that parameter.
    template <class T = engine::Node>
    T* getPartByParam(std::string_view key) {
        const auto path = _params.find(key);
        return path != _params.end() ? getPart<T>(path->second) : nullptr;
    }

    // Null when the node is in no scene, or in one of another kind.
    SmartScene* getSmartScene();

    void loadActions(pugi::xml_node element);
    void loadEvents(pugi::xml_node element);
    void loadParams(pugi::xml_node element);

    void addNodeComponent(IntrusivePtr<NodeComponent> component);
    void removeComponent(const NodeComponent* component);

private:
    // Most actions of most nodes never run, so a node shares the parser's cached action until it is asked for it.
    struct NamedAction {
        IntrusivePtr<engine::Action> prototype;
        bool isShared = true;
    };

    void loadComponents(pugi::xml_node element);
    void reportMissingPart(std::string_view path);

    engine::Node* _node = nullptr;
    ParamCollection _params;
    std::map<std::string, NamedAction, std::less<>> _actions;
    std::map<std::string, EventsList, std::less<>> _events;
    std::vector<IntrusivePtr<NodeComponent>> _components;
};
