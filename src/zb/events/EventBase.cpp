/*
 * The common part of event commands: making them by type, reading the target parameters, finding
 * the target, and running a list in order. EventsList::load() fills the list from XML, and
 * execute() hands the same owner to each command. A command's execute() can then ask getTarget()
 * for the node to work on, which also does the complaining when there is none.
 */
#include "zb/events/EventBase.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/widgets/MessageBox.h"
#include "zb/Factory.h"
#include "zb/NodeExt.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/xml/Elements.h"
#include "zb/xml/XmlLoader.h"

#include <utility>

IntrusivePtr<EventBase> EventBase::create(std::string_view type) {
    return Factory::shared().build<EventBase>(type);
}

void EventBase::setParam(const std::string& name, const std::string& value) {
    if (name == "target") {
        _pathToTarget = value;
    } else if (name == "optional") {
        _isTargetOptional = strToBool(value);
    } else if (name == "targettags") {
        // Tags are appended, so setting this parameter twice gives one longer path of tags.
        std::vector<std::string_view> tags;
        split(tags, value, ',');
        for (const std::string_view tag : tags) {
            _tagsToTarget.push_back(strToInt(tag));
        }
    } else {
        engine::reportMissing(engine::Missing::Property, name);
        engine::showMessageBox("unknown param :" + name, "EventBase");
    }
}

engine::Node* EventBase::getTarget(NodeExt* owner) const {
    // This must come before the report, which needs an owner to name. A list without an owner thus
    // finds no target and logs nothing.
    if (!owner) {
        return nullptr;
    }
    // Once there are tags, the path is not looked at, not even when the tags lead nowhere.
    engine::Node* target =
        _tagsToTarget.empty() ? owner->getChildByPath(_pathToTarget) : owner->getChildByPath(_tagsToTarget);
    if (!target && !_isTargetOptional) {
        reportMissingTarget(*owner);
    }
    return target;
}

// Once for each command, as a list may run every frame.
void EventBase::reportMissingTarget(NodeExt& owner) const {
    if (std::exchange(_hasReportedMissingTarget, true)) {
        return;
    }
    std::string target = _pathToTarget;
    if (!_tagsToTarget.empty()) {
        // Tags 3 and 7 are shown as "tags 3 7".
        target = "tags";
        for (const int tag : _tagsToTarget) {
            target += fmt::format(" {}", tag);
        }
    }
    const std::string where = getNodeFullPath(owner.as_node_pointer());
    engine::log("Event: {} has no node {}, so a command of its events does nothing", where, target);
    engine::reportMissing(engine::Missing::Node, where + target);
}

void EventsList::load(pugi::xml_node element) {
    forEachElement(element, [this](pugi::xml_node child) {
        if (IntrusivePtr<EventBase> command = xmlLoader::load_event(child)) {
            push_back(std::move(command));
        }
    });
}

void EventsList::execute(NodeExt* owner) const {
    // By index and by copy, because a command may have the list loaded anew.
    for (std::size_t i = 0; i < size(); ++i) {
        // The reference held here keeps the command alive until its execute() returns, even if the
        // list drops it meanwhile.
        const IntrusivePtr<EventBase> command = (*this)[i];
        command->execute(owner);
    }
}
