/*
 * Commands that start and stop a node's actions. The action is looked up by name on the owner but
 * runs on the target, which may be another node. The owner's action is only a prototype: running
 * uses a clone, and the prototype's id links that clone to a later stop.
 */
#include "zb/events/ActionEvents.h"

#include "engine/base/Diagnostics.h"
#include "zb/NodeExt.h"

void EventAction::execute(NodeExt* owner) {
    engine::Node* target = getTarget(owner);
    if (!target) {
        return;
    }
    const IntrusivePtr<engine::Action> prototype = owner->getAction(_actionName);
    if (!prototype) {
        engine::reportMissing(engine::Missing::Action, _actionName);
    } else if (_state == "run") {
        // The id passed here is the one that the stop branch looks for.
        target->runAction(prototype->clone(), prototype->getId());
    } else if (_state == "stop") {
        target->stopActionByTag(prototype->getId());
    }
}

void EventAction::setParam(const std::string& name, const std::string& value) {
    if (name == "action") {
        _actionName = value;
    } else if (name == "state") {
        _state = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventAction::getParam(const std::string& name) const {
    return name == "action" ? _actionName : std::string();
}

void EventStopAllAction::execute(NodeExt* owner) {
    if (engine::Node* target = getTarget(owner)) {
        target->stopAllActions();
    }
}
