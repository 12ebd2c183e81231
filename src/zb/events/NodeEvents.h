#pragma once

#include "engine/scene/Node.h"
#include "zb/events/EventBase.h"

// "runevent": runs an event list of the target, when it has one of that name.
class EventRunEvent final : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;

private:
    std::string _eventName;
};

// "setproperty": sets a property of the target, to a value or to a random one out of a list.
class EventSetProperty final : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;

private:
    std::string _property;
    std::string _value;
    std::vector<std::string> _randomValues;
};

// "createnode": adds nodes to the target, placed at the owner and ordered so that lower ones are in front. A node
// described in the command is built once and used again whenever it is free; one from a file is built each time.
class EventCreateNode : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;
    void loadXmlEntity(const std::string& tag, pugi::xml_node element) override;

private:
    void addNode(const IntrusivePtr<engine::Node>& node, engine::Node& target, const engine::Node& owner) const;

    std::vector<IntrusivePtr<engine::Node>> _nodes;
    std::vector<std::string> _paths;
    engine::Vec2 _offset;
    int _additionalZOrder = 0;
    bool _placesAtOwner = true;
    bool _takesOwnerRotation = false;
};
