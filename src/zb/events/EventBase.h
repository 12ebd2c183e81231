#pragma once

#include "engine/base/Ref.h"
#include "zb/IntrusivePtr.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}
class NodeExt;

// A command that data can put in an event list. The Factory makes it from the element's tag; it then receives the
// attributes, macro-expanded, through setParam() and the child elements through loadXmlEntity().
class EventBase : public engine::Ref {
public:
    // Null when the name is not that of a command.
    static IntrusivePtr<EventBase> create(std::string_view type);

    virtual bool init() { return true; }

    // The owner is the node whose list is running; it is null for lists that belong to no node.
    virtual void execute(NodeExt* owner) = 0;

    // Takes "target", "targettags" and "optional", and complains of any other name: call it for the names that you
    // do not know. An optional target may be missing, as a button's "selected" picture may: then the command does
    // nothing and says nothing.
    virtual void setParam(const std::string& name, const std::string& value);
    virtual std::string getParam(const std::string& /*name*/) const { return {}; }
    virtual void loadXmlEntity(const std::string& /*tag*/, pugi::xml_node /*element*/) {}

    // The node at the target tags, else at the target path, else the owner itself. Null when there is none; unless the
    // target is optional, that is logged and reported missing.
    virtual engine::Node* getTarget(NodeExt* owner) const;

    const std::vector<int>& getTagsToTarget() const { return _tagsToTarget; }
    void setTagsToTarget(std::vector<int> tags) { _tagsToTarget = std::move(tags); }
    const std::string& getPathToTarget() const { return _pathToTarget; }
    void setPathToTarget(std::string path) { _pathToTarget = std::move(path); }

private:
    void reportMissingTarget(NodeExt& owner) const;

    std::vector<int> _tagsToTarget;
    std::string _pathToTarget;
    bool _isTargetOptional = false;
    mutable bool _hasReportedMissingTarget = false;
};

// Commands that run one after another.
class EventsList final : public std::vector<IntrusivePtr<EventBase>> {
public:
    // Appends a command for each child element, skipping those that name none.
    void load(pugi::xml_node element);

    void execute(NodeExt* owner) const;
};
