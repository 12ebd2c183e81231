#pragma once

#include "zb/events/EventBase.h"

// "action": with state "run", runs a copy of one of the owner's named actions on the target; with "stop", stops one
// such copy.
class EventAction : public EventBase {
public:
    explicit EventAction(std::string state = {}) : _state(std::move(state)) {}

    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) const override;

private:
    std::string _actionName;
    std::string _state;
};

// "runaction"
class EventRunAction final : public EventAction {
public:
    EventRunAction() : EventAction("run") {}
};

// "stopaction"
class EventStopAction final : public EventAction {
public:
    EventStopAction() : EventAction("stop") {}
};

// "stopallactions": stops every action of the target, whoever started it.
class EventStopAllAction final : public EventAction {
public:
    void execute(NodeExt* owner) override;
};
