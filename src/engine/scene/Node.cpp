/*
 * Runs a node's life and hands its actions and timers on to its action list and the shared
 * scheduler. onEnter() and onExit() switch the running state, resume or pause the node itself and
 * then go down the tree. These walks hold a reference to the node and loop over a copy of its
 * children, because a handler may remove either. A node starts out paused, so timers added before
 * onEnter() have to wait for it.
 */
#include "engine/scene/Node.h"

#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

Node::Node() = default;

Node::~Node() {
    // What else holds one of its actions must not find it pointing here.
    stopAllActions();
    events().removeAll(this);
    scheduler().unscheduleAll(this);
    // Children held from elsewhere outlive this node, and their parent pointer is a plain one that
    // would dangle.
    for (const auto& child : _children) {
        child->_parent = nullptr;
    }
}

void Node::onEnter() {
    const IntrusivePtr<Node> keepAlive(this);
    _running = true;
    resume();
    for (const auto& child : Children(_children)) {
        // Checked anew for each child: an earlier sibling's handler may have moved this one away,
        // entered it already or made this node exit.
        if (_running && child->_parent == this && !child->_running) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    const IntrusivePtr<Node> keepAlive(this);
    // Called from a copy, so the callback may replace itself while it runs. The node still counts
    // as running at this point.
    if (const auto callback = _onExitCallback) {
        callback();
    }
    _running = false;
    pause();
    for (const auto& child : Children(_children)) {
        if (!_running && child->_parent == this && child->_running) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    const IntrusivePtr<Node> keepAlive(this);
    stopAllActions();
    unscheduleAll();
    for (const auto& child : Children(_children)) {
        child->cleanup();
    }
}

void Node::pause() {
    _paused = true;
    _actions.setPaused(true);
    scheduler().setPaused(this, true);
}

void Node::resume() {
    _paused = false;
    _actions.setPaused(false);
    scheduler().setPaused(this, false);
}

Action* Node::runAction(IntrusivePtr<Action> action) {
    if (action) {
        _actions.run(action);
    }
    return action.get();
}

Action* Node::runAction(IntrusivePtr<Action> action, int tag) {
    if (action) {
        action->setTag(tag);
    }
    return runAction(std::move(action));
}

void Node::stopAllActionsByTag(int tag) {
    while (Action* action = getActionByTag(tag)) {
        stopAction(action);
    }
}

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(this, [this](float dt) { update(dt); });
    holdTimersIfPaused();
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::string_view key, float interval, std::function<void(float)> callback) {
    scheduler().schedule(this, key, interval, std::move(callback));
    holdTimersIfPaused();
}

void Node::scheduleOnce(std::string_view key, float delay, std::function<void(float)> callback) {
    scheduler().scheduleOnce(this, key, delay, std::move(callback));
    holdTimersIfPaused();
}

void Node::unschedule(std::string_view key) {
    scheduler().unschedule(this, key);
}

bool Node::isScheduled(std::string_view key) const {
    return scheduler().isScheduled(this, key);
}

void Node::unscheduleAll() {
    scheduler().unscheduleAll(this);
}

// Repeats the pause after a timer is added, so that a new timer on a paused node waits like the
// others.
void Node::holdTimersIfPaused() {
    if (_paused) {
        scheduler().setPaused(this, true);
    }
}

} // namespace engine
