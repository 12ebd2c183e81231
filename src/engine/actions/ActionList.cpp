#include "engine/actions/ActionList.h"

#include "engine/base/Immortal.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

struct Roster {
    std::vector<ActionList*> lists; // null where a list has died since the last round
    std::uint64_t round = 0;
};

} // namespace

ActionList::~ActionList() {
    if (_slot != kNotEnrolled) {
        immortal<Roster>().lists[_slot] = nullptr;
    }
}

void ActionList::run(IntrusivePtr<Action> action) {
    // An action runs on one node at a time. Left on the old one, it would be stepped twice a frame, and stepped on
    // after the node that it last started on has died.
    if (Node* previous = action->_target) {
        previous->stopAction(action);
    }
    Roster& roster = immortal<Roster>();
    if (_slot == kNotEnrolled) {
        _slot = roster.lists.size();
        roster.lists.push_back(this);
    }
    // A pause holds the actions that it found: once they are all gone, it no longer holds a running node.
    if (_actions.empty()) {
        _paused = !_owner.isRunning();
    }
    action->_startedInRound = roster.round;
    _actions.push_back(action);
    action->start(&_owner);
}

void ActionList::stop(Action* action) {
    const auto entry = std::ranges::find(_actions, action, &IntrusivePtr<Action>::get);
    if (entry != _actions.end()) {
        const IntrusivePtr<Action> stopped = std::move(*entry);
        _actions.erase(entry);
        if (stopped->_target) {
            stopped->stop();
        }
    }
}

void ActionList::stopAll() {
    for (const auto& action : std::exchange(_actions, {})) {
        if (action->_target) {
            action->stop();
        }
    }
}

Action* ActionList::findByTag(int tag) const {
    const auto entry = std::ranges::find_if(_actions, [tag](const auto& action) { return action->getTag() == tag; });
    return entry == _actions.end() ? nullptr : entry->get();
}

void ActionList::stepAll(float dt) {
    Roster& roster = immortal<Roster>();
    ++roster.round;
    std::vector<IntrusivePtr<Action>> scratch;
    for (std::size_t i = 0, count = roster.lists.size(); i < count; ++i) {
        if (ActionList* list = roster.lists[i]; list && !list->_paused) {
            list->step(dt, scratch);
        }
    }

    std::size_t kept = 0;
    for (ActionList* list : roster.lists) {
        if (list && list->_actions.empty()) {
            list->_slot = kNotEnrolled;
        } else if (list) {
            list->_slot = kept;
            roster.lists[kept++] = list;
        }
    }
    roster.lists.resize(kept);
}

void ActionList::step(float dt, std::vector<IntrusivePtr<Action>>& scratch) {
    const IntrusivePtr<Node> keepAlive(&_owner);
    const std::uint64_t round = immortal<Roster>().round;

    scratch.assign(_actions.begin(), _actions.end());
    for (const auto& action : scratch) {
        // One started during this round, here or on another node, waits for the next.
        if (_paused || action->_startedInRound == round) {
            continue;
        }
        if (action->_target) {
            action->step(dt);
        }
        // One that has stopped, by itself, through a callback or at the hands of whoever holds it, has no target any
        // more and must still leave the list.
        if (action->_startedInRound != round && (!action->_target || action->isDone())) {
            stop(action);
        }
    }
    scratch.clear();
}

} // namespace engine
