#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action inside another. Copying it clones the action, which makes its owner's copy constructor a deep clone.
// It starts the action at its first update and stops it after its last, so each run sees the node as the actions
// before it have left it.
class InnerAction final {
public:
    // Null stands for an action that does nothing.
    InnerAction(IntrusivePtr<FiniteAction> action);
    InnerAction(const InnerAction& other) : _action(cloneOf(*other._action)) {}
    InnerAction(InnerAction&&) = default;

    FiniteAction& get() const { return *_action; }
    float getDuration() const { return _action->getDuration(); }
    IntrusivePtr<FiniteAction> reverse() const { return staticCast<FiniteAction>(_action->reverse()); }

    // Both answer false when stop() was called meanwhile: a callback has stopped or restarted the owner, which must
    // then return at once.
    [[nodiscard]] bool update(Node* target, float progress);
    [[nodiscard]] bool finish(Node* target);

    void stop();
    bool isRunning() const { return _isRunning; }

private:
    IntrusivePtr<FiniteAction> _action;
    unsigned _stopCount = 0;
    bool _isRunning = false;
};

} // namespace engine
