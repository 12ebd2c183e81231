/*
 * Commands that act on the target node: running its events, setting a property, and adding new
 * nodes to it. Each takes its own parameters in setParam() and leaves the other names to
 * EventBase, so the target can be chosen in the same way for all of them. For node creation, the
 * child elements are read beforehand through loadXmlEntity(), and execute() adds first the nodes
 * built there and then those loaded from files.
 */
#include "zb/events/NodeEvents.h"

#include "engine/base/Random.h"
#include "zb/NodeExt.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/xml/XmlLoader.h"

using engine::Node;

void EventRunEvent::execute(NodeExt* owner) {
    if (auto* target = dynamic_cast<NodeExt*>(getTarget(owner))) {
        target->runEvent(_eventName);
    }
}

void EventRunEvent::setParam(const std::string& name, const std::string& value) {
    if (name == "event") {
        _eventName = value;
    } else {
        EventBase::setParam(name, value);
    }
}

void EventSetProperty::execute(NodeExt* owner) {
    if (Node* target = getTarget(owner)) {
        const std::size_t choices = _randomValues.size();
        // With a random list the plain value is ignored. The test for an empty list also keeps the
        // remainder from dividing by zero.
        xmlLoader::setProperty(target, _property, choices ? _randomValues[engine::plainRandom() % choices] : _value);
    }
}

void EventSetProperty::setParam(const std::string& name, const std::string& value) {
    if (name == "property") {
        _property = value;
    } else if (name == "value") {
        _value = value;
    } else if (name == "value_random") {
        split(_randomValues, value, ',');
    } else {
        EventBase::setParam(name, value);
    }
}

void EventCreateNode::execute(NodeExt* owner) {
    Node* target = getTarget(owner);
    if (!target) {
        return;
    }
    // The owner cannot be null here, since getTarget() finds no target without one.
    const Node& ownerNode = *owner->as_node_pointer();
    for (const auto& node : _nodes) {
        addNode(node, *target, ownerNode);
    }
    for (const std::string& path : _paths) {
        addNode(xmlLoader::load_node(path), *target, ownerNode);
    }
}

void EventCreateNode::addNode(const IntrusivePtr<Node>& node, Node& target, const Node& owner) const {
    // A node that still has a parent is in use, so running the command again does not add it
    // twice. Null stands for a node that could not be loaded.
    if (!node || node->getParent()) {
        return;
    }
    target.addChild(node);
    if (_placesAtOwner) {
        node->setPosition(owner.getPosition() + node->getPosition() + _offset);
    }
    // Comes after the placing, as the order depends on the final height: with 10 added, a node at
    // 200 gets -190 and one at 50 gets -40, which is in front.
    node->setLocalZOrder(static_cast<int>(static_cast<float>(_additionalZOrder) - node->getPositionY()));
    if (_takesOwnerRotation) {
        node->setRotation(owner.getRotation());
    }
}

void EventCreateNode::setParam(const std::string& name, const std::string& value) {
    if (name == "additionalzorder") {
        _additionalZOrder = strToInt(value);
    } else if (name == "posinfo_offset") {
        _offset = strToPoint(value);
    } else if (name == "posinfo_method") {
        // Any value but "nothing" means placing at the owner.
        _placesAtOwner = value != "nothing";
    } else if (name == "use_parent_rotation") {
        _takesOwnerRotation = strToBool(value);
    } else {
        EventBase::setParam(name, value);
    }
}

void EventCreateNode::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag == "node") {
        _nodes.push_back(xmlLoader::load_node(element));
    } else if (tag == "path") {
        // Only the path is kept; the file is loaded in execute(), so that each run gets a new
        // node.
        _paths.push_back(xmlLoader::macros::parse(element.attribute("file").value()));
    }
}
