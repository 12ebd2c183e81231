/*
 * Runs an action held by another through start, update and stop. stop() counts its calls, and
 * update() and finish() compare that count to notice one made by a callback.
 */
#include "engine/actions/InnerAction.h"

#include "engine/actions/Tweens.h"

namespace engine {

InnerAction::InnerAction(IntrusivePtr<FiniteAction> action) : _action(std::move(action)) {
    // A delay of no time stands in for null, so _action can be used without a check.
    if (!_action)
        _action = make<DelayTime>(0.f);
}

bool InnerAction::update(Node* target, float progress) {
    const unsigned stopCount = _stopCount;
    if (!std::exchange(_isRunning, true))
        _action->start(target);
    // An action that has stopped itself sits out the rest of its time.
    if (_action->getTarget())
        _action->update(progress);
    return _stopCount == stopCount;
}

bool InnerAction::finish(Node* target) {
    if (!update(target, 1))
        return false;
    const unsigned stopCount = _stopCount;
    stop();
    // One call is finish()'s own; a higher count means that stopping the action set off another.
    return _stopCount == stopCount + 1;
}

void InnerAction::stop() {
    ++_stopCount;
    if (std::exchange(_isRunning, false) && _action->getTarget())
        _action->stop();
}

} // namespace engine
