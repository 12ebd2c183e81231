#include "zb/events/EventBase.h"

#include "engine/base/Diagnostics.h"
#include "engine/widgets/MessageBox.h"
#include "zb/Factory.h"
#include "zb/NodeExt.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/xml/Elements.h"
#include "zb/xml/XmlLoader.h"

IntrusivePtr<EventBase> EventBase::create(std::string_view type) {
    return Factory::shared().build<EventBase>(type);
}

void EventBase::setParam(const std::string& name, const std::string& value) {
    if (name == "target") {
        _pathToTarget = value;
    } else if (name == "targettags") {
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
    if (!owner) {
        return nullptr;
    }
    return _tagsToTarget.empty() ? owner->getChildByPath(_pathToTarget) : owner->getChildByPath(_tagsToTarget);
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
        const IntrusivePtr<EventBase> command = (*this)[i];
        command->execute(owner);
    }
}
